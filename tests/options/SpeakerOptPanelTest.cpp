// The speaker page and its rows in the side bar beside a real transcript panel: adding
// speakers with their hotkeys and labels, renaming, the font popup's steps, the
// whole-paragraph question (answered inside its own loop), the remove popup, the colour
// popup, the keyboard order, and a loaded transcript's speakers keeping the user's keys.
#include "options/HidingBar.h"
#include "options/KeyPicker.h"
#include "options/SpeakerCtrl.h"
#include "options/SpeakerHotkeys.h"
#include "options/SpeakerOptPanel.h"

#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"

#include "controls/TabOrder.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/FontDlg.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/ToolPopup.h"
#include "editor/SharedUndoHistory.h"
#include "editor/SpeakerFontCommand.h"
#include "editor/TextCtrls.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Events reach the global catchers first, as the application's input filter does it.
class CatcherFilter : public wxEventFilter {
 public:
  // wxWidgets keeps the bare pointer in its global filter list, so the destructor has to take it
  // out again.
  CatcherFilter() { wxEvtHandler::AddFilter(this); }
  ~CatcherFilter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    // A true result means that no catcher consumed the event, so Event_Skip lets normal dispatch
    // go on. False ends it here with Event_Processed, and the target window never sees the event.
    return GlobalEventManager::handleEvent(event, nullptr) ? Event_Skip : Event_Processed;
  }
};

// The formatting bar as the font popup hosts it: shows a font and colour and reports
// the user's changes to the attached row.
class FakeBar : public TextCtrls {
 public:
  // The bar has no window of its own, so the parent is ignored. The sizer is handed out later
  // through the getSizer hook.
  explicit FakeBar(wxWindow*) : sizer(new wxBoxSizer(wxHORIZONTAL)) {}
  void setHandler(wxWindow*, Handler h) override { handler = std::move(h); }
  void setFont(const wxFont& f) override { font = f; }
  // Takes over just what the style carries: a style without a font or a text colour leaves the
  // earlier value standing.
  void setFont(const wxRichTextAttr& style) override {
    if (style.HasFont()) font = style.GetFont();
    if (style.HasTextColour()) colour = style.GetTextColour();
  }
  wxFont getFont() const override { return font; }
  wxColour getColour() const override { return colour; }
  // The font changes before the report, so a handler that asks getFont() during the call already
  // gets the new weight. The other toggles and pickColour keep the same order.
  void toggleBold() override {
    font.SetWeight(font.GetWeight() == wxFONTWEIGHT_BOLD ? wxFONTWEIGHT_NORMAL : wxFONTWEIGHT_BOLD);
    report(FORMAT_BOLD_ID);
  }
  void toggleItalic() override {
    font.SetStyle(font.GetStyle() == wxFONTSTYLE_ITALIC ? wxFONTSTYLE_NORMAL : wxFONTSTYLE_ITALIC);
    report(FORMAT_ITALIC_ID);
  }
  void toggleUnderline() override {
    font.SetUnderlined(!font.GetUnderlined());
    report(FORMAT_UNDERLINE_ID);
  }
  void pickColour(const wxColour& c) {
    colour = c;
    report(FORMAT_COLOUR_CHOSEN_ID);
  }
  // The handler is empty before setHandler and after the unsetHandler hook. A change made then
  // stays in the bar and reaches no row.
  void report(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    if (handler) handler(event);
  }
  wxSizer* sizer;
  Handler handler;
  wxFont font;
  wxColour colour;
};

// The bar made last by the create hook, or null when there is none. Tests use it to act as the
// user inside the font popup.
FakeBar* currentBar = nullptr;

void installFakeBar() {
  FontDlg::BarHooks hooks;
  hooks.create = [](wxWindow* parent) -> TextCtrls* { return currentBar = new FakeBar(parent); };
  hooks.getSizer = [](TextCtrls* bar) -> wxSizer* { return static_cast<FakeBar*>(bar)->sizer; };
  hooks.unsetHandler = [](TextCtrls* bar) { static_cast<FakeBar*>(bar)->handler = nullptr; };
  // The pointer is cleared only if it still names this bar, so releasing an older bar does not
  // lose a newer one.
  hooks.release = [](TextCtrls* bar) {
    if (bar == currentBar) currentBar = nullptr;
    delete bar;
  };
  FontDlg::setBarHooks(hooks);
}

// Deletes the popup instead of hiding it, so that no later lookup by FontDlg::ID finds one built
// with earlier hooks.
void dropFontPopup() {
  if (wxWindow* popup = wxWindow::FindWindowById(FontDlg::ID)) delete popup;
}

// Answers the next program question with the button `id`, pressed inside the dialog's
// own modal loop.
void answerInItsLoop(int id, bool* asked) {
  // Has to be called before the action that asks, because that action blocks in the dialog's loop,
  // and it is this loop that runs the queued call. `asked` is written from there, so it must still
  // exist when the call runs.
  wxTheApp->CallAfter([id, asked] {
    const auto& open = ZtDialog::getOpenDialogs();
    // The last entry is the dialog opened most recently. With none open, or one of another type,
    // the call ends and `*asked` stays false, which is how a test sees that no question came.
    auto* dialog = open.empty() ? nullptr : dynamic_cast<MessageDlg*>(open.back());
    if (!dialog) return;
    *asked = true;
    ZtButton* button = dialog->findButton(id);
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
  });
}

class SpeakerPageTest : public ::testing::Test {
 protected:
  // The stores are already filled when this runs, as they are a member of the fixture. The
  // settings are pinned here so that zoom, fonts and speaker marking do not depend on defaults.
  // The speaker manager and the undo history are singletons that outlive a test, so both are
  // emptied first.
  void SetUp() override {
    mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Sans:12:0:0:0");
    mainPrefs->ChangePref("TEXTPANEL_BASIC_COLOUR", "0,0,0");
    mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    mainPrefs->ChangePref("SPEAKERCHANGE", "1");
    mainPrefs->ChangePref("SPEAKERMARK", "1");
    mainPrefs->ChangePref("APPLY_FONT_TO_PARA", "0");
    SpeakerManager::getInstance()->clearSpeakers();
    SharedUndoHistory::getInstance().clear();
    // The hooks are set and any old popup dropped before the page exists, so the first font button
    // press builds its popup around a FakeBar.
    installFakeBar();
    dropFontPopup();

    frame = new wxFrame(nullptr, wxID_ANY, "speakers", wxDefaultPosition, wxSize(1000, 700));
    auto* root = new wxPanel(frame);
    bar = new HidingBar(root, wxDefaultPosition, wxDefaultSize, nullptr, frame);
    bar->SetMinSize(wxSize(320, 100));
    page = bar->addSpeakerPage();
    panel = new TextPanel(root, nullptr, nullptr);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(bar, 0, wxEXPAND);
    sizer->Add(panel, 1, wxEXPAND);
    root->SetSizer(sizer);
    showAndWait(frame);
    frame->Layout();
    panel->setZoomLevel(0);
    panel->newText();
    // Lets the pending size, paint and focus events of the new window run before a test starts to
    // look at it.
    pumpEvents(30);
  }

  // The undo history goes before the speakers, so no step is left that refers to a speaker already
  // destroyed. Destroy() only schedules the frame's deletion, and pumpEvents lets it happen while
  // the fixture's stores, which the windows read, are still alive. The question handler is reset
  // because a test may have installed the real dialog.
  void TearDown() override {
    UserQuestions::install(nullptr);
    SharedUndoHistory::getInstance().clear();
    dropFontPopup();
    SpeakerManager::getInstance()->clearSpeakers();
    frame->Destroy();
    pumpEvents(20);
    FontDlg::setBarHooks(FontDlg::BarHooks());
  }

  void press(wxWindow* target, wxEventType type, int id) {
    wxCommandEvent event(type, id);
    event.SetEventObject(target);
    // A real check box event carries the new state in its integer, so it is copied from the box.
    // The box must therefore be set before press() is called, as setBox does.
    if (type == wxEVT_CHECKBOX) event.SetInt(static_cast<ZtCheckBox*>(target)->isChecked());
    target->GetEventHandler()->ProcessEvent(event);
  }
  void clickAdd() { press(page->getAddButton(), wxEVT_BUTTON, SpeakerOptPanel::ADD_BUTTON_ID); }
  void setBox(ZtCheckBox* box, bool on) {
    box->setChecked(on);
    press(box, wxEVT_CHECKBOX, box->GetId());
  }

  // The text the user typed into a row's name field, confirmed with Enter.
  void enterName(SpeakerCtrl* row, const wxString& name) {
    // The Enter event goes straight to the inner text field, so the rename works without the row
    // having the focus.
    wxTextCtrl* field = row->getNameField()->getTextField();
    field->SetValue(name);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(enter);
  }

  // Replaces the whole transcript and matches its paragraphs to the known speakers, so speakers
  // named in the text should be created first. The history is cleared last, which makes steps()
  // count from zero after the preparation.
  void setText(const wxString& text) {
    panel->Clear();
    panel->WriteText(text);
    panel->LayoutContent();
    panel->assignSpeakers();
    SharedUndoHistory::getInstance().clear();
  }

  // Positions count characters from zero, and a line break takes one. In "Anna: one\nBob: two", 1
  // lies in the name Anna, 7 is the "n" of "one" and 15 is the "t" of "two".
  wxRichTextAttr styleAt(long position) {
    wxRichTextAttr attr;
    panel->GetStyle(position, attr);
    return attr;
  }

  // Counts the steps held in the history, undone ones included: after three steps, three undos and
  // one redo it is still 3.
  int steps() { return SharedUndoHistory::getInstance().size(); }
  // `n` starts at zero while the labels start at one, so SPEAKER_KEY_0 goes with "Speaker 1".
  wxString binding(int n) { return hotKeyPrefs->GetPref(PreferenceManager::createKey("SPEAKER_KEY_", n)); }
  wxString label(int n) { return hotKeyPrefs->GetLabel(PreferenceManager::createKey("SPEAKER_KEY_", n)); }

  // Declared first, so the stores are built before the filter and the hotkeys and destroyed after
  // them.
  OptionStores stores;
  CatcherFilter filter;
  // Gives the hotkeys the rows show, as the main window's does.
  SpeakerHotkeys hotkeys;
  // The windows are plain pointers: TearDown destroys the frame, and its children go with it.
  wxFrame* frame = nullptr;
  HidingBar* bar = nullptr;
  SpeakerOptPanel* page = nullptr;
  TextPanel* panel = nullptr;
};

}  // namespace

TEST_F(SpeakerPageTest, AddingASpeakerFocusesItsRowWithNameAndColonSelected) {
  EXPECT_TRUE(page->getRows().empty());
  EXPECT_EQ(bar->getPages().front(), page);
  clickAdd();
  const std::vector<Speaker*> speakers = SpeakerManager::getInstance()->getKnownSpeakers();
  ASSERT_EQ(1u, speakers.size());
  EXPECT_EQ("new speaker:", speakers[0]->getName());
  ASSERT_EQ(1u, page->getRows().size());
  SpeakerCtrl* row = page->getRows()[0];
  EXPECT_TRUE(row->handlesSpeaker(speakers[0]));
  wxTextCtrl* field = row->getNameField()->getTextField();
  EXPECT_EQ("new speaker:", field->GetValue());
  // Focus may arrive only after some events have run, so the test waits for it before it reads the
  // selection.
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == field; }));
  long from = 0, to = 0;
  field->GetSelection(&from, &to);
  EXPECT_EQ(0, from);
  // "new speaker:" has 12 characters, so a selection from 0 to 12 takes in the colon and typing
  // replaces the whole name.
  EXPECT_EQ(12, to);
  // The number in a binding is the key code, here 65 for the letter A.
  EXPECT_EQ("ALT+65", binding(0));
  EXPECT_EQ("Speaker 1", label(0));
  EXPECT_EQ(row->getHotkeyPicker()->getPrefKey(), "SPEAKER_KEY_0");
  EXPECT_EQ(0, steps()) << "adding a speaker is no undo step";
}

TEST_F(SpeakerPageTest, HotkeysGoToTheFirstFreeAltLetterOfTheFirst26Rows) {
  // Alt+A is bound elsewhere; the hotkey file gave the third and sixth speaker's keys one
  // binding and the fourth a value that is no hotkey at all.
  hotKeyPrefs->Add("OTHER_ACTION", "ALT+65", false);
  hotKeyPrefs->Add("SPEAKER_KEY_2", "CTRL+50", false);
  hotKeyPrefs->Add("SPEAKER_KEY_3", "}{garbage", false);
  hotKeyPrefs->Add("SPEAKER_KEY_5", "CTRL+50", false);  // held twice
  SpeakerManager* speakers = SpeakerManager::getInstance();
  // The speakers are created in the manager and not through the add button, so the rows have to
  // appear by the page following the manager.
  for (int i = 0; i < 27; ++i) speakers->createSpeaker("S" + std::to_string(i));
  ASSERT_EQ(27u, page->getRows().size());

  // Row by row: 65 is held by OTHER_ACTION, so the first two speakers get 66 and 67. The third,
  // fourth and sixth keep the values already stored, even the doubled and the unreadable one. The
  // fifth and seventh go on with 68 and 69.
  EXPECT_EQ("ALT+66", binding(0));
  EXPECT_EQ("ALT+67", binding(1));
  EXPECT_EQ("CTRL+50", binding(2));
  EXPECT_EQ("}{garbage", binding(3));
  EXPECT_EQ("ALT+68", binding(4));
  EXPECT_EQ("CTRL+50", binding(5));
  EXPECT_EQ("ALT+69", binding(6));
  // Every row is labelled with its position; the 27th gets no binding.
  for (int i = 0; i < 27; ++i) EXPECT_EQ(wxString::Format("Speaker %d", i + 1), label(i));
  // Index 26 is the 27th row, one past the 26 that may receive a letter.
  EXPECT_FALSE(hotKeyPrefs->keyExists("SPEAKER_KEY_26"));
  // No letter is given twice, and letters held by other actions (Alt+M, S, T, P) are
  // left to them.
  std::vector<wxString> given;
  // Only Alt bindings are collected, which leaves out the CTRL+50 that was stored twice on
  // purpose.
  for (int i = 0; i < 26; ++i)
    if (binding(i).StartsWith("ALT+")) given.push_back(binding(i));
  // Sorting brings equal values next to each other, so adjacent_find returning the end proves that
  // there are no duplicates.
  std::sort(given.begin(), given.end());
  EXPECT_EQ(given.end(), std::adjacent_find(given.begin(), given.end()));
  EXPECT_EQ("MEDIA_MENU_KEY", hotKeyPrefs->findByVal("ALT+77"));

  // With every letter taken the next speaker (after a clear) is labelled but unbound.
  speakers->clearSpeakers();
  // Takes away the stored bindings too, so that the next speaker starts without one. A value left
  // over from the first half would be kept and would hide the result.
  for (int i = 0; i < 27; ++i) hotKeyPrefs->Remove(PreferenceManager::createKey("SPEAKER_KEY_", i));
  // Each letter gets a holder of its own key name, from TAKEN_65 to TAKEN_90. Letters that a menu
  // action holds as well are simply held twice.
  for (int code = 'A'; code <= 'Z'; ++code)
    hotKeyPrefs->Add(wxString::Format("TAKEN_%d", code), wxString::Format("ALT+%d", code), false);
  // An empty string is the answer for "nothing free", and the speaker created next must then get
  // no entry at all.
  EXPECT_TRUE(SpeakerHotkeys::getFreeHotkeyValue().empty());
  speakers->createSpeaker("Last");
  EXPECT_FALSE(hotKeyPrefs->keyExists("SPEAKER_KEY_0"));
  EXPECT_EQ("Speaker 1", label(0));
}

TEST_F(SpeakerPageTest, RenameByEnterAndByLeavingTheFieldOneStepEachNoneForTheSameName) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  Speaker* anna = speakers->createSpeaker("Anna");
  setText("Anna: hello");
  SpeakerCtrl* row = page->rowOf(anna);
  ASSERT_NE(nullptr, row);

  enterName(row, "Annette");
  EXPECT_EQ("Annette", anna->getName());
  // The name was typed without a colon. Only the name part of the paragraph changes, and the colon
  // and the speech stay.
  EXPECT_EQ("Annette: hello", panel->GetValue());
  EXPECT_EQ(1, steps());
  enterName(row, "Annette");
  EXPECT_EQ(1, steps()) << "an unchanged name makes no step";

  // Typing, then leaving the field for the editor.
  row->SetFocus();
  // The rename below is set off by the field losing the focus, so the field must really have it
  // before the text is put in.
  ASSERT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == row->getNameField()->getTextField(); }));
  row->getNameField()->getTextField()->SetValue("Anja");
  // Moving the focus to the editor is the confirmation here, with no Enter sent. The rename is
  // waited for, because the focus change may be handled later.
  panel->SetFocus();
  ASSERT_TRUE(waitUntil([&] { return anna->getName() == "Anja"; }));
  EXPECT_EQ("Anja: hello", panel->GetValue());
  EXPECT_EQ(2, steps());

  // Undo shows the old name in the row at once.
  panel->Undo();
  // One undo takes back the rename to "Anja" alone, so "Annette" from the first step is current
  // again.
  EXPECT_EQ("Annette", anna->getName());
  EXPECT_EQ("Annette", row->getNameField()->GetValue());
  panel->Redo();
  EXPECT_EQ("Anja", row->getNameField()->GetValue());
}

TEST_F(SpeakerPageTest, NamesOfEveryKindArriveByteForByte) {
  Speaker* speaker = SpeakerManager::getInstance()->createSpeaker("Plain");
  SpeakerCtrl* row = page->rowOf(speaker);
  // Braces and a backslash, which are control characters in RTF, characters of several UTF-8
  // bytes, right-to-left letters, a very long name, and an empty one with a name after it. Each
  // differs from the one before, starting from "Plain", because an unchanged name would make no
  // step and break the count.
  const std::vector<std::string> names = {
      "{Bra\\ces}", u8"Zoë 🎤", u8"\u05D3\u05E0\u05D4", std::string(300, 'x'), "", "again"};
  int expectedSteps = 0;
  for (const std::string& name : names) {
    enterName(row, wxString::FromUTF8(name.c_str()));
    EXPECT_EQ(name, speaker->getName());
    EXPECT_EQ(++expectedSteps, steps()) << "the empty name is a rename too";
  }
  // The row also lives through the empty name; otherwise "again" would have had no field to arrive
  // in.
  EXPECT_EQ(1u, page->getRows().size());
}

TEST_F(SpeakerPageTest, FontPopupChangesAreStepsThatUndoAndRedoWithRunsSettingAndNameField) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  // Anna gets an explicit normal weight and black, so that each toggle below starts from a known
  // state.
  wxRichTextAttr plain;
  plain.SetFont(wxFont(wxFontInfo(12).FaceName("Sans")));
  plain.SetTextColour(*wxBLACK);
  Speaker* anna = speakers->createSpeaker("Anna", 200, 10, 10, plain);
  setText("Anna: one\nfine");
  SpeakerCtrl* row = page->rowOf(anna);
  wxTextCtrl* field = row->getNameField()->getTextField();

  // The first press builds the popup, whose create hook sets currentBar. The bar must then already
  // show the row's own font and colour.
  press(row->getFontButton(), wxEVT_BUTTON, SpeakerCtrl::FONT_BUTTON_ID);
  ASSERT_NE(nullptr, currentBar);
  EXPECT_EQ(row, SpeakerCtrl::getFontPopupRow());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, currentBar->font.GetWeight());
  EXPECT_EQ(*wxBLACK, currentBar->colour);

  currentBar->toggleBold();
  EXPECT_EQ(1, steps());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleAt(1).GetFontWeight());
  // Position 7 lies in "one", which is Anna's speech. It stays normal because APPLY_FONT_TO_PARA
  // is off.
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleAt(7).GetFontWeight()) << "only the name";
  EXPECT_EQ(wxFONTWEIGHT_BOLD, field->GetFont().GetWeight());
  currentBar->toggleBold();
  EXPECT_EQ(2, steps()) << "bold twice, two steps";
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleAt(1).GetFontWeight());
  currentBar->pickColour(*wxBLUE);
  EXPECT_EQ(3, steps());
  EXPECT_EQ(*wxBLUE, styleAt(1).GetTextColour());
  EXPECT_EQ(*wxBLUE, field->GetForegroundColour());

  // The three steps are bold, back to normal, and blue. The undos walk through them backwards:
  // blue goes, then the text is bold again, then normal as at the start. The single redo brings
  // back the first step, so the text is bold and still black.
  panel->Undo();
  EXPECT_EQ(*wxBLACK, styleAt(1).GetTextColour());
  EXPECT_EQ(*wxBLACK, field->GetForegroundColour());
  panel->Undo();
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleAt(1).GetFontWeight());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, anna->getFont().GetWeight());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, field->GetFont().GetWeight());
  panel->Undo();
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, styleAt(1).GetFontWeight());
  EXPECT_EQ(wxFONTWEIGHT_NORMAL, field->GetFont().GetWeight());
  panel->Redo();
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleAt(1).GetFontWeight());
  EXPECT_EQ(wxFONTWEIGHT_BOLD, field->GetFont().GetWeight());
  EXPECT_EQ(3, steps());
  // Undo and redo of font steps must leave the whole-paragraph setting as it was.
  EXPECT_FALSE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_EQ(field->GetFont().GetFaceName(), Fonts::STANDARD_FONT.GetFaceName())
      << "the field keeps the standard face";
}

TEST_F(SpeakerPageTest, WithoutABarTheFontButtonDoesNothing) {
  Speaker* anna = SpeakerManager::getInstance()->createSpeaker("Anna");
  // Empty hooks leave the popup without a way to make a bar. The old popup has to go as well,
  // since it could still hold a bar made by the earlier hooks.
  FontDlg::setBarHooks(FontDlg::BarHooks());
  dropFontPopup();
  press(page->rowOf(anna)->getFontButton(), wxEVT_BUTTON, SpeakerCtrl::FONT_BUTTON_ID);
  pumpEvents(20);
  EXPECT_EQ(nullptr, SpeakerCtrl::getFontPopupRow());
  wxWindow* popup = wxWindow::FindWindowById(FontDlg::ID);
  // Both outcomes are accepted: no popup was created, or one exists but stays hidden.
  EXPECT_TRUE(popup == nullptr || !popup->IsShown());
  EXPECT_EQ(0, steps());
}

TEST_F(SpeakerPageTest, WholeParagraphQuestionOnlyWithAssignmentsAndYesIsOneStep) {
  RecordingQuestions recorded;
  // No paragraph has a speaker: no question, only the setting.
  SpeakerManager* speakers = SpeakerManager::getInstance();
  Speaker* anna = speakers->createSpeaker("Anna");
  Speaker* bob = speakers->createSpeaker("Bob");
  // The speakers exist but the transcript has no text, so no paragraph is assigned to either of
  // them and there is nothing to ask about.
  setBox(page->getFontToParaBox(), true);
  EXPECT_TRUE(recorded.questions.empty());
  EXPECT_TRUE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_EQ(0, steps());
  setBox(page->getFontToParaBox(), false);
  EXPECT_FALSE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));

  // The real question dialog from here on, answered inside its loop.
  MessageDlg::installUserQuestions();
  // The fonts are set on the speakers directly, before setText, which clears the history
  // afterwards. The count therefore starts at zero for the questions below.
  anna->setFont(wxFont(wxFontInfo(12).FaceName("Sans").Bold()), *wxRED);
  bob->setFont(wxFont(wxFontInfo(12).FaceName("Sans").Italic()), *wxBLUE);
  setText("Anna: one\nBob: two");
  // Taken before any answer, to compare with after "no" and again after the undo. Position 7 is in
  // Anna's speech, outside her name.
  const wxRichTextAttr untouched = styleAt(7);

  bool asked = false;
  // The answer is queued first because setBox does not return until the dialog has been closed.
  answerInItsLoop(MESSAGE_ID_NO, &asked);
  setBox(page->getFontToParaBox(), true);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_EQ(0, steps()) << "no restyles nothing";
  EXPECT_EQ(untouched.GetTextColour(), styleAt(7).GetTextColour());
  asked = false;
  answerInItsLoop(MESSAGE_ID_YES, &asked);  // would answer a question that must not come
  setBox(page->getFontToParaBox(), false);
  // Runs the queued answer now, while no dialog is open, so it does nothing. Left in the queue, it
  // would press a button in the next question.
  pumpEvents(20);
  EXPECT_FALSE(asked) << "unticking never asks";
  EXPECT_EQ(0, steps());

  asked = false;
  answerInItsLoop(MESSAGE_ID_YES, &asked);
  setBox(page->getFontToParaBox(), true);
  EXPECT_TRUE(asked);
  // Both paragraphs and the setting change together in a single step, which is why the one undo
  // below takes all of it back.
  EXPECT_EQ(1, steps());
  EXPECT_TRUE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_EQ(*wxRED, styleAt(7).GetTextColour()) << "Anna's whole paragraph";
  EXPECT_EQ(wxFONTWEIGHT_BOLD, styleAt(7).GetFontWeight());
  EXPECT_EQ(*wxBLUE, styleAt(15).GetTextColour()) << "Bob's whole paragraph";

  panel->Undo();
  EXPECT_FALSE(mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA"));
  EXPECT_FALSE(page->getFontToParaBox()->isChecked()) << "the box follows the setting";
  EXPECT_EQ(untouched.GetTextColour(), styleAt(7).GetTextColour());
  EXPECT_EQ(untouched.GetFontWeight(), styleAt(7).GetFontWeight());
}

TEST_F(SpeakerPageTest, RemovePopupErasesTheHoveredRowsSpeakerOnlyUnderThePointer) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  Speaker* anna = speakers->createSpeaker("Anna");
  Speaker* bob = speakers->createSpeaker("Bob");
  // The rows need their final positions, because hover() aims at coordinates computed from them.
  frame->Layout();
  pumpEvents(30);
  SpeakerCtrl* bobRow = page->rowOf(bob);

  // Sends the page a motion event at half the height of the row, in the page's own coordinates.
  // The real pointer does not move, so hovering can be tested apart from where the pointer is.
  auto hover = [&](SpeakerCtrl* row) {
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(page);
    motion.SetPosition(wxPoint(2, row->GetPosition().y + row->GetSize().y / 2));
    page->GetEventHandler()->ProcessEvent(motion);
  };
  hover(bobRow);
  ASSERT_EQ(bobRow, page->getHoveredRow());
  ToolPopup* popup = page->getRemovePopup();
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(bobRow->GetPosition().x + bobRow->GetClientSize().x, popup->GetPosition().x);
  EXPECT_EQ(bobRow->GetPosition().y + 2, popup->GetPosition().y);

  // A click event while the pointer is elsewhere does nothing.
  wxUIActionSimulator pointer;
  // Parks the real pointer in the frame's lower right corner, away from the popup.
  pointer.MouseMove(frame->GetScreenRect().GetBottomRight() - wxPoint(5, 5));
  pumpEvents(50);
  // Moving the real pointer may have ended the hover, so it is set again. The event below then
  // fails to remove Bob because of the pointer and not for want of a hovered row.
  hover(bobRow);
  press(page, wxEVT_BUTTON, SpeakerOptPanel::REMOVE_ITEM_ID);
  EXPECT_EQ(2u, speakers->getKnownSpeakers().size());

  // Under the pointer it removes the speaker, without a question.
  RecordingQuestions recorded;
  // The rectangle is in screen coordinates, as the simulator and wxGetMousePosition need them.
  const wxRect onPopup = popup->GetScreenRect();
  pointer.MouseMove(onPopup.GetLeft() + onPopup.GetWidth() / 2, onPopup.GetTop() + onPopup.GetHeight() / 2);
  // The window system carries out the move in its own time, and a click sent too early would land
  // at the old place.
  ASSERT_TRUE(waitUntil([&] { return onPopup.Contains(wxGetMousePosition()); }));
  hover(bobRow);
  pointer.MouseClick();
  ASSERT_TRUE(waitUntil([&] { return speakers->getKnownSpeakers().size() == 1; }));
  EXPECT_TRUE(recorded.questions.empty());
  EXPECT_EQ((std::vector<Speaker*>{anna}), speakers->getKnownSpeakers());
  EXPECT_EQ(nullptr, page->rowOf(bob));
  EXPECT_EQ(nullptr, page->getHoveredRow());
  EXPECT_FALSE(popup->IsShown());
  // Bob was the second speaker, so his binding is the one at index 1. Anna's at index 0 must stay
  // as it was.
  EXPECT_FALSE(hotKeyPrefs->keyExists("SPEAKER_KEY_1"));
  EXPECT_EQ("ALT+65", binding(0));
}

TEST_F(SpeakerPageTest, ColourPickReachesTheSpeakerAndTheButton) {
  struct Heard : SpeakerObserver {
    void notify(SpeakerEvent e) override {
      // Other notices are ignored, so the list holds exactly one entry for each colour change.
      if (e.code == SPEAKER_COLOUR_SET) speakers.push_back(e.speaker);
    }
    std::vector<Speaker*> speakers;
  } heard;
  Speaker* anna = SpeakerManager::getInstance()->createSpeaker("Anna", 1, 2, 3, wxRichTextAttr());
  SpeakerCtrl* row = page->rowOf(anna);
  // Registered after Anna was created, so nothing from her creation can be counted.
  SpeakerManager::getInstance()->enregisterObserver(&heard);

  press(row->getColourButton(), wxEVT_BUTTON, SpeakerCtrl::COLOUR_BUTTON_ID);
  ColourDlg* picker = row->getColourDlg();
  ASSERT_TRUE(waitUntil([&] { return picker->IsShown(); }));
  EXPECT_EQ(-1, picker->getSelection()) << "(1,2,3) is no swatch";
  // The button closes it again without a change.
  press(row->getColourButton(), wxEVT_BUTTON, SpeakerCtrl::COLOUR_BUTTON_ID);
  EXPECT_FALSE(picker->IsShown());
  EXPECT_TRUE(heard.speakers.empty());

  press(row->getColourButton(), wxEVT_BUTTON, SpeakerCtrl::COLOUR_BUTTON_ID);
  ASSERT_TRUE(waitUntil([&] { return picker->IsShown(); }));
  // The swatch's place is asked from the dialog, so the test does not depend on its layout. The
  // click lands three pixels inside the corner.
  const wxRect swatch = picker->swatchRect(1, 2);
  wxMouseEvent click(wxEVT_LEFT_UP);
  click.SetPosition(swatch.GetPosition() + wxPoint(3, 3));
  click.SetEventObject(picker);
  picker->onClick(click);
  ASSERT_TRUE(waitUntil([&] { return !picker->IsShown(); }));
  const wxColour chosen = picker->getSelectedClr();
  ASSERT_TRUE(chosen.IsOk());
  // One entry proves that the pick was announced once, and for the right speaker.
  EXPECT_EQ((std::vector<Speaker*>{anna}), heard.speakers);
  EXPECT_EQ(chosen.Red(), anna->getRed());
  EXPECT_EQ(chosen.Blue(), anna->getBlue());
  EXPECT_EQ(wxColour(chosen.Red(), chosen.Green(), chosen.Blue()),
            row->getColourButton()->getInnerClr());
  EXPECT_EQ(0, steps()) << "colour is not undoable";
  // The observer lives on this function's stack, so it must be taken out before TearDown clears
  // the speakers and sends further notices.
  SpeakerManager::getInstance()->deregisterObserver(&heard);
}

TEST_F(SpeakerPageTest, RowsEnterTheBarsOrderBeforeTheAddButtonAndLeaveIt) {
  // Fetches the list anew on each call, because rows are added and removed between the checks.
  auto order = [&] { return bar->getTabOrder()->getWindows(); };
  auto indexOf = [&](wxWindow* w) {
    const auto windows = order();
    return std::find(windows.begin(), windows.end(), w) - windows.begin();
  };
  Speaker* anna = SpeakerManager::getInstance()->createSpeaker("Anna");
  Speaker* bob = SpeakerManager::getInstance()->createSpeaker("Bob");
  SpeakerCtrl* annaRow = page->rowOf(anna);
  SpeakerCtrl* bobRow = page->rowOf(bob);
  const long add = indexOf(page->getAddButton());
  // Each row takes four places, so with two rows Anna's begin at add - 8 and Bob's at add - 4.
  // Within a row the hotkey field comes first, the name second and the colour button last,
  // directly before the next row or the add button.
  EXPECT_EQ(add - 8, indexOf(annaRow->getHotkeyPicker()));
  EXPECT_EQ(add - 7, indexOf(annaRow->getNameField()->getTextField()));
  EXPECT_EQ(add - 4, indexOf(bobRow->getHotkeyPicker()));
  EXPECT_EQ(add - 1, indexOf(bobRow->getColourButton()));
  EXPECT_EQ(bar->getCloseButton(), order().front());

  const size_t before = order().size();
  SpeakerManager::getInstance()->eraseSpeaker(anna);
  // Anna's four entries are gone. Bob's distance to the add button is unchanged, although his own
  // index has moved down.
  EXPECT_EQ(before - 4, order().size());
  EXPECT_EQ(indexOf(page->getAddButton()) - 4, indexOf(bobRow->getHotkeyPicker()));
}

TEST_F(SpeakerPageTest, LoadedTranscriptsSpeakersKeepTheBindingsByPosition) {
  SpeakerManager* speakers = SpeakerManager::getInstance();
  Speaker* first = speakers->createSpeaker("First");
  Speaker* second = speakers->createSpeaker("Second");
  speakers->createSpeaker("Third");
  // The user rebinds the third, and the first goes: the rows' keys no longer match their
  // positions.
  hotKeyPrefs->ChangePref("SPEAKER_KEY_2", "CTRL+51");
  speakers->eraseSpeaker(first);
  ASSERT_EQ("ALT+66", binding(1));
  setText("Second: hello");
  // Makes a step that refers to Second, a speaker who is replaced by the load below.
  ASSERT_TRUE(SpeakerFontCommand::submit(panel, second, wxFont(wxFontInfo(12).Bold()), *wxRED, false));
  ASSERT_EQ(1, steps());

  ASSERT_TRUE(panel->loadFile(wxString(ZT_TEST_DATA_DIR) + "/documents/interview-with-stamps.rtf"));
  panel->assignSpeakers();
  const std::vector<Speaker*> loaded = speakers->getKnownSpeakers();
  ASSERT_EQ(2u, loaded.size());
  EXPECT_EQ("Anna", loaded[0]->getName());
  // The new speakers take over the bindings in row order, under keys numbered from zero again:
  // ALT+66 moves from key 1 to key 0 and CTRL+51 from key 2 to key 1.
  EXPECT_EQ("ALT+66", binding(0));
  EXPECT_EQ("CTRL+51", binding(1));
  EXPECT_EQ("Speaker 1", label(0));
  EXPECT_EQ("Speaker 2", label(1));
  ASSERT_EQ(2u, page->getRows().size());
  EXPECT_TRUE(page->getRows()[0]->handlesSpeaker(loaded[0]));
  EXPECT_EQ("SPEAKER_KEY_1", page->getRows()[1]->getHotkeyPicker()->getPrefKey());

  // No step of the old document survives to point at a destroyed speaker.
  EXPECT_EQ(0, steps());
  // With an empty history Undo must do nothing, so the loaded name stays.
  panel->Undo();
  EXPECT_EQ("Anna", loaded[0]->getName());
}

TEST_F(SpeakerPageTest, ARowGoingAwayEndsItsCaptureAndClosesItsPopups) {
  Speaker* anna = SpeakerManager::getInstance()->createSpeaker("Anna");
  SpeakerCtrl* row = page->rowOf(anna);
  // Opens the font popup and the colour popup and starts a key capture, so that the row has all
  // three active when it is erased.
  press(row->getFontButton(), wxEVT_BUTTON, SpeakerCtrl::FONT_BUTTON_ID);
  wxWindow* fontPopup = wxWindow::FindWindowById(FontDlg::ID);
  ASSERT_TRUE(fontPopup && waitUntil([&] { return fontPopup->IsShown(); }));
  press(row->getColourButton(), wxEVT_BUTTON, SpeakerCtrl::COLOUR_BUTTON_ID);
  ASSERT_TRUE(waitUntil([&] { return row->getColourDlg()->IsShown(); }));
  row->getHotkeyPicker()->SetFocus();
  ASSERT_TRUE(row->getHotkeyPicker()->isCapturing());
  // Counted while the capture runs, so a smaller number afterwards shows that its catchers were
  // taken out.
  const size_t catchers = GlobalEventManager::size();

  SpeakerManager::getInstance()->eraseSpeaker(anna);
  pumpEvents(20);
  EXPECT_EQ(nullptr, page->rowOf(anna));
  EXPECT_FALSE(fontPopup->IsShown());
  EXPECT_EQ(nullptr, SpeakerCtrl::getFontPopupRow());
  EXPECT_LT(GlobalEventManager::size(), catchers) << "the capture's catchers are gone";
  // Keys and a late change in the popup reach nothing that is gone.
  tapKey('X', wxMOD_ALT);
  ASSERT_NE(nullptr, currentBar);
  // The bar outlives the row, since the popup is only hidden. Its report must no longer reach the
  // erased speaker, so no step appears.
  currentBar->toggleBold();
  EXPECT_EQ(0, steps());
  // Erasing the speaker removed its binding, and the key tap must not bring the entry back. Alt+X
  // would be stored as ALT+88.
  EXPECT_FALSE(hotKeyPrefs->keyExists("SPEAKER_KEY_0"));
  EXPECT_TRUE(hotKeyPrefs->findByVal("ALT+88").empty()) << "no capture stored Alt+X";
}

TEST_F(SpeakerPageTest, HotkeyFieldsStandInOneColumnAndShowTheWholeBinding) {
  Speaker* anna = SpeakerManager::getInstance()->createSpeaker("Anna");
  Speaker* ben = SpeakerManager::getInstance()->createSpeaker("Ben");
  SpeakerCtrl* annasRow = page->rowOf(anna);
  SpeakerCtrl* bensRow = page->rowOf(ben);
  KeyPicker* annasKey = annasRow->getHotkeyPicker();
  const wxSize resting = annasKey->GetSize();
  EXPECT_EQ(resting, wxSize(58, 29));
  // Asks the field how wide it would have to be for its present text, borders included, and
  // compares that with its actual width.
  auto textFits = [](KeyPicker* picker) {
    wxTextCtrl* field = picker->getKeyText();
    return field->GetSizeFromTextSize(field->GetTextExtent(field->GetValue()).x).x <=
           field->GetSize().x;
  };

  // Anna's binding is longer than the field: the field grows, and Ben's name moves along.
  hotKeyPrefs->ChangePref(anna->getHotkeyId(), "CTRL+SHIFT+ALT+75");
  pumpEvents(20);
  EXPECT_EQ(annasKey->getKeyText()->GetValue(), "CTRL+SHIFT+ALT+K");
  EXPECT_TRUE(textFits(annasKey));
  EXPECT_GT(annasKey->GetSize().x, resting.x);
  EXPECT_EQ(annasKey->GetSize().y, resting.y);
  // The two name fields sit in different rows, so their positions can be compared only in screen
  // coordinates.
  EXPECT_EQ(annasRow->getNameField()->GetScreenPosition().x,
            bensRow->getNameField()->GetScreenPosition().x);
  EXPECT_EQ(annasRow->GetSize().x, bensRow->GetSize().x);

  // Back to a short binding: both rows must shrink to the resting size, Ben's too, which shows
  // that the column width follows the longest binding both ways.
  hotKeyPrefs->ChangePref(anna->getHotkeyId(), "ALT+65");
  pumpEvents(20);
  EXPECT_EQ(annasKey->GetSize(), resting);
  EXPECT_EQ(bensRow->getHotkeyPicker()->GetSize(), resting);
  EXPECT_TRUE(textFits(annasKey));
}
