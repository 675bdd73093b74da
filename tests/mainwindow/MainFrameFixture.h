// What the main window's tests share: the program's input filter in front of every event,
// key events, and a fixture that sets up the settings, texts and hotkeys the window reads
// and builds the window on request.
#pragma once

#include "core/AppGlobals.h"
#include "core/DefaultSettings.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "dialogs/FileChooser.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "mainwindow/InputFilter.h"
#include "mainwindow/MainFrame.h"
#include "speakers/SpeakerManager.h"
#include "support/GuiTestHelpers.h"
#include "translations/LanguageChooser.h"
#include "translations/LanguageLoader.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/weakref.h>

namespace zt::test {

// The program's input filter in front of every event, as ZtApp installs it.
class ProgramFilter : public wxEventFilter {
 public:
  ProgramFilter() { wxEvtHandler::AddFilter(this); }
  ~ProgramFilter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    auto* frame = dynamic_cast<MainFrame*>(wxWindow::FindWindowById(MainFrame::ID));
    return filter.filter(event, frame) == InputFilter::PROCESSED ? Event_Processed : Event_Skip;
  }
  InputFilter filter;
};

inline wxKeyEvent key(wxEventType type, wxWindow* target, int code, bool ctrl = false,
                      bool alt = false) {
  wxKeyEvent e(type);
  e.m_keyCode = code;
  e.m_controlDown = ctrl;
  e.m_altDown = alt;
  e.m_uniChar = code < 128 ? code : WXK_NONE;
  e.SetEventObject(target);
  return e;
}

// File dialogs answered at once with `answer`; the requests are recorded.
class AnsweringChooser : public FileChooser {
 public:
  Answer chooseToOpen(const Request& request) override { return answerTo(request); }
  Answer chooseToSave(const Request& request) override { return answerTo(request); }
  std::vector<Request> requests;
  Answer answer;

 private:
  Answer answerTo(const Request& request) {
    requests.push_back(request);
    return answer;
  }
};

// Questions and notices answered at once and recorded.
class AnsweringQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString& text) override { return next(text); }
  int askYesNoCancel(wxWindow*, const wxString& text) override { return next(text); }
  int notify(wxWindow*, const wxString& text) override {
    notices.push_back(text);
    return MESSAGE_ID_OK;
  }
  std::vector<wxString> questions, notices;
  int answer = MESSAGE_ID_NO;

 private:
  int next(const wxString& text) {
    questions.push_back(text);
    return answer;
  }
};

// "LANGUAGE" is stored before the texts load: nobody may be asked.
struct UnaskedLanguageChooser : LanguageChooser {
  wxString chooseLanguage() override {
    ADD_FAILURE() << "asked for a language";
    return wxString();
  }
};

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts::initFonts();
    mainPrefs = new PreferenceManager(wxFileName());
    DefaultSettings::initSimplePrefs();
    mainPrefs->ChangePref(LANGUAGE, "en");
    languagePrefs = new PreferenceManager(wxFileName());
    UnaskedLanguageChooser chooser;
    loadLanguage(*mainPrefs, *languagePrefs, chooser);
    hotKeyPrefs = new PreferenceManager(wxFileName());
    MainFrame::initDefaultHotkeys();
    TextPanel::initHandler();
    SpeakerManager::getInstance()->clearSpeakers();
  }
  void TearDown() override {
    if (frame) frame->Destroy();
    zt::test::pumpEvents(50);
    SharedUndoHistory::getInstance().clear();
    SpeakerManager::getInstance()->clearSpeakers();
    delete hotKeyPrefs;
    delete languagePrefs;
    delete mainPrefs;
    hotKeyPrefs = languagePrefs = mainPrefs = nullptr;
  }
  void build(wxSize size = wxSize(1100, 800), wxPoint pos = wxPoint(30, 40)) {
    frame = new MainFrame(pos, size);
  }
  void show() { zt::test::showAndWait(frame); }

  wxWeakRef<MainFrame> frame;
};

}  // namespace zt::test
