/*
 * Checks how start-up fills the user's presets folder from the installed one. Each test builds its
 * own pair of folders, sets the preferences that matter and runs ZtApp::prepareUserPresets; the
 * PRESETS_COPIED preference then decides whether a later run copies again.
 */
#include "core/PreferenceManager.h"
#include "app/ZtApp.h"

#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
struct Folders {
  fs::path preferences = zt::test::scratchDir("prefs") / ".Zettora";
  fs::path installed = zt::test::scratchDir("install") / "presets";
  Folders() {
    fs::create_directories(preferences);
    fs::create_directories(installed);
    zt::test::writeFileBytes(installed / "Zuzavedev.zSubstitutions", "[]");
  }
  void prepare(PreferenceManager& prefs) {
    ZtApp::prepareUserPresets(prefs, wxFileName::DirName(preferences.string()),
                              wxFileName::DirName(installed.string()));
  }
};
}  // namespace

TEST(UserPresets, AFreshStoreGetsTheInstalledPresetsOnce) {
  Folders folders;
  PreferenceManager prefs{wxFileName()};
  // A fixed umask makes the mode check below repeatable: 0711 passes through 022 unchanged,
  // whereas a folder made with the usual 0777 would show 0755.
  umask(022);
  folders.prepare(prefs);

  fs::path copy = folders.preferences / "presets" / "Zuzavedev.zSubstitutions";
  EXPECT_EQ(zt::test::readFileBytes(copy), "[]");
  EXPECT_EQ(prefs.GetPref("PRESETS_COPIED"), "1");
  EXPECT_EQ(prefs.GetPref("LAST_PATH_AUTOTEXT"), (folders.preferences / "presets").string());
  struct stat st {};
  ASSERT_EQ(stat((folders.preferences / "presets").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0711u);

  // Deleted by the user: not copied again for this store.
  fs::remove(copy);
  // The same preferences object is used again, so the flag from the first run is what holds the
  // copy back.
  folders.prepare(prefs);
  EXPECT_FALSE(fs::exists(copy));
}

TEST(UserPresets, AStoreThatSaysCopiedGetsNoCopyAndKeepsItsAutotextPath) {
  Folders folders;
  PreferenceManager prefs{wxFileName()};
  prefs.ChangePref("PRESETS_COPIED", "1");
  prefs.ChangePref("LAST_PATH_AUTOTEXT", "/home/someone/texts");
  folders.prepare(prefs);
  // The flag stops only the copying; the folder itself is still created.
  EXPECT_TRUE(fs::is_empty(folders.preferences / "presets"));
  EXPECT_EQ(prefs.GetPref("LAST_PATH_AUTOTEXT"), "/home/someone/texts");
}

TEST(UserPresets, WithoutInstalledPresetsTheFlagIsStillSet) {
  Folders folders;
  fs::remove_all(folders.installed);
  PreferenceManager prefs{wxFileName()};
  folders.prepare(prefs);
  EXPECT_EQ(prefs.GetPref("PRESETS_COPIED"), "1");
  EXPECT_TRUE(fs::is_directory(folders.preferences / "presets"));
}

TEST(UserPresets, AFolderThatCannotBeCreatedIsLoggedAndStartUpGoesOn) {
  Folders folders;
  // A plain file of that name makes creating the folder fail without relying on permissions, which
  // would not stop root.
  zt::test::writeFileBytes(folders.preferences / "presets", "a file in the way");
  PreferenceManager prefs{wxFileName()};
  zt::test::LogCapture log;
  folders.prepare(prefs);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Couldn't create presets folder in user directory: " +
                              (folders.preferences / "presets").string() + "/");
  // The flag is set even though nothing could be copied.
  EXPECT_EQ(prefs.GetPref("PRESETS_COPIED"), "1");
}
