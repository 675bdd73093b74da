// The USB foot-switch reader. Searches for a known model every 1000 ms while none is open and
// reads the open one every 40 ms (on the task scheduler), turning reports into pedal states.
// It posts FS_CONNECT_EVENT, FS_DISCONNECT_EVENT and FS_STATE_EVENT (window id 550) to the
// panel it was given; they travel up to the main window. Created and owned by the main window;
// everything runs on the user-interface thread.
#pragma once

#include <memory>
#include <set>
#include <string>

#include <wx/event.h>
#include <wx/panel.h>

#include "core/TaskScheduler.h"
#include "input/FootswitchModel.h"
#include "input/HidDeviceLayer.h"

// Queued by the reader to itself: the actual run, outside the scheduler's tick.
wxDECLARE_EVENT(FS_EVENT, wxCommandEvent);
// A foot switch was found and opened; read it through FootCtrl::getHandle().
wxDECLARE_EVENT(FS_CONNECT_EVENT, wxCommandEvent);
// The open foot switch was lost (read failure or unplugged).
wxDECLARE_EVENT(FS_DISCONNECT_EVENT, wxCommandEvent);
// The pedal state changed (or repeats while continuous events are on). GetInt() is the new
// state (0, 1, 2, 4 or 8, never a combination); GetExtraLong() is the state before it, as it
// was when the event was posted.
wxDECLARE_EVENT(FS_STATE_EVENT, wxCommandEvent);

class FootCtrl : public TaskHandler, public wxEvtHandler {
 public:
  enum FSButton : int {
    FS_NONE = 0,
    FS_LEFT = 1,
    FS_RIGHT = 2,
    FS_CENTER = 4,
    FS_FOURTH = 8,
  };

  static constexpr FSKeyPattern NOT_DEFINED_FS_KEY = kNotDefinedFsKey;
  static constexpr int EVENT_ID = 550;
  static constexpr long SEARCH_INTERVAL_MS = 1000;
  static constexpr long READ_INTERVAL_MS = 40;

  // The connected (or sought) device.
  struct FootswitchHandle {
    std::unique_ptr<HidDevice> device;
    FootswitchModel model;
    FSButton previous = FS_NONE;
    FSButton current = FS_NONE;
  };

  // Reads through hidapi.
  explicit FootCtrl(wxPanel* panel);
  // Reads through the given device layer (tests pass a fake).
  FootCtrl(wxPanel* panel, std::unique_ptr<HidDeviceLayer> layer);
  ~FootCtrl() override;
  FootCtrl(const FootCtrl&) = delete;
  FootCtrl& operator=(const FootCtrl&) = delete;

  // Scheduler tick: only queues FS_EVENT (the tick holds the scheduler's lock, and a run may
  // re-time this task).
  void onTask(int id) override;
  // One run: search while nothing is open, then read.
  void onFootSwitchTest(wxCommandEvent& event);

  // While on, a run that finds no new report repeats the current state.
  void enableContinuousEvents(bool enable) { continuousEvents = enable; }

  // The connected device, null while none is; use at once, do not keep.
  FootswitchHandle* getHandle() const { return handle.get(); }
  // The state before the last change; 0 while no device is connected.
  FSButton getPreviousButton() const { return handle ? handle->previous : FS_NONE; }
  // The interval this reader last asked the scheduler for.
  long getPollInterval() const { return pollInterval; }

  // The main preference key of a pedal state: 1 "FS_FUNCTION01", 4 "FS_FUNCTION02",
  // 2 "FS_FUNCTION03", 8 "FS_FUNCTION04"; "" for anything else.
  static wxString FSButtonToKey(FSButton button);

 private:
  bool search();
  void read();
  void post(const wxEventType& type, int state = 0, long previousState = 0);
  void setPollInterval(long ms);

  wxPanel* panel;
  std::unique_ptr<FootswitchHandle> handle;
  bool continuousEvents = false;
  std::unique_ptr<HidDeviceLayer> layer;
  long pollInterval = SEARCH_INTERVAL_MS;
  // Device paths whose failed open was logged already (a permissions problem would otherwise
  // be silent forever, or fill the log every second).
  std::set<std::string> loggedOpenFailures;
  // Runs to skip before the next poll write after one failed: a failing write may block for
  // the library's timeout, so it is not retried on every 40 ms run.
  int writePauseRuns = 0;
};
