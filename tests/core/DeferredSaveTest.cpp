// A settings file kept written by the toolkit's real timer: a burst of changes is one
// write, a write at the end takes what waits, and a failing write is shown to the user
// once per streak, with the file and the reason.
#include "core/DeferredSave.h"
#include "core/InputLock.h"
#include "core/UserQuestions.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

namespace {

class RecordingQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString&) override { return MESSAGE_ID_NO; }
  int notify(wxWindow*, const wxString& text) override {
    notices.push_back(text);
    return MESSAGE_ID_OK;
  }
  std::vector<wxString> notices;
};

class DeferredSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { UserQuestions::install(&questions); }
  void TearDown() override {
    UserQuestions::install(nullptr);
    if (frame) {
      wxTheApp->SetTopWindow(nullptr);
      frame->Destroy();
    }
  }
  // The notices need a main window on screen to open over.
  void showMainWindow() {
    frame = new wxFrame(nullptr, wxID_ANY, "main");
    wxTheApp->SetTopWindow(frame);
    frame->Show();
  }

  // Counts the writes; fails with the given reason while `failure` is set.
  DeferredSave::Write counted() {
    return [this](wxString& error) {
      ++writes;
      if (failure.empty()) return true;
      error = failure;
      return false;
    };
  }

  RecordingQuestions questions;
  wxFrame* frame = nullptr;
  int writes = 0;
  wxString failure;
};

TEST_F(DeferredSaveTest, ABurstOfChangesIsOneWrite) {
  DeferredSave save("/home/user/.Zettora/prefs.pref", counted());
  for (int i = 0; i < 20; ++i) save.noteChange();
  EXPECT_TRUE(save.pending());
  ASSERT_TRUE(zt::test::waitUntil([&] { return writes > 0; }));
  EXPECT_FALSE(save.pending());
  zt::test::letTimersRun(SaveCoalescing::LIMIT_MS);
  EXPECT_EQ(writes, 1);
  EXPECT_TRUE(questions.notices.empty());
}

TEST_F(DeferredSaveTest, AWriteAtTheEndTakesWhatWaitsAndTheTimerHasNothingLeft) {
  DeferredSave save("/home/user/.Zettora/hotkeys.pref", counted());
  save.noteChange();
  EXPECT_TRUE(save.writeNow());
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(save.pending());
  zt::test::letTimersRun(SaveCoalescing::LIMIT_MS);
  EXPECT_EQ(writes, 1);

  // Also unchanged, the end writes: the exit has always written the files.
  EXPECT_TRUE(save.writeNow());
  EXPECT_EQ(writes, 2);
}

TEST_F(DeferredSaveTest, AFailingWriteIsShownOnceWithTheFileAndTheReason) {
  failure = "cannot put the new content in place (No space left on device)";
  showMainWindow();
  DeferredSave save("/home/user/.Zettora/prefs.pref", counted());
  save.noteChange();
  ASSERT_TRUE(zt::test::waitUntil([&] { return !questions.notices.empty(); }));
  EXPECT_EQ(writes, 1);
  const wxString notice = questions.notices[0];
  EXPECT_NE(notice.Find(failure), wxNOT_FOUND) << notice;
  EXPECT_NE(notice.Find("/home/user/.Zettora/prefs.pref"), wxNOT_FOUND) << notice;
  EXPECT_TRUE(save.pending()) << "kept for the retry";

  // More changes during the streak are not told again, and a failure at the end is not
  // shown at all.
  save.noteChange();
  zt::test::letTimersRun(SaveCoalescing::LIMIT_MS);
  EXPECT_FALSE(save.writeNow());
  zt::test::pumpEvents(50);
  EXPECT_EQ(questions.notices.size(), 1u);
}

TEST_F(DeferredSaveTest, TheNoticeWaitsForTheMainWindowAndForAnOpenDialogToClose) {
  failure = "No space left on device";
  DeferredSave save("/home/user/.Zettora/prefs.pref", counted());
  save.noteChange();
  ASSERT_TRUE(zt::test::waitUntil([&] { return writes > 0; }));
  zt::test::letTimersRun(SaveCoalescing::LIMIT_MS);
  EXPECT_TRUE(questions.notices.empty()) << "no window to show it over yet";

  auto dialog = std::make_unique<InputLock>(nullptr);  // a start-up notice, say
  showMainWindow();
  zt::test::letTimersRun(SaveCoalescing::LIMIT_MS);
  EXPECT_TRUE(questions.notices.empty()) << "shown beneath the open dialog";

  dialog.reset();
  ASSERT_TRUE(zt::test::waitUntil([&] { return !questions.notices.empty(); }));
  EXPECT_EQ(questions.notices.size(), 1u);
}

TEST(DeferredSaveNotice, NamesTheFileAndTheReasonInTheTextOfItsKey) {
  const wxString notice = DeferredSave::failureNotice("/a/prefs.pref", "disk full");
  EXPECT_NE(notice.Find("(disk full)"), wxNOT_FOUND) << notice;
  EXPECT_TRUE(notice.EndsWith("\n/a/prefs.pref")) << notice;
}

}  // namespace
