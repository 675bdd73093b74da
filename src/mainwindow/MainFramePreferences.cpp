// MainFrame: following the settings and bindings the window shows or acts on. The rule
// (which keys, in which order, what each brings about) is PreferenceReaction; this file
// registers the window and lends it the window's parts.
#include "mainwindow/MainFrame.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "dialogs/ZtMenuPopup.h"
#include "media/MediaDlg.h"
#include "media/MediaSliderPanel.h"

void MainFrame::registerForPreferenceEvents() {
  PreferenceReaction::registerObserver(this, mainPrefs, hotKeyPrefs);
}

void MainFrame::deregisterFromPreferences() {
  // The stores outlive the window; a later change must not reach it.
  if (mainPrefs) mainPrefs->deregisterObserver(this);
  if (hotKeyPrefs) hotKeyPrefs->deregisterObserver(this);
}

void MainFrame::onPreferenceEvent(wxString key, PreferenceEventType type) {
  PreferenceReaction::react(key, type, mainPrefs, *this);
}

bool MainFrame::setSaveOptionChecked(int itemId, bool checked) {
  if (!savePopup) return false;
  savePopup->setSelected(itemId, checked);
  return true;
}

bool MainFrame::getMediaTimes(long& currentMs, long& lengthMs, wxString& mediaName) {
  if (!mediaSliderPanel || !mediaDlg) return false;
  currentMs = mediaDlg->getCurTime();
  lengthMs = mediaDlg->getMaxTime();
  mediaName = mediaDlg->getMediaName();
  return true;
}

void MainFrame::refreshOffsetLabels(long currentMs, long lengthMs) {
  if (mediaSliderPanel) mediaSliderPanel->refreshOffset(currentMs, lengthMs);
}
