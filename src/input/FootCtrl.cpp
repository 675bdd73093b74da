/*
 * Each scheduler tick becomes a queued FS_EVENT, and handling that event does one run: with no
 * device open it walks the model table for one to open, then reads a single report and posts a
 * changed pedal state to the panel. The connection state lives in `handle`: a successful search
 * sets it and a failed read clears it, and both moments also switch the task between the reading
 * and the searching interval.
 */
#include "input/FootCtrl.h"

#include <wx/log.h>

#include "input/HidapiDeviceLayer.h"

wxDEFINE_EVENT(FS_EVENT, wxCommandEvent);
wxDEFINE_EVENT(FS_CONNECT_EVENT, wxCommandEvent);
wxDEFINE_EVENT(FS_DISCONNECT_EVENT, wxCommandEvent);
wxDEFINE_EVENT(FS_STATE_EVENT, wxCommandEvent);

namespace {
constexpr int kReportBufferSize = 256;
constexpr unsigned char kPollReport = 0x03;
// About one second of runs at the reading interval.
constexpr int kWritePauseAfterFailure = 25;
}  // namespace

FootCtrl::FootCtrl(wxPanel* panel) : FootCtrl(panel, std::make_unique<HidapiDeviceLayer>()) {}

FootCtrl::FootCtrl(wxPanel* panel, std::unique_ptr<HidDeviceLayer> layer)
    : panel(panel), layer(std::move(layer)) {
  Bind(FS_EVENT, &FootCtrl::onFootSwitchTest, this);
}

FootCtrl::~FootCtrl() {
  wxLogMessage("\tstopping Footswitch");
  TaskScheduler::getShPtr()->removeTask(this, -1);
  handle.reset();  // closes the device first
  layer->exit();
}

void FootCtrl::onTask(int id) {
  wxCommandEvent event(FS_EVENT, -1);
  AddPendingEvent(event);
}

void FootCtrl::onFootSwitchTest(wxCommandEvent& event) {
  reportExecution(-1);
  // A successful search falls through, so the new device is read in the same run.
  if (!handle && !search()) return;
  read();
}

bool FootCtrl::search() {
  const std::vector<FootswitchModel> table = footswitchDeviceTable();
  layer->init();
  auto found = std::make_unique<FootswitchHandle>();
  for (const FootswitchModel& row : table) {
    // The inner break leaves only the list of devices; this check ends the walk over the rows.
    if (found->device) break;
    const std::vector<HidDeviceInfo> devices = layer->enumerate(
        static_cast<unsigned short>(row.vendorId), static_cast<unsigned short>(row.productId));
    for (const HidDeviceInfo& info : devices) {
      // Two rows can share ids: for 0x0911/0x1844, release 0x0310 is taken by the row with minimum
      // 0x0303, while 0x0200 falls through to the later row that accepts any release.
      if (!row.acceptsRelease(info.releaseNumber)) continue;
      found->device = layer->open(info.path);
      found->model = row;
      if (found->device) {
        // Forgetting the path lets a later failure on it be logged again.
        loggedOpenFailures.erase(info.path);
        break;
      }
      if (loggedOpenFailures.insert(info.path).second) {
        const std::string why = layer->lastOpenError();
        wxLogMessage("FOOTSWITCH OPEN FAILED: %s at %s%s", wxString::FromUTF8(row.name),
                     wxString::FromUTF8(info.path),
                     why.empty() ? wxString() : ": " + wxString::FromUTF8(why));
      }
    }
  }
  if (!found->device) return false;

  // Set before the connect event is posted, so that its handler finds the device through
  // getHandle().
  handle = std::move(found);
  writePauseRuns = 0;
  post(FS_CONNECT_EVENT);
  setPollInterval(READ_INTERVAL_MS);
  handle->device->setNonblocking(true);
  wxLogMessage("FOOTSWITCH DETECTED: %s", wxString::FromUTF8(handle->model.name));
  return true;
}

void FootCtrl::read() {
  if (!handle->model.supported) return;

  if (handle->model.needsPollWrite()) {
    // A failed write sets 25, the next 25 runs only count down, and the run after them writes
    // again. Reading goes on during the pause.
    if (writePauseRuns > 0) {
      --writePauseRuns;
    } else if (handle->device->write(&kPollReport, 1) < 0) {
      writePauseRuns = kWritePauseAfterFailure;
    }
  }

  unsigned char buffer[kReportBufferSize] = {};
  const int n = handle->device->read(buffer, sizeof buffer);
  if (n > 0) {
    const FSButton state =
        static_cast<FSButton>(decodeFootswitchReport(handle->model, buffer, n));
    // An unchanged report posts nothing, even with continuous events on; repeats come only from
    // runs that find no report.
    if (state == handle->current) return;
    handle->previous = handle->current;
    handle->current = state;
    post(FS_STATE_EVENT, state, handle->previous);
  } else if (n == 0) {
    if (continuousEvents) post(FS_STATE_EVENT, handle->current, handle->previous);
  } else {
    // The event is only queued, so the handle is already cleared when the panel gets to it.
    post(FS_DISCONNECT_EVENT);
    setPollInterval(SEARCH_INTERVAL_MS);
    handle.reset();
  }
}

void FootCtrl::post(const wxEventType& type, int state, long previousState) {
  if (!panel) return;
  wxCommandEvent event(type, EVENT_ID);
  event.SetInt(state);
  event.SetExtraLong(previousState);
  panel->GetEventHandler()->AddPendingEvent(event);
}

void FootCtrl::setPollInterval(long ms) {
  pollInterval = ms;
  TaskScheduler::getShPtr()->changeInterval(ms, this, -1);
}

// The key numbers do not follow the state values: the centre pedal is state 4 but has key 02, the
// right one is state 2 but has key 03.
wxString FootCtrl::FSButtonToKey(FSButton button) {
  switch (button) {
    case FS_LEFT: return "FS_FUNCTION01";
    case FS_CENTER: return "FS_FUNCTION02";
    case FS_RIGHT: return "FS_FUNCTION03";
    case FS_FOURTH: return "FS_FUNCTION04";
    default: return wxString();
  }
}
