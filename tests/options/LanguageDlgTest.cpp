// The first-start language dialog, run modally as at start-up: before any other window
// exists, answered with real key presses and clicks. Built twice: without a window manager
// and, with ZT_TEST_WINDOW_MANAGER, under openbox, since it must take the keyboard focus
// either way.
#include "options/LanguageDlg.h"

#include "../dialogs/DialogTestSupport.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/uiaction.h>

#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"
#include "core/InputLock.h"

using namespace zt::test;

namespace {

// Display order, with the fixed button ids.
struct Row {
  const char* code;
  const char* label;
  int id;
};
const Row ROWS[] = {
    {"de", "Deutsch", 214},
    {"en", "English", 215},
    {"es", "Espa\xC3\xB1ol", 218},
    {"fr", "Fran\xC3\xA7" "ais", 217},
    {"it", "Italiano", 223},
    {"nl", "Nederlands", 222},
    {"pl", "Polski", 219},
    {"pt", "Portugu\xC3\xAAs", 220},
    {"ru", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", 224},
    {"fa", "\xD9\x81\xD8\xA7\xD8\xB1\xD8\xB3\xDB\x8C", 216},
    {"bo", "\xE0\xBD\x96\xE0\xBD\xBC\xE0\xBD\x91\xE0\xBC\x8B\xE0\xBD\xA6\xE0\xBE\x90\xE0\xBD\x91",
     221},
};

class LanguageDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef ZT_TEST_WINDOW_MANAGER
    ASSERT_TRUE(startWindowManager());
#endif
  }

  void SetUp() override {
    // Away from where the dialog opens: without a window manager the keyboard would
    // otherwise follow the pointer into it.
    movePointer(wxPoint(3, 3));
    dialog = new LanguageDlg();
  }
  void TearDown() override {
    dialog->Destroy();
    pumpEvents(30);
  }

  static void movePointer(const wxPoint& to) {
    wxUIActionSimulator().MouseMove(to);
    waitUntil([&] { return wxGetMousePosition() == to; });
    pumpEvents(20);
  }

  ZtButton* button(const char* code) const {
    for (const Row& row : ROWS)
      if (wxString(code) == row.code) return dynamic_cast<ZtButton*>(dialog->FindWindow(row.id));
    return nullptr;
  }

  // Inside the modal loop: on screen, active, with the keyboard in one of its buttons.
  void settle() {
    waitShown(dialog);
    EXPECT_TRUE(waitUntil([&] { return dialog->IsActive(); }))
        << "the dialog never got the keyboard focus";
    EXPECT_TRUE(waitUntil([&] { return wxWindow::FindFocus() == button("de"); }));
    pumpEvents(30);
  }

  DialogEnvironment environment;
  LanguageDlg* dialog = nullptr;
};

// The two builds report under their own names.
#ifdef ZT_TEST_WINDOW_MANAGER
#define LANGUAGE_DLG LanguageDlgUnderWindowManager
#else
#define LANGUAGE_DLG LanguageDlgWithoutWindowManager
#endif
using LANGUAGE_DLG = LanguageDlgTest;

TEST_F(LANGUAGE_DLG, TakesTheFocusOnDeutschAndEnterChoosesGerman) {
  ASSERT_EQ(wxTopLevelWindows.GetCount(), 1u) << "no other window may help it to the focus";
  EXPECT_FALSE(dialog->IsShown());
  wxColour border;
  bool locked = false;
  runModal(dialog, [&] {
    settle();
    border = button("de")->currentBorderColour();
    locked = InputLock::isLocked() && InputLock::getException() == dialog;
    pressKey(WXK_RETURN);
  });
  EXPECT_EQ(border, wxColour(247, 107, 50));
  EXPECT_TRUE(locked);
  EXPECT_EQ(dialog->getSelection(), "de");
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(InputLock::isLocked());
}

// Escape, a close request, a click outside and the pointer wandering off all leave it
// waiting; only a language button ends it.
TEST_F(LANGUAGE_DLG, OnlyALanguageButtonEndsIt) {
  bool stillWaiting = false;
  wxString selectionMeanwhile = "?";
  const int result = runModal(dialog, [&] {
    settle();
    pressKey(WXK_ESCAPE);
    EXPECT_TRUE(dialog->Close());
    pumpEvents(50);
    movePointer(wxPoint(5, 1000));
    wxUIActionSimulator().MouseClick();
    pumpEvents(50);
    stillWaiting = dialog->IsShown() && dialog->isModal();
    selectionMeanwhile = dialog->getSelection();
    clickOn(button("es"));
  });
  EXPECT_TRUE(stillWaiting);
  EXPECT_EQ(selectionMeanwhile, "");
  EXPECT_EQ(dialog->getSelection(), "es");
  EXPECT_EQ(result, -1);  // the dialog sets no result; the caller reads the selection
}

// The keys move along the buttons in display order, both ways round.
TEST_F(LANGUAGE_DLG, KeysStepThroughTheButtonsCyclically) {
  struct Step {
    int key;
    int modifiers;
    const char* focused;
  };
  const Step steps[] = {{WXK_TAB, wxMOD_SHIFT, "bo"}, {WXK_TAB, 0, "de"}, {WXK_DOWN, 0, "en"},
                        {WXK_RIGHT, 0, "es"},        {WXK_UP, 0, "en"},  {WXK_LEFT, 0, "de"},
                        {WXK_UP, 0, "bo"}};
  std::vector<wxString> seen;
  runModal(dialog, [&] {
    settle();
    for (const Step& step : steps) {
      pressKey(step.key, step.modifiers);
      waitUntil([&] { return wxWindow::FindFocus() == button(step.focused); });
      wxWindow* focus = wxWindow::FindFocus();
      seen.push_back(focus ? wxString::Format("%d", focus->GetId()) : wxString("none"));
    }
    pressKey(WXK_SPACE);
  });
  for (size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(seen[i], wxString::Format("%d", button(steps[i].focused)->GetId())) << i;
  EXPECT_EQ(dialog->getSelection(), "bo");
}

TEST_F(LANGUAGE_DLG, HidingItFromOutsideEndsItWithoutAChoice) {
  runModal(dialog, [&] {
    settle();
    dialog->Hide();
  });
  EXPECT_EQ(dialog->getSelection(), "");
}

TEST_F(LANGUAGE_DLG, LayoutHasTheMarkOnTheLeftAndOneButtonPerLanguageOnTheRight) {
  dialog->Show(true);
  waitShown(dialog);
  const wxRect placed = waitPlaced(dialog);
  ASSERT_FALSE(placed.IsEmpty()) << "never placed on the screen";
  EXPECT_EQ(placed.GetSize(), wxSize(440, 462));
  const wxRect screen = wxDisplay(0u).GetGeometry();
  const wxPoint centre = placed.GetPosition() + wxPoint(220, 231);
  const wxPoint screenCentre(screen.x + screen.width / 2, screen.y + screen.height / 2);
  EXPECT_LE(std::abs(centre.x - screenCentre.x), 1);
  EXPECT_LE(std::abs(centre.y - screenCentre.y), 1);

  EXPECT_EQ(dialog->getPrompt()->getLabel(),
            wxString::FromUTF8("Please choose your language:\nBitte w\xC3\xA4hlen Sie ihre Sprache:"));
  EXPECT_EQ(dialog->getPrompt()->GetForegroundColour(), wxColour(29, 29, 29));
  const wxRect prompt = dialog->getPrompt()->GetRect();
  EXPECT_EQ(prompt.x, 146);
  EXPECT_EQ(prompt.y, 23);

  int previousBottom = prompt.GetBottom() + 1 + 13;
  for (const Row& row : ROWS) {
    ZtButton* b = button(row.code);
    ASSERT_NE(b, nullptr) << row.code;
    EXPECT_EQ(b->getLabel(), wxString::FromUTF8(row.label)) << row.code;
    const wxRect r = b->GetRect();
    EXPECT_EQ(r.x, 146) << row.code;
    EXPECT_EQ(r.width, 440 - 146 - 23) << row.code;
    EXPECT_EQ(r.height, 24) << row.code;
    EXPECT_EQ(r.y, previousBottom + 10) << row.code;
    previousBottom = r.GetBottom() + 1;
  }
  EXPECT_EQ(dialog->getTabOrder()->getWindows().size(), std::size(ROWS));
  EXPECT_EQ(dialog->getTabOrder()->getWindows().front(), button("de"));

  // The mark, centred over the left column at (20, 20), masked outside its disc.
  wxBitmap painted(440, 462, 24);
  {
    wxMemoryDC dc(painted);
    dialog->drawBG(dc);
  }
  const wxImage image = painted.ConvertToImage();
  auto pixel = [&](int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  const wxColour background(234, 230, 233);
  EXPECT_EQ(pixel(20, 20), background);       // corner of the mark: masked
  EXPECT_EQ(pixel(119, 119), background);
  EXPECT_EQ(pixel(70, 24), wxColour(247, 107, 50));  // top of the disc
  EXPECT_EQ(pixel(70, 70), *wxWHITE);                // the wave across its middle
  EXPECT_EQ(pixel(300, 450), background);            // no border is drawn
  EXPECT_EQ(pixel(438, 5), background);
}

}  // namespace
