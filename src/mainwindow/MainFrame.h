// The main window of the program (window id 99): one per process, created by ZtApp at
// start-up and destroyed by the toolkit when the user closes it. Its members are defined
// across several MainFrame*.cpp files, each owned by the part of the program it serves.
#pragma once

#include <memory>
#include <vector>
#include <wx/frame.h>
#include <wx/string.h>

#include "core/LockfileData.h"
#include "core/WindowIds.h"

class FootCtrl;
class wxRichTextCtrl;

class MainFrame : public wxFrame {
 public:
  static constexpr int ID = MAIN_FRAME_ID;

  // Builds the window hidden, stores the running version under "LAST_VERSION" and
  // centres it; the caller shows it.
  MainFrame(const wxPoint& pos, const wxSize& size);
  ~MainFrame() override;

  // Registers every default hotkey with its translated label in hotKeyPrefs; needs
  // languagePrefs filled and hotKeyPrefs created.
  static void initDefaultHotkeys();

  // Opening files. Each reports its own failures to the user and returns whether the
  // file was loaded.
  bool loadMedia(const wxString& path, long startMs);
  bool loadTranscript(const wxString& path);
  bool loadFile(const wxString& path, bool offerMedia);

  // Reopens the project described by an orphaned lock file.
  void recoverProject(LockfileData data);

  // Registers the foot-switch reader with the task scheduler: a search every 1000 ms
  // (the reader re-times itself while a device is open).
  void addFootswitchTask();

  // Closing: stores the window state, then destroys the window.
  void OnQuit(wxCloseEvent& event);
  // Leaves maximised or minimised state and stores "WINDOW_MAXIMIZED", "WINDOW_WIDTH" and
  // "WINDOW_HEIGHT", so a maximised window keeps its restored size.
  void persistWindowSize();

  // The memo editor; null until the main window has built it and again after the
  // window is gone.
  static wxRichTextCtrl* memoCtrl;

 private:
  void onSize(wxSizeEvent& event);

  // Posts its pedal events to the main panel, from where they reach this window.
  std::unique_ptr<FootCtrl> footCtrl;
  // The size of the window while neither maximised, minimised nor full screen. Under X11
  // leaving the maximised state takes effect only later, so the size is not read then.
  wxSize restoredSize;
};
