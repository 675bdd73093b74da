// The main window's view modes, static page width, side bar and preference reactions on
// the test display with a window manager (full screen and maximising need one): the
// hotkey cycle through both full-screen layouts, Escape, the size stored at closing, the
// zoom buttons and the font under the static page width, the text zoom kept across
// restarts with the page width on or off, the side-bar button, tooltips
// and title that follow their settings, the top line kept across a mode change, and the
// panes kept as laid out while the window is mapped.
#include "MainFrameFixture.h"

#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "controls/ScrollBar.h"
#include "controls/WindowPlacement.h"
#include "controls/ZtLabel.h"
#include "core/TextConversions.h"
#include "editor/ZtRichTextCaret.h"
#include "input/KeyUtils.h"
#include "mainwindow/MinimumSize.h"
#include "media/MediaSliderPanel.h"
#include "options/HidingBar.h"
#include "support/PrivateDisplay.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <functional>
#include <wx/display.h>

namespace {

using zt::test::key;

// The window manager answers full screen and maximising in its own time; on a busy machine
// that takes seconds.
bool waitUntil(const std::function<bool()>& condition) {
  return zt::test::waitUntil(condition, 15000);
}

class ViewModes : public zt::test::MainFrameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(zt::test::startWindowManager()); }

  void pressViewModeKey() {
    wxKeyEvent press = key(wxEVT_KEY_DOWN, MainFrame::textPanel, WXK_F11);
    ASSERT_TRUE(KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref("FULLSCREEN_KEY"), press));
    frame->onKeyDown(press);
  }
  wxSize screenSize() const { return wxDisplay(static_cast<wxWindow*>(frame)).GetGeometry().GetSize(); }
  bool fullScreenShown() const { return frame->GetSize() == screenSize(); }
  // The window shows a size once its decorations are known; the frame extents arrive
  // after the first map, so the size is read once the window manager has placed it.
  wxSize settledNormalSize() {
    EXPECT_FALSE(zt::test::waitPlaced(frame).IsEmpty());
    return frame->GetSize();
  }
  // Back at the normal size: decorations come back with their own extents, so a few
  // pixels may differ from before full screen, never the size of the screen.
  static bool near(const wxSize& a, const wxSize& b) {
    return std::abs(a.x - b.x) <= 4 && std::abs(a.y - b.y) <= 30;
  }
  static wxString longText() {
    wxString text;
    for (int i = 0; i < 400; ++i)
      text << "Paragraph " << i << ": so we went down to the river and talked about what the "
           << "summer had brought, and whether the boats would come back next year.\n";
    return text;
  }
  // The text position of the line at the top of the transcript's view.
  static int topLine() {
    int offset = 0;
    return MainFrame::textPanel->getLocialScrollPos(offset);
  }
  // Scrolls the transcript until the paragraph is the top line; its text position.
  static int scrollToParagraph(int n) {
    const long target = MainFrame::textPanel->GetValue().Find(wxString::Format("Paragraph %d:", n));
    if (target <= 0) return -1;
    int offset = -1;
    const bool there = waitUntil([&] {
      MainFrame::textPanel->scrollToLogicalPos(static_cast<int>(target), 0);
      zt::test::pumpEvents(50);
      return MainFrame::textPanel->getLocialScrollPos(offset) == target && offset == 0;
    });
    return there ? static_cast<int>(target) : -1;
  }
  wxWindow* normalView() const { return wxWindow::FindWindowById(MainFrame::NORMAL_VIEW_PANEL_ID); }
  wxWindow* distractionFreeView() const {
    return wxWindow::FindWindowById(MainFrame::DISTRACTION_FREE_PANEL_ID);
  }

  // What the layout shows, read from the widgets.
  void expectDistractionFreeLayout(bool on) {
    EXPECT_EQ(normalView()->IsShown(), !on);
    EXPECT_EQ(distractionFreeView()->IsShown(), on);
    wxWindow* parent = on ? distractionFreeView() : frame->getLeftPanel();
    EXPECT_EQ(MainFrame::textPanel->GetParent(), parent);
    ScrollBar* bar = MainFrame::textPanel->getScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), parent);
    EXPECT_EQ(bar->getPickerClr(), on ? wxColour(163, 163, 163) : wxColour(202, 202, 202));
    EXPECT_EQ(bar->GetBackgroundColour(), on ? wxColour(60, 60, 60) : wxColour(237, 237, 237));
    EXPECT_EQ(MainFrame::textPanel->isDark(), on);
    EXPECT_TRUE(MainFrame::textPanel->IsShownOnScreen());
    // The editor has the keyboard focus and its caret back after the move.
    EXPECT_TRUE(waitUntil([] { return wxWindow::FindFocus() == MainFrame::textPanel; }));
    ZtRichTextCaret* caret = MainFrame::textPanel->getZtCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->IsVisible());
    EXPECT_TRUE(waitUntil([caret] { return caret->isFocused(); }));
  }
};

}  // namespace

TEST_F(ViewModes, TheSizesTheWindowPassesThroughWhileMappedLeaveThePanesAsLaidOut) {
  // At the minimum size the panes have no room to spare: a size of a few pixels laid out
  // on the way would shrink the comment column for good.
  build(wxSize(1024, 720));
  // As the program shows it: placed, shown and laid out before any event is handled.
  WindowPlacement::centreOnPointerDisplay(frame);
  frame->Show();
  frame->Layout();
  settledNormalSize();
  EXPECT_GE(MainFrame::memoCtrl->GetSize().x, 250);
  EXPECT_GT(MainFrame::textPanel->GetSize().x, 500);
}

TEST_F(ViewModes, TheHotkeyCyclesThroughBothFullScreenLayoutsAndBack) {
  build(wxSize(1100, 800));
  show();
  const wxSize normalSize = settledNormalSize();

  pressViewModeKey();
  EXPECT_EQ(MainFrame::curViewMode, 1);
  expectDistractionFreeLayout(true);
  ASSERT_TRUE(waitUntil([&] { return fullScreenShown(); }));
  // The transcript column: 59 of 99 parts of the width, centred, 70 pixels above and below.
  zt::test::pumpEvents(100);
  const wxRect column = MainFrame::textPanel->GetScreenRect();
  const wxRect all = distractionFreeView()->GetScreenRect();
  const int expectedWidth = all.width * 59 / 99;
  ScrollBar* bar = MainFrame::textPanel->getScrollBar();
  EXPECT_NEAR(column.width + (bar->IsShown() ? bar->GetSize().x : 0), expectedWidth, 3);
  EXPECT_NEAR(column.x - all.x, (all.width - expectedWidth) / 2, 3);
  EXPECT_GE(column.y - all.y, 70);

  pressViewModeKey();
  EXPECT_EQ(MainFrame::curViewMode, 2);
  expectDistractionFreeLayout(false);
  zt::test::pumpEvents(200);
  EXPECT_TRUE(fullScreenShown()) << "the second press keeps full screen";
  EXPECT_TRUE(MainFrame::mediaSliderPanel->IsShownOnScreen());

  pressViewModeKey();
  EXPECT_EQ(MainFrame::curViewMode, 0);
  expectDistractionFreeLayout(false);
  EXPECT_TRUE(waitUntil([&] { return near(frame->GetSize(), normalSize); }));
  EXPECT_FALSE(frame->IsFullScreen());
}

TEST_F(ViewModes, EscapeGoesBackToTheNormalWindowFromEitherFullScreenLayout) {
  build(wxSize(1100, 800));
  show();
  const wxSize normalSize = settledNormalSize();
  wxKeyEvent escape = key(wxEVT_KEY_DOWN, MainFrame::textPanel, WXK_ESCAPE);
  EXPECT_TRUE(frame->handleEvent(escape)) << "in the normal window Escape travels on";
  for (int presses : {1, 2}) {
    for (int i = 0; i < presses; ++i) pressViewModeKey();
    ASSERT_TRUE(waitUntil([&] { return fullScreenShown(); })) << presses;
    EXPECT_FALSE(frame->handleEvent(escape)) << presses;
    EXPECT_EQ(MainFrame::curViewMode, 0) << presses;
    expectDistractionFreeLayout(false);
    EXPECT_TRUE(waitUntil([&] { return near(frame->GetSize(), normalSize); })) << presses;
  }
}

TEST_F(ViewModes, ClosingStoresTheNormalSizeAndTheMaximisedFlag) {
  struct Case {
    bool maximise;
    int presses;
    const char* maximised;
  } cases[] = {
      {false, 1, "0"},
      {false, 2, "0"},
      {true, 0, "1"},
      {true, 1, "1"},
  };
  for (const Case& c : cases) {
    mainPrefs->ChangePref(WINDOW_WIDTH, 1);
    mainPrefs->ChangePref(WINDOW_HEIGHT, 1);
    build(wxSize(1100, 800));
    show();
    const wxSize normalSize = settledNormalSize();
    if (c.maximise) {
      frame->Maximize(true);
      ASSERT_TRUE(waitUntil([&] { return frame->IsMaximized() && frame->GetSize() != normalSize; }));
      zt::test::pumpEvents(100);
    }
    for (int i = 0; i < c.presses; ++i) pressViewModeKey();
    if (c.presses) {
      ASSERT_TRUE(waitUntil([&] { return fullScreenShown(); }));
    }
    zt::test::pumpEvents(100);
    frame->Close();
    ASSERT_TRUE(waitUntil([&] { return !frame; })) << c.maximise << c.presses;
    const wxSize stored(mainPrefs->GetPrefInt(WINDOW_WIDTH), mainPrefs->GetPrefInt(WINDOW_HEIGHT));
    EXPECT_TRUE(near(stored, normalSize))
        << c.maximise << c.presses << ": " << stored.x << "x" << stored.y << " for "
        << normalSize.x << "x" << normalSize.y;
    EXPECT_EQ(mainPrefs->GetPref(WINDOW_MAXIMIZED), c.maximised) << c.maximise << c.presses;
  }
}

TEST_F(ViewModes, StaticPageWidthLocksTheZoomButtonsAndWritesTheMonoFont) {
  mainPrefs->ChangePref(TEXTZOOMLEVEL, 0);
  const wxString ownFont = "Serif:15:0:0:0";
  mainPrefs->ChangePref(TEXTPANEL_BASIC_FONT, ownFont);
  build(wxSize(1100, 800));
  show();
  BitmapButton* zoomIn = frame->getToolButton(MainFrame::TEXT_ZOOM_IN_ID);
  BitmapButton* zoomOut = frame->getToolButton(MainFrame::TEXT_ZOOM_OUT_ID);
  ASSERT_TRUE(zoomIn->isEnabled());
  ASSERT_TRUE(zoomOut->isEnabled());
  EXPECT_EQ(mainPrefs->GetPref(TEXTPANEL_BASIC_FONT), ownFont);

  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "1");
  EXPECT_FALSE(zoomIn->isEnabled());
  EXPECT_FALSE(zoomOut->isEnabled());
  EXPECT_EQ(mainPrefs->GetPref(TEXTPANEL_BASIC_FONT), fontToText(Fonts::STANDARD_MONO_FONT));
  EXPECT_TRUE(MainFrame::textPanel->isStaticWidthMode());
  EXPECT_TRUE(MainFrame::memoCtrl->isStaticWidthMode());
  const MinimumSize::Result sizes =
      MinimumSize::compute(true, MainFrame::textPanel->GetMinSize().x);
  EXPECT_EQ(frame->GetMinSize(), sizes.window);
  EXPECT_GE(frame->GetSize().x, sizes.window.x);

  // Off again: the buttons come back, the font stays.
  mainPrefs->ChangePref(TEXTPANEL_BASIC_FONT, ownFont);
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "0");
  EXPECT_TRUE(zoomIn->isEnabled());
  EXPECT_TRUE(zoomOut->isEnabled());
  EXPECT_EQ(mainPrefs->GetPref(TEXTPANEL_BASIC_FONT), ownFont);
  EXPECT_FALSE(MainFrame::textPanel->isStaticWidthMode());
  EXPECT_FALSE(MainFrame::memoCtrl->isStaticWidthMode());
  EXPECT_EQ(frame->GetMinSize(), wxSize(1024, 720));

  // A removed setting, or one that is no number, reads as off.
  for (const char* value : {"1", "x"}) {
    mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "1");
    ASSERT_FALSE(zoomIn->isEnabled());
    if (wxString(value) == "1")
      mainPrefs->Remove(STATIC_PAGE_WIDTH);
    else
      mainPrefs->ChangePref(STATIC_PAGE_WIDTH, value);
    EXPECT_TRUE(zoomIn->isEnabled()) << value;
    EXPECT_FALSE(MainFrame::textPanel->isStaticWidthMode()) << value;
    EXPECT_EQ(frame->GetMinSize(), wxSize(1024, 720)) << value;
  }
}

TEST_F(ViewModes, AWindowStartedWithStaticPageWidthGivesTheEmptyEditorsTheMonoFont) {
  mainPrefs->ChangePref(TEXTZOOMLEVEL, 0);
  mainPrefs->ChangePref(TEXTPANEL_BASIC_FONT, "Serif:15:0:0:0");
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "1");
  build(wxSize(1100, 800));
  show();
  EXPECT_EQ(mainPrefs->GetPref(TEXTPANEL_BASIC_FONT), fontToText(Fonts::STANDARD_MONO_FONT));
  for (ZtRichTextCtrl* editor : {static_cast<ZtRichTextCtrl*>(MainFrame::textPanel),
                                 MainFrame::memoCtrl}) {
    const wxRichTextAttr& basic = editor->GetBuffer().GetBasicStyle();
    EXPECT_EQ(basic.GetFontFaceName(), Fonts::STANDARD_MONO_FONT.GetFaceName());
    EXPECT_EQ(basic.GetFontSize(),
              Fonts::STANDARD_MONO_FONT.GetPointSize() + editor->getFontSizeOffset());
  }
}

TEST_F(ViewModes, TheTextZoomSurvivesRestartsWithTheStaticPageWidthOnOrOff) {
  const wxFileName file(wxString(zt::test::scratchDir("zoom-restart").string()), "prefs.pref");
  // The settings as the program keeps them between runs: read at the start, written at
  // the end.
  auto loadStore = [&] {
    delete mainPrefs;
    mainPrefs = new PreferenceManager(file);
    DefaultSettings::initSimplePrefs();
    mainPrefs->Load();
  };
  auto closeAndSave = [&] {
    frame->Close();
    ASSERT_TRUE(waitUntil([&] { return !frame; }));
    mainPrefs->Save();
  };
  constexpr int ZOOMED_OFFSET = 12;  // step 3 of the zoom table
  for (const char* staticWidth : {"0", "1"}) {
    wxRemoveFile(file.GetFullPath());
    loadStore();
    mainPrefs->ChangePref(LANGUAGE, "en");
    mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "0");
    build();
    show();
    for (int i = 0; i < 3; ++i) MainFrame::textPanel->increaseZoom();
    ASSERT_EQ(mainPrefs->GetPref(TEXTZOOMLEVEL), "3");
    mainPrefs->ChangePref(STATIC_PAGE_WIDTH, staticWidth);
    closeAndSave();

    // Two more runs: each starts at the zoom of the one before and leaves it stored.
    for (int run = 0; run < 2; ++run) {
      loadStore();
      build();
      show();
      EXPECT_EQ(mainPrefs->GetPref(TEXTZOOMLEVEL), "3") << staticWidth << " run " << run;
      if (wxString(staticWidth) == "0") {
        EXPECT_EQ(MainFrame::textPanel->getFontSizeOffset(), ZOOMED_OFFSET) << run;
      }
      closeAndSave();
    }
    // With the page width switched off, the text shows the stored zoom again.
    loadStore();
    build();
    show();
    mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "0");
    EXPECT_EQ(MainFrame::textPanel->getFontSizeOffset(), ZOOMED_OFFSET) << staticWidth;
    EXPECT_EQ(mainPrefs->GetPref(TEXTZOOMLEVEL), "3") << staticWidth;
    closeAndSave();
  }
}

TEST_F(ViewModes, TheSideBarButtonFollowsTheBarWhoeverHidesIt) {
  mainPrefs->ChangePref(SHOW_BAR_LEFT, true);
  build();
  show();
  HidingBar* bar = frame->getSideBar();
  BitmapButton* toggle = frame->getToolButton(MainFrame::SIDE_BAR_BUTTON_ID);
  ASSERT_TRUE(bar->IsShown());
  ASSERT_TRUE(toggle->isSelected());
  // The bar's own close button.
  wxCommandEvent close(wxEVT_BUTTON, HidingBar::CLOSE_BUTTON_ID);
  bar->onCloseBut(close);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(toggle->GetToolTipText(), "Show options menu");
  // The preferences hotkey shows it.
  wxKeyEvent prefsKey = key(wxEVT_KEY_DOWN, MainFrame::textPanel, 'P', false, true);
  ASSERT_TRUE(KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref("PREFERENCES_KEY"), prefsKey))
      << hotKeyPrefs->GetPref("PREFERENCES_KEY");
  EXPECT_FALSE(frame->handleEvent(prefsKey));
  EXPECT_TRUE(bar->IsShown());
  EXPECT_TRUE(toggle->isSelected());
  EXPECT_EQ(toggle->GetToolTipText(), "Hide options menu");
  // The hotkey put the focus into the bar; hidden with it there, the bar hands it to the
  // editor (else no key reached the program until a click).
  ASSERT_TRUE(waitUntil([&] { return GuiUtils::isChildOf(bar, wxWindow::FindFocus()); }));
  // Anybody else hiding it.
  bar->Show(false);
  EXPECT_FALSE(toggle->isSelected());
  EXPECT_EQ(toggle->GetToolTipText(), "Show options menu");
  EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == MainFrame::textPanel; }));
}

TEST_F(ViewModes, ARebindingReachesTheTooltipsAtOnce) {
  build();
  BitmapButton* search = frame->getToolButton(MainFrame::SEARCH_BUTTON_ID);
  const wxString before = search->GetToolTipText();
  hotKeyPrefs->ChangePref("SEARCH_KEY", "CTRL+71");
  const wxString after = search->GetToolTipText();
  EXPECT_NE(after, before);
  EXPECT_EQ(after, KeyUtils::addHotkeyLabel(languagePrefs->GetPref("TOOLTIP_SEARCH"), "SEARCH_KEY"));
  EXPECT_TRUE(after.EndsWith("G)")) << after;

  // A relabelled zoom key: the zoom button's tooltip is built anew.
  BitmapButton* zoomIn = frame->getToolButton(MainFrame::TEXT_ZOOM_IN_ID);
  hotKeyPrefs->ChangePref("TEXTZOOM_PLUS_KEY", "CTRL+75");
  EXPECT_TRUE(zoomIn->GetToolTipText().EndsWith("K)")) << zoomIn->GetToolTipText();
}

TEST_F(ViewModes, AnOffsetChangeRewritesTheTitleAndTheStripsLabels) {
  build();
  EXPECT_EQ(frame->GetTitle(), "00:00:00-0 / 00:00:00-0 -  Zettora v7.0.6");
  mainPrefs->ChangePref(OFFSET_TIME, "10000");
  mainPrefs->ChangePref(OFFSET, "1");
  EXPECT_EQ(frame->GetTitle(), "00:00:10-0 / 00:00:10-0 -  Zettora v7.0.6");
  EXPECT_EQ(MainFrame::mediaSliderPanel->getEndTimeLabel()->GetLabel(), "0:00:10-0");
  mainPrefs->ChangePref(OFFSET_TIME, "3723000");
  EXPECT_EQ(frame->GetTitle(), "01:02:03-0 / 01:02:03-0 -  Zettora v7.0.6");
  mainPrefs->Remove(OFFSET);
  EXPECT_EQ(frame->GetTitle(), "00:00:00-0 / 00:00:00-0 -  Zettora v7.0.6");
}

TEST_F(ViewModes, ALongTextKeepsItsTopLineAcrossModeChanges) {
  // GTK scrolls a reparented editor back to the top, and the toolkit's delayed layout of a
  // long text then shows the place it saw at the resize.
  build(wxSize(1100, 800));
  show();
  MainFrame::textPanel->SetValue(longText());
  ASSERT_TRUE(waitUntil([] { return !MainFrame::textPanel->GetFullLayoutRequired(); }));
  const int top = scrollToParagraph(200);
  ASSERT_GT(top, 0);
  for (int presses : {1, 2}) {
    pressViewModeKey();
    ASSERT_TRUE(waitUntil([&] { return fullScreenShown(); })) << presses;
    zt::test::pumpEvents(400);
    EXPECT_TRUE(waitUntil([&] {
      return !MainFrame::textPanel->GetFullLayoutRequired() && topLine() == top;
    })) << presses << ": " << topLine();
  }
}

TEST_F(ViewModes, ALongTextKeepsItsTopLineAcrossModeChangesWithStaticPageWidth) {
  build(wxSize(1100, 800));
  show();
  MainFrame::textPanel->SetValue(longText());
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "1");
  // A text this long is laid out in full only after a pause.
  ASSERT_TRUE(waitUntil([] { return !MainFrame::textPanel->GetFullLayoutRequired(); }));
  const int top = scrollToParagraph(200);
  ASSERT_GT(top, 0);
  // Into the distraction-free layout, which draws the page at another zoom, so the lines
  // move; the top line comes back once the window manager has resized the window.
  const int zoomBefore = MainFrame::textPanel->getFontSizeOffset();
  pressViewModeKey();
  ASSERT_TRUE(waitUntil([&] { return fullScreenShown(); }));
  zt::test::pumpEvents(400);
  EXPECT_TRUE(waitUntil([&] { return topLine() == top; })) << topLine();
  EXPECT_NE(MainFrame::textPanel->getFontSizeOffset(), zoomBefore);
}

// Keys typed while the fixed page width switches on for a long text, the window growing
// to its new minimum, go into the text after it, in order.
TEST_F(ViewModes, KeysTypedWhileTheStaticPageWidthSwitchesGoInAfterIt) {
  build(wxSize(700, 600));
  show();
  TextPanel* panel = MainFrame::textPanel;
  panel->SetValue(longText());
  ASSERT_TRUE(waitUntil([&] { return !panel->GetFullLayoutRequired(); }));
  panel->SetFocus();
  panel->SetCaretPosition(-1);
  const wxString text = panel->GetValue();
  const wxSize before = frame->GetSize();
  zt::test::queueTypedChars(panel, "xyz");
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "1");
  EXPECT_EQ(panel->GetValue(), text) << "a key went in while the page width switched";
  EXPECT_GT(frame->GetMinSize().x, before.x) << "the case needs a window that grows";
  EXPECT_TRUE(waitUntil([&] { return frame->GetSize().x >= frame->GetMinSize().x; }));
  ASSERT_TRUE(waitUntil([&] { return panel->GetValue().length() == text.length() + 3; }));
  EXPECT_EQ(panel->GetValue(), "xyz" + text);
}

TEST_F(ViewModes, ADestroyedWindowHearsNoMoreOfItsSettings) {
  build();
  frame->Destroy();
  zt::test::pumpEvents(50);
  ASSERT_FALSE(frame);
  // Each of these reached the window while it lived.
  hotKeyPrefs->ChangePref("SEARCH_KEY", "CTRL+71");
  mainPrefs->ChangePref(OFFSET, "1");
  mainPrefs->ChangePref(OFFSET_TIME, "5000");
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, "1");
  mainPrefs->ChangePref(AUTOSAVE_TIME, "3");
  // A new window follows them as the first did.
  build();
  hotKeyPrefs->ChangePref("SEARCH_KEY", "CTRL+72");
  EXPECT_TRUE(frame->getToolButton(MainFrame::SEARCH_BUTTON_ID)->GetToolTipText().EndsWith("H)"));
}
