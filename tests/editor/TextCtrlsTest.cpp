// The formatting bar on the test display: routing to exactly one attached client, showing
// fonts and styles without events, the size field's validation and confirmation, the
// colour popup announcing only a new colour, queued toggles, fixed page width, and the
// compact bar inside the font popup.
#include "support/GuiTestHelpers.h"

#include "controls/ZtButton.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/DropDownCtrl.h"
#include "dialogs/FontDlg.h"
#include "editor/TextCtrls.h"
#include "editor/TextCtrlsHooks.h"

#include "MemoryPreferences.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sizer.h>

using zt::test::pumpEvents;
using zt::test::waitUntil;

namespace {

// A client that records the ids (and, for the toggles, the bold state it read back).
struct Client {
  // The panel is a child of the given parent, which deletes it, so the Client never deletes the
  // window itself.
  explicit Client(wxWindow* parent) : window(new wxPanel(parent)) {}
  // The returned function keeps a pointer to this Client, so the bar's events have to be delivered
  // while the Client is still in scope; the tests pump the queue before they check the ids.
  TextCtrls::Handler handler() {
    return [this](wxCommandEvent& event) { ids.push_back(event.GetId()); };
  }
  wxPanel* window;
  std::vector<int> ids;
};

// Gives each test a new bar on a shown frame with its own in-memory preferences. The frame owns
// the windows, while the bar object itself belongs to the fixture and is released first.
class TextCtrlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fonts::initFonts();
    zt::test::installMemoryPreferences();
    // Set before the bar is made, because a bar created while this is "1" starts with its face and
    // size fields disabled.
    mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "0");
    frame = new wxFrame(nullptr, wxID_ANY, "bar", wxDefaultPosition, wxSize(700, 200));
    toolBar = new wxPanel(frame);
    // A style without a colour makes getColour() return this background, so it is a grey that
    // cannot be mistaken for the default black.
    toolBar->SetBackgroundColour(wxColour(60, 60, 60));
    bar.reset(TextCtrls::createCtrls(toolBar));
    // From here the panel owns the sizer, as wxWidgets windows do; the bar must not delete it.
    toolBar->SetSizer(bar->getSizer());
    zt::test::showAndWait(frame);
    toolBar->SetSize(frame->GetClientSize());
    toolBar->Layout();
  }

  void TearDown() override {
    // The bar goes while its panel and controls still exist; after the frame's destruction its
    // pointers to them would dangle.
    bar.reset();
    frame->Destroy();
    // Destroying a top-level window is only scheduled by wxWidgets, so the queue is run here to
    // let it happen before the preferences are removed.
    pumpEvents(20);
    zt::test::removeMemoryPreferences();
  }

  // The size control wraps a text control, which in turn wraps the native field; this reaches the
  // innermost one, where the visible text can be read and set.
  wxTextCtrl* sizeField() { return bar->getSizeCtrl()->getTextCtrl()->getTextField(); }

  // The size drop-down confirms (Enter or a list choice) with a queued text-updated event.
  void confirmSize(const wxString& typed) {
    // ChangeValue sends no text event, so the client can react only to the confirmation generated
    // next.
    sizeField()->ChangeValue(typed);
    bar->getSizeCtrl()->generateCommandTextUpdatedEvent();
    pumpEvents(20);
  }

  wxFrame* frame = nullptr;
  wxPanel* toolBar = nullptr;
  std::unique_ptr<TextCtrls> bar;
};

}  // namespace

// Walks one bar through no client, client a, client b, b attached again, b destroyed and a once
// more. After each step the recorded ids show who heard the press.
TEST_F(TextCtrlsTest, OnlyTheAttachedClientHearsTheBarAndReattachingChangesNothing) {
  Client a(frame), b(frame);
  bar->getBoldButton()->onPress();
  pumpEvents(20);
  EXPECT_TRUE(bar->getBoldButton()->isSwitched()) << "without a client a toggle only flips";

  bar->setHandler(a.window, a.handler());
  bar->getItalicButton()->onPress();
  pumpEvents(20);
  EXPECT_EQ(a.ids, std::vector<int>{FORMAT_ITALIC_ID});

  bar->setHandler(b.window, b.handler());
  bar->getUnderlineButton()->onPress();
  pumpEvents(20);
  EXPECT_EQ(a.ids, std::vector<int>{FORMAT_ITALIC_ID}) << "the old client hears nothing more";
  EXPECT_EQ(b.ids, std::vector<int>{FORMAT_UNDERLINE_ID});

  // The editors attach themselves at every focus: the same client again keeps its
  // connections (one event each, the first handler kept).
  std::vector<int> other;
  // The window is already the client, so this handler is ignored although it differs from the
  // first one; "other" has to stay empty.
  bar->setHandler(b.window, [&](wxCommandEvent& e) { other.push_back(e.GetId()); });
  bar->setHandler(b.window, b.handler());
  bar->getBoldButton()->onPress();
  pumpEvents(20);
  // A single bold id after three setHandler calls for the same window: the repeated calls did not
  // stack connections.
  EXPECT_EQ(b.ids, (std::vector<int>{FORMAT_UNDERLINE_ID, FORMAT_BOLD_ID}));
  EXPECT_TRUE(other.empty());

  // A destroyed client is let go; the bar keeps working for the next one.
  b.window->Destroy();
  pumpEvents(20);
  EXPECT_EQ(bar->getClient(), nullptr);
  // A press while no client is attached must neither reach the destroyed window nor be kept for
  // the next client: a's list below gains the size id but no bold.
  bar->getBoldButton()->onPress();
  pumpEvents(20);
  bar->setHandler(a.window, a.handler());
  confirmSize("14");
  EXPECT_EQ(a.ids, (std::vector<int>{FORMAT_ITALIC_ID, FORMAT_SIZE_ID}));
}

// Covers both ways to show a style. A wxFont fills in the controls, keeping the old face only if
// the new one is not installed; a wxRichTextAttr may lack attributes, and a missing face or size
// empties its field.
TEST_F(TextCtrlsTest, AFontAndAStyleAreShownWithoutEvents) {
  Client client(frame);
  bar->setHandler(client.window, client.handler());
  const wxArrayString& faces = bar->getFaceCtrl()->getOptions();
  ASSERT_FALSE(faces.empty()) << "the display has fonts";
  const wxString face = faces[faces.size() / 2];

  // The face is passed in lower case on purpose, so that the field shows the list's spelling only
  // if the lookup ignores case.
  wxFont font(wxFontInfo(18).FaceName(face.Lower()).Italic().Underlined());
  font.SetNumericWeight(800);
  bar->setFont(font);
  EXPECT_TRUE(bar->getBoldButton()->isSwitched()) << "heavier than bold counts as bold";
  EXPECT_TRUE(bar->getItalicButton()->isSwitched());
  EXPECT_TRUE(bar->getUnderlineButton()->isSwitched());
  EXPECT_EQ(bar->getFaceCtrl()->GetValue(), face) << "the face is matched ignoring case";
  EXPECT_EQ(sizeField()->GetValue(), "18");

  font = wxFont(wxFontInfo(13).FaceName("No Such Face Installed"));
  // Bold is 700 in wxWidgets, so 600 falls below the limit and the 800 used above lies over it.
  font.SetNumericWeight(600);
  font.SetStyle(wxFONTSTYLE_SLANT);
  bar->setFont(font);
  EXPECT_FALSE(bar->getBoldButton()->isSwitched()) << "semibold is not bold";
  EXPECT_FALSE(bar->getItalicButton()->isSwitched()) << "slant is not italic";
  EXPECT_EQ(bar->getFaceCtrl()->getTextCtrl()->getTextField()->GetValue(), face)
      << "a face that is not installed keeps the field";
  EXPECT_EQ(sizeField()->GetValue(), "13") << "a size off the list is written as it is";
  EXPECT_EQ(bar->getFont().GetPointSize(), 13);

  // Only weight and colour are set, as for a selection whose text differs in face and size.
  wxRichTextAttr mixed;
  mixed.SetFontWeight(wxFONTWEIGHT_BOLD);
  mixed.SetTextColour(wxColour(200, 0, 0));
  bar->setFont(mixed);
  EXPECT_TRUE(bar->getBoldButton()->isSwitched());
  EXPECT_FALSE(bar->getUnderlineButton()->isSwitched());
  EXPECT_TRUE(bar->getFaceCtrl()->GetValue().empty()) << "mixed faces: empty field";
  EXPECT_TRUE(sizeField()->GetValue().empty()) << "mixed sizes: empty field";
  EXPECT_EQ(bar->getColour(), wxColour(200, 0, 0));
  EXPECT_EQ(bar->getFont().GetPointSize(), 12) << "no 0-point font";

  bar->setFont(wxRichTextAttr());
  EXPECT_EQ(bar->getColour(), toolBar->GetBackgroundColour()) << "no colour: an empty button";
  // Queued events would arrive only now, so the empty list means something only after pumping.
  pumpEvents(20);
  EXPECT_TRUE(client.ids.empty());
}

// validateFontSize returns whether the text was a size from 3 to 90 and also rewrites its argument
// and the field. "0012" is accepted and becomes "12"; "91" is refused and replaced by the last
// valid size.
TEST_F(TextCtrlsTest, SizeTextsAreValidatedAndRepaired) {
  bar->setFont(wxFont(wxFontInfo(18)));
  struct Case {
    const char* typed;
    bool valid;
    const char* shown;
  } const cases[] = {
      {"14", true, "14"},   {"+14", true, "14"},  {"0012", true, "12"}, {"3", true, "3"},
      {"90", true, "90"},   {"2", false, "12"},   {"0", false, "12"},   {"-5", false, "12"},
      {"91", false, "12"},  {"120", false, "12"}, {"1e3", false, "12"}, {"abc", false, "12"},
      {"", false, "12"},    {"1 4", false, "12"}, {"99999999999999999999", false, "12"},
  };
  for (const auto& c : cases) {
    // Resets the last valid size for each case. Without it the refused "2" that follows "90" would
    // be repaired to "90" instead of the expected "12".
    bar->setFont(wxFont(wxFontInfo(12)));
    wxString size = c.typed;
    EXPECT_EQ(bar->validateFontSize(size), c.valid) << c.typed;
    EXPECT_EQ(size, c.shown) << c.typed;
    EXPECT_EQ(sizeField()->GetValue(), c.shown) << c.typed;
  }
  // After a mixed selection an invalid size becomes an empty field.
  bar->setFont(wxRichTextAttr());
  wxString size = "letters";
  EXPECT_FALSE(bar->validateFontSize(size));
  EXPECT_TRUE(size.empty());
}

TEST_F(TextCtrlsTest, ATypedSizeTakesEffectWhenConfirmedAndOnlyWhenValid) {
  Client client(frame);
  bar->setHandler(client.window, client.handler());
  bar->setFont(wxFont(wxFontInfo(18)));

  // Unlike ChangeValue, SetValue sends a text event as typing does, so this shows that the event
  // alone does not apply the size.
  sizeField()->SetValue("1");
  pumpEvents(20);
  EXPECT_TRUE(client.ids.empty()) << "typing alone changes nothing";

  confirmSize("0");
  EXPECT_TRUE(client.ids.empty()) << "an invalid size is not passed on";
  EXPECT_EQ(sizeField()->GetValue(), "18") << "the field shows the last valid size";
  confirmSize("");
  EXPECT_TRUE(client.ids.empty());

  confirmSize("16");
  EXPECT_EQ(client.ids, std::vector<int>{FORMAT_SIZE_ID});
  EXPECT_EQ(bar->getFont().GetPointSize(), 16);

  // Leaving the field after typing confirms; leaving it unchanged does not.
  wxTextCtrl* field = sizeField();
  field->ChangeValue("22");
  // The queue takes ownership of the event. The id names the inner text field, as if the event had
  // come from there.
  bar->getSizeCtrl()->getTextCtrl()->GetEventHandler()->QueueEvent(
      new wxCommandEvent(wxEVT_TEXT_ENTER, DropDownCtrl::TEXT_FIELD_ID));
  pumpEvents(30);
  EXPECT_EQ(client.ids, (std::vector<int>{FORMAT_SIZE_ID, FORMAT_SIZE_ID}));
  EXPECT_EQ(bar->getFont().GetPointSize(), 22);
  // The same event again with "22" still in the field: that size is already confirmed, so no third
  // id is recorded.
  bar->getSizeCtrl()->getTextCtrl()->GetEventHandler()->QueueEvent(
      new wxCommandEvent(wxEVT_TEXT_ENTER, DropDownCtrl::TEXT_FIELD_ID));
  pumpEvents(30);
  EXPECT_EQ(client.ids.size(), 2u);
}

TEST_F(TextCtrlsTest, TheColourPopupAnnouncesOnlyANewColour) {
  Client client(frame);
  bar->setHandler(client.window, client.handler());
  EXPECT_EQ(bar->getColourDlg(), nullptr) << "made when first opened";
  ASSERT_EQ(bar->getColour(), wxColour(0, 0, 0));

  bar->getColourButton()->onPress();
  // The popup does not exist before the first press, so the pointer is tested before IsShown() is
  // called on it.
  ASSERT_TRUE(waitUntil([&] { return bar->getColourDlg() && bar->getColourDlg()->IsShown(); }));
  ColourDlg* popup = bar->getColourDlg();
  EXPECT_EQ(popup->getSelectedClr(), wxColour(0, 0, 0)) << "the shown colour is preselected";
  popup->Hide();  // closed without a new choice
  pumpEvents(30);
  EXPECT_TRUE(client.ids.empty());

  bar->getColourButton()->onPress();
  ASSERT_TRUE(waitUntil([&] { return popup->IsShown(); }));
  bar->getColourButton()->onPress();
  EXPECT_TRUE(waitUntil([&] { return !popup->IsShown(); })) << "a second click closes it";
  pumpEvents(30);
  EXPECT_TRUE(client.ids.empty());

  bar->getColourButton()->onPress();
  ASSERT_TRUE(waitUntil([&] { return popup->IsShown(); }));
  const wxRect swatch = popup->swatchRect(1, 3);
  // Clears the preselected black, so that a valid colour afterwards can only come from the click.
  popup->setSelectedClr(wxNullColour);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  // Two pixels inside the swatch's corner, so the hit does not depend on how its edge is treated.
  click.SetPosition(swatch.GetPosition() + wxPoint(2, 2));
  popup->onClick(click);
  pumpEvents(30);
  EXPECT_FALSE(popup->IsShown());
  const wxColour chosen = popup->getSelectedClr();
  ASSERT_TRUE(chosen.IsOk());
  EXPECT_EQ(bar->getColour(), chosen);
  EXPECT_EQ(client.ids, std::vector<int>{FORMAT_COLOUR_CHOSEN_ID});

  // Without a client the colour button does nothing.
  bar->unsetHandler();
  bar->getColourButton()->onPress();
  pumpEvents(30);
  EXPECT_FALSE(popup->IsShown());
}

// The button state changes at once, but the client's event waits in the queue. A handler that
// reads getFont() therefore sees the new state, which boldSeen records.
TEST_F(TextCtrlsTest, KeyTogglesFlipFirstAndReachTheClientQueued) {
  Client client(frame);
  std::vector<bool> boldSeen;
  bar->setHandler(client.window, [&](wxCommandEvent& e) {
    client.ids.push_back(e.GetId());
    boldSeen.push_back(bar->getFont().GetWeight() == wxFONTWEIGHT_BOLD);
  });
  bar->toggleBold();
  EXPECT_TRUE(client.ids.empty()) << "queued, not called";
  pumpEvents(20);
  bar->toggleItalic();
  bar->toggleUnderline();
  pumpEvents(20);
  EXPECT_EQ(client.ids, (std::vector<int>{FORMAT_BOLD_ID, FORMAT_ITALIC_ID, FORMAT_UNDERLINE_ID}));
  EXPECT_EQ(boldSeen.front(), true);
  const wxFont font = bar->getFont();
  EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_TRUE(font.GetUnderlined());
}

TEST_F(TextCtrlsTest, FixedPageWidthSwitchesFaceAndSizeOff) {
  EXPECT_TRUE(bar->getFaceCtrl()->IsEnabled());
  // The bar follows the preference without any pumping, and the checks rely on that.
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "1");
  EXPECT_FALSE(bar->getFaceCtrl()->IsEnabled());
  EXPECT_FALSE(bar->getSizeCtrl()->IsEnabled());
  EXPECT_TRUE(bar->getBoldButton()->IsEnabled());
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "0");
  EXPECT_TRUE(bar->getFaceCtrl()->IsEnabled());
  EXPECT_TRUE(bar->getSizeCtrl()->IsEnabled());

  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "1");
  std::unique_ptr<TextCtrls> second(TextCtrls::createCtrls2(new wxPanel(frame)));
  EXPECT_FALSE(second->getFaceCtrl()->IsEnabled()) << "off from the start";
  EXPECT_FALSE(second->getSizeCtrl()->IsEnabled());
}

// The popup gets its bar through the hooks installed first, so they must be in place before
// createFontDlg is called.
TEST_F(TextCtrlsTest, TheFontPopupHostsAWorkingCompactBar) {
  installFormattingBarHooks();
  FontDlg* popup = FontDlg::createFontDlg(frame, wxPoint(300, 100));
  TextCtrls* compact = popup->getCtrl();
  ASSERT_NE(compact, nullptr);
  EXPECT_EQ(compact->getFaceCtrl()->GetParent(), popup->getStrip());
  EXPECT_GT(popup->GetSize().x, 200);
  popup->Show(true);
  pumpEvents(30);

  Client row(frame);
  wxRichTextAttr speakerFont;
  speakerFont.SetFont(wxFont(wxFontInfo(14)));
  // The style is set before the client is attached. The later bold press must keep its 14 points
  // and change only the weight.
  compact->setFont(speakerFont);
  compact->setHandler(row.window, row.handler());
  compact->getBoldButton()->onPress();
  pumpEvents(20);
  EXPECT_EQ(row.ids, std::vector<int>{FORMAT_BOLD_ID});
  EXPECT_EQ(compact->getFont().GetPointSize(), 14);
  EXPECT_EQ(compact->getFont().GetWeight(), wxFONTWEIGHT_BOLD);

  popup->Destroy();
  pumpEvents(30);
  bar->getBoldButton()->onPress();
  pumpEvents(20);
  EXPECT_EQ(row.ids.size(), 1u) << "the popup's bar let go of the row when it died";
  // The hooks are global to FontDlg, so they are emptied to keep later tests from inheriting them.
  FontDlg::setBarHooks({});
}
