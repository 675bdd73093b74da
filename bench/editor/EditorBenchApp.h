// What the editor benchmarks share: the toolkit started without a window of its own,
// questions answered silently, empty stores with the transcript style most benchmarks
// use, and a frame holding one transcript panel.
#pragma once

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "editor/TextPanel.h"

#include <cstdlib>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace zt::bench {

class SilentQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString&) override { return MESSAGE_ID_NO; }
  int notify(wxWindow*, const wxString&) override { return MESSAGE_ID_OK; }
};

// False without a display or when the toolkit does not start.
inline bool startEditorBenchApp(const char* programName) {
  if (!std::getenv("DISPLAY")) return false;
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return false;
  static SilentQuestions silent;
  UserQuestions::install(&silent);
  Fonts::initFonts();
  mainPrefs = new PreferenceManager(wxFileName());
  languagePrefs = new PreferenceManager(wxFileName());
  hotKeyPrefs = new PreferenceManager(wxFileName());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Liberation Serif:12:0:0:0");
  mainPrefs->ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
  return true;
}

// A shown 900 x 700 frame filled by one transcript panel without bars.
inline TextPanel* showTranscriptPanel() {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 700));
  auto* panel = new TextPanel(frame, nullptr, nullptr);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(panel, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  return panel;
}

}  // namespace zt::bench
