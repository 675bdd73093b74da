/*
 * Checks the folders the program derives from the user's home, the application name and the path
 * of its executable. The functions that take a path are tested with fixed examples, and the
 * singleton is then asked about the running test program.
 */
#include "core/EnvironmentInfo.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/app.h>

TEST(EnvironmentInfo, PreferenceDirectoryIsTheHiddenFolderNamedAfterTheApplication) {
  wxString previous = wxTheApp ? wxTheApp->GetAppName() : wxString();
  ASSERT_NE(wxTheApp, nullptr);
  wxTheApp->SetAppName("Zettora");
  wxFileName dir = EnvironmentInfo::getInstance()->getPreferenceDirectory();
  EXPECT_TRUE(dir.IsDir());
  EXPECT_EQ(dir.GetPath(), wxString(zt::test::tempHome()) + "/.Zettora");
  EXPECT_EQ(EnvironmentInfo::getInstance()->getLogFile().GetFullPath(),
            wxString(zt::test::tempHome()) + "/.Zettora/log.txt");
  // The application name is shared by the whole process, so the old one is put back for the tests
  // that follow.
  wxTheApp->SetAppName(previous);
}

TEST(EnvironmentInfo, ExecutableFolderEndsInASeparator) {
  EXPECT_EQ(EnvironmentInfo::execDirectoryOf("/opt/zettora/bin/zettora"), "/opt/zettora/bin/");
  wxString own = EnvironmentInfo::getInstance()->getExecDirectory();
  EXPECT_TRUE(own.EndsWith("/"));
  EXPECT_TRUE(wxFileName::DirExists(own));
}

TEST(EnvironmentInfo, PresetsLieBesideTheExecutablesFolder) {
  EXPECT_EQ(EnvironmentInfo::presetsDirectoryOf("/opt/zettora/bin/").GetPath(),
            "/opt/zettora/presets");
  wxFileName presets = EnvironmentInfo::getInstance()->getPresetsDirectory();
  EXPECT_TRUE(presets.IsDir());
  EXPECT_EQ(presets.GetDirs().Last(), "presets");
}
