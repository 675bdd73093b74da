// The main window's layout in full screen with the normal layout, as the user reaches it
// with the view-mode hotkey on the test display with a window manager: the tool bar row
// keeps the font box at its own width with the search and zoom buttons at the row's right
// end, and the trailing autotext row shows its hints whole in the normal window and in
// full screen.
#include "MainFrameFixture.h"

#include "controls/BitmapButton.h"
#include "controls/ZtTextCtrl.h"
#include "dialogs/DropDownCtrl.h"
#include "editor/AutoTextCtrl.h"
#include "editor/TextCtrls.h"
#include "media/MediaSliderPanel.h"
#include "input/KeyUtils.h"
#include "mainwindow/ViewModeCycle.h"
#include "support/PrivateDisplay.h"

#include <gtk/gtk.h>
#include <map>
#include <string>
#include <wx/display.h>

namespace {

using zt::test::key;

class FullScreenLayout : public zt::test::MainFrameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(zt::test::startWindowManager()); }

  void buildShown() {
    build(wxSize(1100, 800));
    show();
    ASSERT_FALSE(zt::test::waitPlaced(frame).IsEmpty());
  }
  // Two presses of the view-mode hotkey: full screen without distractions, then full
  // screen with the normal layout.
  void enterFullScreenWithNormalLayout() {
    for (int press = 0; press < 2; ++press) {
      wxKeyEvent f11 = key(wxEVT_KEY_DOWN, MainFrame::textPanel, WXK_F11);
      ASSERT_TRUE(KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref("FULLSCREEN_KEY"), f11));
      frame->onKeyDown(f11);
    }
    ASSERT_EQ(MainFrame::curViewMode, ViewModeCycle::FULL_SCREEN_NORMAL);
    const wxSize screen = wxDisplay(static_cast<wxWindow*>(frame)).GetGeometry().GetSize();
    ASSERT_TRUE(zt::test::waitUntil([&] { return frame->GetSize() == screen; }, 15000))
        << frame->GetSize().x << " x " << frame->GetSize().y;
    zt::test::pumpEvents(300);
  }

  // The tool bar's font box; the option pages in the side bar have font boxes of their own.
  DropDownCtrl* fontBox() const {
    for (wxWindow* child : frame->getLeftPanel()->GetChildren())
      if (child->GetId() == FORMAT_FACE_ID) return dynamic_cast<DropDownCtrl*>(child);
    return nullptr;
  }
  // The right end of the tool bar row is the right end of the editor column, which the
  // media strip fills.
  int rowRight() const { return MainFrame::mediaSliderPanel->GetScreenRect().GetRight(); }
  // The search and zoom buttons: where each starts, counted from the right end of the
  // row, and its size.
  std::map<std::string, std::string> rightEndButtons() const {
    std::map<std::string, std::string> buttons;
    const std::pair<const char*, int> ids[] = {{"search", MainFrame::SEARCH_BUTTON_ID},
                                               {"zoom in", MainFrame::TEXT_ZOOM_IN_ID},
                                               {"zoom out", MainFrame::TEXT_ZOOM_OUT_ID}};
    for (const auto& [name, id] : ids) {
      const wxRect r = frame->getToolButton(id)->GetScreenRect();
      buttons[name] = wxString::Format("%d px before the end, %d x %d", rowRight() - r.x,
                                       r.width, r.height).ToStdString();
    }
    return buttons;
  }

  static DummyAutoTextCtrl* findNewRow(wxWindow* window) {
    if (auto* row = dynamic_cast<DummyAutoTextCtrl*>(window)) return row;
    for (wxWindow* child : window->GetChildren())
      if (DummyAutoTextCtrl* row = findNewRow(child)) return row;
    return nullptr;
  }
  // Where the native field draws its text, in pixels.
  static int textAreaWidth(ZtTextCtrl* field) {
    GdkRectangle area{};
    gtk_entry_get_text_area(GTK_ENTRY(field->getTextField()->GetHandle()), &area);
    return area.width;
  }
  // The hint shows and is drawn whole: its full text in the font the field has now fits
  // where the field draws text.
  static void expectWholeHint(ZtTextCtrl* field, const wxString& hint, const char* layout) {
    SCOPED_TRACE(std::string(layout) + ", hint \"" + hint.ToStdString() + "\"");
    ASSERT_TRUE(zt::test::waitUntil([&] { return field->isHintShown(); }));
    wxTextCtrl* native = field->getTextField();
    EXPECT_EQ(native->GetValue(), hint);
    int width = 0, height = 0;
    const wxFont font = native->GetFont();
    native->GetTextExtent(hint, &width, &height, nullptr, nullptr, &font);
    const int area = textAreaWidth(field);
    EXPECT_GT(area, 0);
    EXPECT_LE(width, area) << "the hint is " << width << " px wide in " << font.GetPointSize()
                           << " pt, the field shows " << area << " px";
  }
  void expectWholeHints(const char* layout) {
    DummyAutoTextCtrl* row = findNewRow(frame);
    ASSERT_NE(row, nullptr);
    expectWholeHint(row->getMnemonicField(), "Abbreviation", layout);
    expectWholeHint(row->getTextField(), "New text element", layout);
  }
};

}  // namespace

TEST_F(FullScreenLayout, TheFontBoxKeepsItsWidthAndTheSearchAndZoomButtonsStayAtTheRowsEnd) {
  buildShown();
  DropDownCtrl* box = fontBox();
  ASSERT_NE(box, nullptr);
  const int normalWidth = box->GetSize().x;
  EXPECT_EQ(normalWidth, box->GetMinSize().x);
  const std::map<std::string, std::string> normalButtons = rightEndButtons();
  const int normalRowWidth = rowRight() - frame->getLeftPanel()->GetScreenRect().GetLeft();

  enterFullScreenWithNormalLayout();
  const int fullRowWidth = rowRight() - frame->getLeftPanel()->GetScreenRect().GetLeft();
  ASSERT_GT(fullRowWidth, normalRowWidth + 100) << "full screen gives the row more room";
  EXPECT_EQ(box->GetSize().x, normalWidth) << "the font box stretches across the row";
  for (const auto& [name, place] : rightEndButtons())
    EXPECT_EQ(place, normalButtons.at(name)) << name;
}

TEST_F(FullScreenLayout, TheNewAutotextRowShowsItsHintsWholeInBothLayouts) {
  buildShown();
  expectWholeHints("normal window");
  enterFullScreenWithNormalLayout();
  expectWholeHints("full screen");
}
