// MainFrame: the foot switch. Its coming and going reaches the side bar's page; a pedal
// runs the action stored for it: play, rewind, forward and stop directly on the media
// window (spooling repeats while the pedal is held), every other action as a replayed key
// press of its hotkey, which the input filter then carries out like a typed one.
#include "mainwindow/MainFrame.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "input/FootCtrl.h"
#include "media/MediaDlg.h"
#include "options/HidingBar.h"

namespace {
// A key press of the stored hotkey ("CTRL+SHIFT+ALT+code"); code 0 when there is none.
wxKeyEvent* replayedKey(const wxString& hotkey) {
  auto* key = new wxKeyEvent(wxEVT_KEY_DOWN);
  key->SetControlDown(hotkey.Contains("CTRL"));
  key->SetShiftDown(hotkey.Contains("SHIFT"));
  key->SetAltDown(hotkey.Contains("ALT"));
  key->m_keyCode = wxAtoi(hotkey.AfterLast('+'));
  return key;
}

wxString mainPref(const wxString& key) {
  return mainPrefs && !key.empty() ? mainPrefs->GetPref(key) : wxString();
}
}  // namespace

std::function<std::unique_ptr<HidDeviceLayer>()> MainFrame::footSwitchDevices;

void MainFrame::onFootswitch(wxCommandEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == FS_CONNECT_EVENT) {
    hidingBar->onFootSwitchConnect(footCtrl->getHandle(), false);
    return;
  }
  if (type == FS_DISCONNECT_EVENT) {
    hidingBar->onFootSwitchConnect(footCtrl->getHandle(), true);
    return;
  }

  const auto state = static_cast<FootCtrl::FSButton>(event.GetInt());
  const auto previous = static_cast<FootCtrl::FSButton>(event.GetExtraLong());
  if (state == FootCtrl::FS_NONE) {
    footCtrl->enableContinuousEvents(false);
    if (mainPref(FootCtrl::FSButtonToKey(previous)) == "PLAY_HOTKEY") mediaDlg->Pause();
  }
  const wxString pressedKey = FootCtrl::FSButtonToKey(state);
  if (pressedKey.empty()) return;

  const wxString action = mainPref(pressedKey);
  const bool spooling = action == "REWIND_HOTKEY" || action == "FORWARD_HOTKEY";
  footCtrl->enableContinuousEvents(spooling);
  if (action == "PLAY_HOTKEY") {
    mediaDlg->Play();
  } else if (action == "REWIND_HOTKEY") {
    mediaDlg->Rewind(0);
  } else if (action == "FORWARD_HOTKEY") {
    mediaDlg->Forward(0);
  } else if (action == "STOP_HOTKEY") {
    mediaDlg->Stop();
  } else {
    const wxString hotkey = hotKeyPrefs ? hotKeyPrefs->GetPref(action) : wxString();
    wxQueueEvent(GetEventHandler(), replayedKey(hotkey));
  }
}
