// The small progress dialog of an update download: "UPDATE_IS_LOADING" above a painted
// bar from 0 to 100. Created hidden and without parent by the update check, shown only
// while a download runs; it neither closes on pointer moves nor on clicks elsewhere.
#pragma once

#include "dialogs/ZtDialog.h"

class ZtLabel;

class UpdateDlg : public ZtDialog {
 public:
  static const wxColour BACKGROUND_CLR;  // (71,71,71)
  static const wxColour BAR_CLR;         // (247,107,50)

  UpdateDlg();

  // Centred on the display, shown and painted (one pass of event processing).
  void showCentred();
  // Sets the bar (clamped to 0..100) and lets the toolkit paint it.
  void setProgress(int percent);
  int getProgress() const { return progress; }
  ZtLabel* getLabel() const { return label; }

  // One pass of pending user-interface events, also before the main loop runs.
  static void processPendingEvents();

 private:
  ZtLabel* label = nullptr;
  wxWindow* bar = nullptr;
  int progress = 0;
};
