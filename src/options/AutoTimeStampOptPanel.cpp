/*
 * Keeps one button in step with two preferences and runs the timestamp calculation when it is
 * clicked. The constructor registers the page for both keys and sets the first button state
 * through followSettings, which later preference events call too. A click passes the media length
 * and the editor's current text to ParTimeManager, then has the editor write the stamps.
 */
#include "options/AutoTimeStampOptPanel.h"

#include <wx/log.h>

#include "controls/ZtButton.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeysMain.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"
#include "media/MediaDlg.h"
#include "timemodel/ParTimeManager.h"

namespace {
// Gives an empty text while languagePrefs is null, so the page can still be built.
wxString text(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}
}  // namespace

AutoTimeStampOptPanel::AutoTimeStampOptPanel(wxWindow* parent, MediaDlg* mediaDlg)
    : OptionPanel(parent, wxID_ANY, text("AUTOTIMESTAMP_PANEL_TITLE")), mediaDlg(mediaDlg) {
  setInfoText(text("OPTION_INFO_AUTOTIMESTAMPS"));
  button = new ZtButton(this, SET_TIMESTAMPS_ID, wxDefaultPosition, wxDefaultSize,
                        text("SET_CALCULATED_TIMESTAMPS"));
  getContentSizer()->Add(button, 0, wxEXPAND | wxLEFT, 20);
  Bind(wxEVT_BUTTON, &AutoTimeStampOptPanel::onTimeStampCommand, this, SET_TIMESTAMPS_ID);
  addWindowToKeyNavigation(button);
  Fit();

  if (mainPrefs) {
    mainPrefs->registerObserver(this, TIMESTAMP_ON_PARASTART, false);
    mainPrefs->registerObserver(this, TIMESTAMP_ON_PARAEND, false);
  }
  followSettings();
}

AutoTimeStampOptPanel::~AutoTimeStampOptPanel() {
  // mainPrefs was given a pointer to this page, which must not be notified once it is destroyed.
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

void AutoTimeStampOptPanel::setTimestampButtonEnabled(bool enabled) { button->Enable(enabled); }

// Reads both settings afresh, since the one that changed does not decide alone: with start
// switched off and end still on, the button stays enabled. Without mainPrefs it is disabled.
void AutoTimeStampOptPanel::followSettings() {
  const bool start = mainPrefs && mainPrefs->GetPrefBool(TIMESTAMP_ON_PARASTART);
  const bool end = mainPrefs && mainPrefs->GetPrefBool(TIMESTAMP_ON_PARAEND);
  setTimestampButtonEnabled(start || end);
}

// The event type is ignored, so a reset is handled like an ordinary change.
void AutoTimeStampOptPanel::onPreferenceEvent(wxString key, PreferenceEventType) {
  if (key == TIMESTAMP_ON_PARASTART || key == TIMESTAMP_ON_PARAEND) followSettings();
}

// A length source that has been set takes precedence over the media window, even when it reports
// nothing usable.
void AutoTimeStampOptPanel::onTimeStampCommand(wxCommandEvent& event) {
  if (event.GetId() != SET_TIMESTAMPS_ID || editor == nullptr) return;
  long length = -1;
  if (mediaLength)
    length = mediaLength();
  else if (mediaDlg)
    length = mediaDlg->getMaxTime();
  // Zero and negative lengths become -1, the same value as when there is no source at all.
  if (length < 1) length = -1;
  wxLogInfo("AUTOTIMESTAMPS => SET CALCULATED TIMESTAMPS, MEDIA LENGTH %ld", length);
  // Computed here, to its end: the entries must describe the text as it is now, whatever
  // estimate a worker started earlier may still deliver (the newest request wins).
  ParTimeManager::getInstance()->calcParTimes(editor->GetValue().utf8_string(), length);
  // Takes no times as arguments, so the calculation above has to come first.
  editor->autoWriteTimestamps();
}
