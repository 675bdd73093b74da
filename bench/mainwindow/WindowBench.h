// What the main window's benchmarks share: the program's stores with their defaults in
// English, questions answered silently, handling pending events, and the main window
// shown with the 3-hour transcript loaded; and a main() body that starts a private Xvfb
// display with a window manager and the toolkit before the benchmarks run.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include "core/AppGlobals.h"
#include "core/DefaultSettings.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "editor/TextPanel.h"
#include "mainwindow/MainFrame.h"
#include "support/BenchInputs.h"
#include "support/PrivateDisplay.h"
#include "translations/LanguageChooser.h"
#include "translations/LanguageLoader.h"

namespace zt::bench {

class SilentQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString&) override { return MESSAGE_ID_NO; }
  int askYesNoCancel(wxWindow*, const wxString&) override { return MESSAGE_ID_NO; }
  int notify(wxWindow*, const wxString&) override { return MESSAGE_ID_OK; }
};

// The stores say "en": the first start's question is never asked.
class KeepLanguage : public LanguageChooser {
 public:
  wxString chooseLanguage() override { return wxString(); }
};

inline void pump() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  // Calls queued with CallAfter run here in the program's loop too.
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

// Handles events until the condition holds (at most `seconds`); false when it never did.
template <typename Condition>
bool pumpUntil(Condition done, int seconds = 10) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    pump();
    if (done()) return true;
    wxMilliSleep(1);
  }
  return false;
}

// The three stores as the program fills them at start-up (defaults, English texts,
// default bindings), with autosave off so no copy is written while a benchmark runs.
inline void setUpWindowStores() {
  static SilentQuestions silent;
  UserQuestions::install(&silent);
  Fonts::initFonts();
  mainPrefs = new PreferenceManager(wxFileName());
  DefaultSettings::initSimplePrefs();
  mainPrefs->ChangePref(LANGUAGE, "en");
  mainPrefs->ChangePref(AUTOSAVE, false);
  languagePrefs = new PreferenceManager(wxFileName());
  KeepLanguage chooser;
  loadLanguage(*mainPrefs, *languagePrefs, chooser);
  hotKeyPrefs = new PreferenceManager(wxFileName());
  MainFrame::initDefaultHotkeys();
  TextPanel::initHandler();
}

// A shown 1100 x 800 main window with the 3-hour transcript loaded and laid out; null
// when the transcript could not be made or loaded. The stores must exist.
inline MainFrame* showWindowWithTranscript() {
  auto* frame = new MainFrame(wxPoint(20, 20), wxSize(1100, 800));
  frame->Show();
  pumpUntil([&] { return frame->IsShownOnScreen(); });
  const std::string& transcript = threeHourTranscript();
  if (transcript.empty() || !frame->loadTranscript(wxString::FromUTF8(transcript))) return nullptr;
  pumpUntil([] { return !MainFrame::textPanel->GetFullLayoutRequired(); });
  return frame;
}

// The whole of main(): a private display with a window manager, a private HOME (the
// window reads and writes the user's folders), the toolkit, then the benchmarks.
inline int runWindowBenchmarks(int argc, char** argv) {
  zt::test::initXThreads();
  if (!zt::test::startPrivateDisplay()) return 1;
  setenv("GDK_BACKEND", "x11", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  if (!zt::test::startWindowManager()) return 1;
  setenv("HOME", benchTempDir().c_str(), 1);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) return 1;
  wxTheApp->CallOnInit();
  // Log lines go to the terminal, never into a message box that would wait for a click.
  delete wxLog::SetActiveTarget(new wxLogStderr());
  wxLog::SetLogLevel(wxLOG_Warning);
  // An active loop: without one the toolkit's Pending() and Dispatch() see nothing, so
  // the window manager's answers and the timers would never arrive.
  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zt::bench
