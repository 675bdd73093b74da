/*
 * Joins two formatted times, the medium's name and the version; the second pattern brings its own
 * " / " separator.
 */
#include "mainwindow/WindowTitle.h"

#include "core/PreferenceKeys.h"
#include "timemodel/TimestampUtils.h"

wxString WindowTitle::format(long currentMs, long totalMs, const wxString& mediaName) {
  return timeToString(currentMs, "HH:MM:SS-m") + timeToString(totalMs, " / HH:MM:SS-m") +
         " - " + mediaName + " Zettora v" + PROGRAM_VERSION;
}
