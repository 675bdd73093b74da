#include "mainwindow/MainFrame.h"

#include <algorithm>
#include <wx/log.h>
#include <wx/panel.h>

#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TaskScheduler.h"
#include "input/FootCtrl.h"
#include "media/MediaAssoc.h"
#include "timemodel/ZtStatComputer.h"

wxRichTextCtrl* MainFrame::memoCtrl = nullptr;

namespace {
constexpr int MAIN_PANEL_ID = 4;
const wxColour PANEL_COLOUR(71, 71, 71);
}  // namespace

MainFrame::MainFrame(const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, ID, "Zettora", pos, size), restoredSize(GetSize()) {
  auto* mainPanel = new wxPanel(this, MAIN_PANEL_ID);
  mainPanel->SetBackgroundColour(PANEL_COLOUR);
  footCtrl = std::make_unique<FootCtrl>(mainPanel);
  MediaAssoc::getInstance()->load();
  // The working-time measurement runs as long as the main window does.
  TaskScheduler::getInstance()->addTask(ZtStatComputer::getUpdateInterval(),
                                        ZtStatComputer::getShPtr().get(), -1, -1);

  if (mainPrefs) mainPrefs->ChangePref(LAST_VERSION, PROGRAM_VERSION);

  Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnQuit, this);
  Bind(wxEVT_SIZE, &MainFrame::onSize, this);
  Centre();
}

MainFrame::~MainFrame() {
  TaskScheduler::getInstance()->removeTask(ZtStatComputer::getShPtr().get(), -1);
  memoCtrl = nullptr;
}

void MainFrame::OnQuit(wxCloseEvent&) {
  wxLogMessage("%s", "=> MAINFRAME::ONQUIT()");
  MediaAssoc::getInstance()->save();
  wxLogMessage("%s", "\tsave Windowsize");
  persistWindowSize();
  footCtrl.reset();  // leaves the scheduler and closes the device
  TaskScheduler::getInstance()->removeTask(ZtStatComputer::getShPtr().get(), -1);
  wxLogMessage("%s", "=> MAINFRAME::ONQUIT() - DONE");
  Destroy();
}

void MainFrame::persistWindowSize() {
  if (!mainPrefs) return;
  if (IsMaximized()) {
    Maximize(false);
    mainPrefs->ChangePref(WINDOW_MAXIMIZED, true);
  } else {
    Iconize(false);
    mainPrefs->ChangePref(WINDOW_MAXIMIZED, false);
  }
  mainPrefs->ChangePref(WINDOW_WIDTH, restoredSize.GetWidth());
  mainPrefs->ChangePref(WINDOW_HEIGHT, restoredSize.GetHeight());
}

void MainFrame::onSize(wxSizeEvent& event) {
  // While it maximises, GTK passes through a transient size that is little more than the
  // decorations; that is no size to come back to.
  const wxSize client = GetClientSize();
  const bool transient = client.x < 10 || client.y < 10;
  if (!transient && !IsMaximized() && !IsIconized() && !IsFullScreen()) restoredSize = GetSize();
  event.Skip();
}

// The editors and the media window arrive with later parts of the main window; until
// then nothing can be opened and every loader says so by failing.
bool MainFrame::loadMedia(const wxString&, long) { return false; }
bool MainFrame::loadTranscript(const wxString&) { return false; }
bool MainFrame::loadFile(const wxString&, bool) { return false; }

// The foot-switch reader is not part of the main window yet: nothing to register.
void MainFrame::addFootswitchTask() {
  if (footCtrl)
    TaskScheduler::getInstance()->addTask(FootCtrl::SEARCH_INTERVAL_MS, footCtrl.get(), -1, -1);
}

