// The backup page on real windows: the box and the interval against "AUTOSAVE" and
// "AUTOSAVE_TIME", the backup folder shown through the launcher, and choosing a new folder
// with its lock file, its mode and the saved preference file.
#include "options/AutosaveOptPanel.h"

#include "ModalAnswers.h"
#include "OptionsTestSupport.h"
#include "support/GuiTestHelpers.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtNumberCtrl.h"
#include "controls/ZtSpinner.h"
#include "core/AppGlobals.h"
#include "core/CrashGuard.h"
#include "core/PreferenceManager.h"
#include "dialogs/FileChooser.h"

namespace fs = std::filesystem;
using namespace zt::test;

namespace {

// Counts the notifications of the keys it watches.
class Counter : public PreferenceObserver {
 public:
  // One observer is registered under several keys, so a single count covers all of them; `heard`
  // keeps the key of each notification in order of arrival.
  explicit Counter(std::initializer_list<const char*> keys) {
    for (const char* key : keys) mainPrefs->registerObserver(this, key);
  }
  // Deregisters from whatever store `mainPrefs` points to at that moment, so a Counter has to end
  // before a test swaps or deletes the store it registered with.
  ~Counter() { mainPrefs->deregisterObserver(this); }
  // The event type is ignored: a plain change and a reset both add one entry.
  void onPreferenceEvent(wxString key, PreferenceEventType) override { heard.push_back(key); }
  std::vector<wxString> heard;
};

// Answers the folder question with a fixed path (or a cancel).
class FolderAnswer : public FileChooser {
 public:
  // Installed for its own lifetime. The destructor installs null rather than an earlier chooser,
  // so two of these must not overlap.
  FolderAnswer() { FileChooser::install(this); }
  ~FolderAnswer() override { FileChooser::install(nullptr); }
  Answer chooseToOpen(const Request&) override { return {}; }
  Answer chooseToSave(const Request&) override { return {}; }
  Answer chooseFolder(const Request& request) override {
    asked.push_back(request);
    Answer answer;
    // The path is filled in even for a cancel, so a page that looked at the path without checking
    // `confirmed` would be caught.
    answer.confirmed = !cancel;
    answer.path = path;
    return answer;
  }
  bool cancel = false;
  wxString path;
  std::vector<Request> asked;
};

// Converts with the file name converter, so names outside ASCII match what the file system holds.
wxString fromPath(const fs::path& path) { return wxString(path.c_str(), *wxConvFileName); }

// The mask drops the file type bits and keeps the permission bits with setuid, setgid and sticky.
// A path that cannot be examined gives -1, which equals no real mode.
int modeOf(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Each test gets a fresh page over a scratch backup folder, with the message boxes, launcher and
// folder chooser replaced by recorders. The page is not built in SetUp, so a test can first store
// the values the page should start from.
class AutosaveOptPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainPrefs->Add("AUTOSAVE", true, true);
    mainPrefs->Add("AUTOSAVE_TIME", 5, true);
    mainPrefs->Add("AUTOSAVE_DIR", fromPath(oldFolder), false);
    // The guard is a singleton that outlives the test, so its folder is set here and taken back in
    // TearDown.
    guard->setLockDirectory(oldFolder);
    frame = new wxFrame(nullptr, wxID_ANY, "autosave", wxDefaultPosition, wxSize(400, 300));
    frame->SetBackgroundColour(wxColour(116, 116, 116));
  }
  void TearDown() override {
    // The lock file goes first, while the guard still points at the folder that holds it.
    guard->removeLockFile();
    guard->setLockDirectory(fs::path());
    frame->Destroy();
    // Destroying a top-level window is deferred; pumping events lets it and its page go while the
    // fixture's stores still exist.
    pumpEvents(20);
  }
  AutosaveOptPanel* build() {
    page = new AutosaveOptPanel(frame);
    showAndWait(frame);
    return page;
  }
  // ProcessEvent runs the handler before it returns, so the effects of a click can be checked
  // straight away.
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    page->GetEventHandler()->ProcessEvent(event);
  }

  OptionStores stores;
  ModalAnswers answers;
  RecordingLauncher launcher;
  FolderAnswer chooser;
  CrashGuard* guard = CrashGuard::getInstance();
  fs::path oldFolder = scratchDir("backups");
  wxFrame* frame = nullptr;
  AutosaveOptPanel* page = nullptr;
};

TEST_F(AutosaveOptPanelTest, UntickingStoresZeroAndDisablesTheIntervalOnly) {
  build();
  EXPECT_TRUE(page->getCheckBox()->isChecked());
  EXPECT_EQ(page->getIntervalField()->getTextField()->GetValue(), "05");
  Counter counter{"AUTOSAVE"};

  page->getCheckBox()->getFocusObject()->onPress();
  pumpEvents(30);
  EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE"), "0");
  // One click gives one notification, so the value is not stored twice.
  EXPECT_EQ(counter.heard.size(), 1u);
  EXPECT_FALSE(page->getIntervalField()->IsEnabled());
  EXPECT_FALSE(page->getSpinner()->IsEnabled());
  EXPECT_TRUE(page->getShowFolderButton()->IsEnabled());
  EXPECT_TRUE(page->getChangeFolderButton()->IsEnabled());

  // Switched on elsewhere (a reset): the page follows without storing back.
  mainPrefs->ResetAll();
  EXPECT_TRUE(page->getCheckBox()->isChecked());
  EXPECT_TRUE(page->getIntervalField()->IsEnabled());
  // One entry from the click and one from the reset; a page that stored the value back could add a
  // third.
  EXPECT_EQ(counter.heard.size(), 2u);
}

TEST_F(AutosaveOptPanelTest, TheSpinnerWrapsAtBothEndsAndStoresEachStep) {
  mainPrefs->ChangePref("AUTOSAVE_TIME", "30");
  build();
  Counter counter{"AUTOSAVE_TIME"};
  // The range is 1 to 30: one step up from 30 gives 1, and one step down from 1 gives 30 again.
  // The field pads to two digits while the preference holds the plain number.
  page->getSpinner()->incValue(1);
  pumpEvents(30);
  EXPECT_EQ(page->getIntervalField()->getTextField()->GetValue(), "01");
  EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_TIME"), "1");
  page->getSpinner()->incValue(-1);
  pumpEvents(30);
  EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_TIME"), "30");
  EXPECT_EQ(counter.heard.size(), 2u);

  // Confirming the number already stored tells nobody; a typed 0 is raised to the least.
  wxCommandEvent enter(wxEVT_TEXT_ENTER, AutosaveOptPanel::INTERVAL_ID);
  page->GetEventHandler()->ProcessEvent(enter);
  EXPECT_EQ(counter.heard.size(), 2u);
  // ChangeValue sends no text event, so it is the Enter event below that commits the 0.
  page->getIntervalField()->getTextField()->ChangeValue("0");
  page->GetEventHandler()->ProcessEvent(enter);
  EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_TIME"), "1");
}

// Text that is no whole number, is out of integer range or is below 1 falls back to 5, while 31 is
// cut to 30. A stored 0 thus becomes 5, although a 0 typed into the field becomes 1. " 3" is
// readable, so it shows as "03" and its stored text stays untouched.
TEST_F(AutosaveOptPanelTest, AnIntervalTheSchedulerCannotUseIsShownAndStoredUsable) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* kept;
  };
  const Case cases[] = {
      {"abc", "05", "5"}, {"", "05", "5"},     {"0", "05", "5"},    {"-4", "05", "5"},
      {"7.5", "05", "5"}, {"12abc", "05", "5"}, {"31", "30", "30"}, {"99999999999", "05", "5"},
      {"12", "12", "12"}, {" 3", "03", " 3"},
  };
  for (const Case& c : cases) {
    mainPrefs->ChangePref("AUTOSAVE_TIME", wxString::FromUTF8(c.stored));
    auto* built = new AutosaveOptPanel(frame);
    EXPECT_EQ(built->getIntervalField()->getTextField()->GetValue(), c.shown) << c.stored;
    // Building the page is enough to mend the stored value; no input is needed.
    EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_TIME"), wxString::FromUTF8(c.kept)) << c.stored;
    // A bad value arriving later (an edited file loaded again) is mended the same way.
    mainPrefs->ChangePref("AUTOSAVE_TIME", "20");
    // Going through 20, which is not in the table, makes this a real change even when the mended
    // value equals the stored text, as with "12".
    mainPrefs->ChangePref("AUTOSAVE_TIME", wxString::FromUTF8(c.stored));
    EXPECT_EQ(built->getIntervalField()->getTextField()->GetValue(), c.shown) << c.stored;
    EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_TIME"), wxString::FromUTF8(c.kept)) << c.stored;
    // Removed before the next round, so that no earlier page reacts to the next value.
    built->Destroy();
  }
}

TEST_F(AutosaveOptPanelTest, ANewFolderIsMadePrivateTakesTheRecordAndIsSaved) {
  // A store with its file, so that the save can be seen.
  const fs::path prefsFile = scratchDir("prefs") / "prefs.pref";
  // The fixture's store is kept aside and put back at the end, because TearDown and the fixture's
  // members still run after this test.
  PreferenceManager* memory = mainPrefs;
  mainPrefs = new PreferenceManager(wxFileName(fromPath(prefsFile)));
  mainPrefs->Add("AUTOSAVE", true, true);
  mainPrefs->Add("AUTOSAVE_TIME", 5, true);
  mainPrefs->Add("AUTOSAVE_DIR", fromPath(oldFolder), false);
  ASSERT_TRUE(guard->write(CrashGuard::Entries{{"LAST_SAVE", "/t/a.rtf"}, {"MEDIA_POS", "900"}}));
  // Taken before the move, since the guard's lock file path follows its folder.
  const fs::path oldLock = guard->getLockFile();
  ASSERT_TRUE(fs::exists(oldLock));

  build();
  // Neither the folder nor its parent exists, so two levels have to be created. The space, percent
  // sign, hash and non-ASCII bytes would show up any escaping or formatting of the path.
  const fs::path chosen = scratchDir("target") / "new parent" / wxString::FromUTF8(
      "Sicherung 100% #1 \xD0\xBA\xD0\xBE\xD0\xBF\xD0\xB8\xD1\x8F").utf8_string();
  chooser.path = fromPath(chosen);
  click(AutosaveOptPanel::CHANGE_FOLDER_ID);

  ASSERT_EQ(chooser.asked.size(), 1u);
  EXPECT_EQ(chooser.asked[0].folder, fromPath(oldFolder));
  EXPECT_EQ(chooser.asked[0].message, "Please choose a folder for saving backup files. ");
  EXPECT_TRUE(answers.seen.empty());
  // 0700 leaves access to the owner alone, and the newly made parent must be just as closed.
  EXPECT_EQ(modeOf(chosen), 0700);
  EXPECT_EQ(modeOf(chosen.parent_path()), 0700);
  EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_DIR"), fromPath(chosen));
  // Reads the file itself: the click has to save the preferences, not just change them in memory.
  EXPECT_NE(readFileBytes(prefsFile).find("AUTOSAVE_DIR=" + chosen.string() + "\n"),
            std::string::npos);
  // The record is in the new folder before anything is saved again; the old file is gone.
  EXPECT_EQ(guard->getLockDirectory(), chosen);
  EXPECT_FALSE(fs::exists(oldLock));
  EXPECT_EQ(CrashGuard::readMap(chosen / oldLock.filename()),
            (CrashGuard::Entries{{"LAST_SAVE", "/t/a.rtf"}, {"MEDIA_POS", "900"}}));

  // The backup folder shown is the new one, handed over as the path itself.
  click(AutosaveOptPanel::SHOW_FOLDER_ID);
  EXPECT_EQ(launcher.folders, std::vector<wxString>{fromPath(chosen)});

  // The page goes before the store it was built on is deleted; a child window is destroyed at
  // once, so no event pumping is needed.
  page->Destroy();
  page = nullptr;
  delete mainPrefs;
  mainPrefs = memory;
}

TEST_F(AutosaveOptPanelTest, TheFolderAlreadySetKeepsTheLockFileWhereItIs) {
  ASSERT_TRUE(guard->write("DIRTY_STATE", std::string("DIRTY")));
  build();
  chooser.path = fromPath(oldFolder);
  Counter counter{"AUTOSAVE_DIR"};
  click(AutosaveOptPanel::CHANGE_FOLDER_ID);
  // Choosing the current folder again does not count as a change, and the record below must
  // survive it.
  EXPECT_TRUE(counter.heard.empty());
  EXPECT_EQ(CrashGuard::readMap(guard->getLockFile()),
            (CrashGuard::Entries{{"DIRTY_STATE", "DIRTY"}}));
  EXPECT_TRUE(answers.seen.empty());
}

TEST_F(AutosaveOptPanelTest, AFolderThatCannotBeUsedIsRefusedAndNothingChanges) {
  const fs::path base = scratchDir("refused");
  writeFileBytes(base / "a file", "x");
  ASSERT_TRUE(guard->write("MEDIA_POS", std::string("5")));
  build();
  Counter counter{"AUTOSAVE_DIR"};
  // A regular file, and a path beneath one, can't serve as a folder for any user, so the refusal
  // does not depend on permission bits that root would bypass.
  for (const fs::path& refused : {base / "a file", base / "a file" / "below"}) {
    answers.seen.clear();
    chooser.path = fromPath(refused);
    click(AutosaveOptPanel::CHANGE_FOLDER_ID);
    ASSERT_EQ(answers.seen.size(), 1u) << refused;
    EXPECT_EQ(answers.seen[0].rows.at(0), "Zettora has no write permissions in the chosen folder.");
    // The preference, the guard's folder and the record must all stay as they were, or the backups
    // and the lock file would end up in different places.
    EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_DIR"), fromPath(oldFolder));
    EXPECT_EQ(guard->getLockDirectory(), oldFolder);
    EXPECT_EQ(guard->read("MEDIA_POS"), "5");
  }
  EXPECT_TRUE(counter.heard.empty());

  // A cancelled choice is no error.
  answers.seen.clear();
  // The chooser still holds the last refused path, so acting on it despite the cancel would bring
  // up the message again.
  chooser.cancel = true;
  click(AutosaveOptPanel::CHANGE_FOLDER_ID);
  EXPECT_TRUE(answers.seen.empty());
  EXPECT_EQ(mainPrefs->GetPref("AUTOSAVE_DIR"), fromPath(oldFolder));
}

TEST_F(AutosaveOptPanelTest, ShowingAFolderThatIsNoLongerThereTellsTheUser) {
  build();
  click(AutosaveOptPanel::SHOW_FOLDER_ID);
  EXPECT_EQ(launcher.folders, std::vector<wxString>{fromPath(oldFolder)});
  EXPECT_TRUE(answers.seen.empty());

  launcher.folders.clear();
  // This subfolder is never created. The launcher must not be called for it, and the user sees the
  // same message as for a refused choice.
  mainPrefs->ChangePref("AUTOSAVE_DIR", fromPath(oldFolder / "gone"));
  click(AutosaveOptPanel::SHOW_FOLDER_ID);
  EXPECT_TRUE(launcher.folders.empty());
  ASSERT_EQ(answers.seen.size(), 1u);
  EXPECT_EQ(answers.seen[0].rows.at(0), "Zettora has no write permissions in the chosen folder.");
}

}  // namespace
