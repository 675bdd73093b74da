// The desktop launcher: what xdg-open is given for an address and for a folder, and the
// result as its exit tells it (a fake xdg-open first on PATH records its arguments).
#include "core/DesktopLauncher.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// PATH belongs to the whole process, so the fixture saves it before each test and puts it back
// afterwards; otherwise the fake xdg-open would stay in front for later tests.
class DesktopLauncherTest : public ::testing::Test {
 protected:
  // A std::string must not be built from a null pointer, hence the check. A PATH that was unset
  // comes back as an empty one.
  void SetUp() override { savedPath = std::getenv("PATH") ? std::getenv("PATH") : ""; }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }
  // xdg-open as a script that writes its argument count and arguments, one per line.
  void fakeXdgOpen(int status) {
    const fs::path script = bin / "xdg-open";
    // Each run overwrites the record, so it describes the latest call only: one argument "/x"
    // leaves "1", then "/x". The stream is a temporary that closes at the end of this statement,
    // so the script is complete before it is made executable and run.
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                             "done; } > '"
                          << (bin / "args").string() << "'\nexit " << status << "\n";
    ::chmod(script.c_str(), 0755);
    // Built from the saved PATH and not the current one, so calling this twice in a test does not
    // pile up prefixes.
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
  }
  // Gives an empty text when the script has not run yet, since the file cannot be opened then.
  std::string recorded() const {
    std::ifstream in(bin / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path bin = zt::test::scratchDir("bin");
  std::string savedPath;
};

TEST_F(DesktopLauncherTest, AFolderGoesOverAsItsOwnAbsolutePathInOneArgument) {
  const fs::path base = zt::test::scratchDir("folders");
  struct Case {
    const wchar_t* name;
  };
  // Names that percent-decoding, address parsing, option parsing or a shell would change. Each
  // must come out byte for byte, so "a%20b" stays as it is and does not turn into "a b".
  const Case cases[] = {{L"100% sicher"}, {L"#1 ?query=x&y"}, {L"\u0431\u044d\u043a\u0430\u043f"},
                        {L"-rf"},         {L"a%20b"},          {L"$(id) `id`"}};
  for (const Case& c : cases) {
    const std::string bytes = wxString(c.name).utf8_string();
    const fs::path folder = base / bytes;
    fs::create_directories(folder);
    const wxString given = wxString::FromUTF8(folder.string());
    EXPECT_EQ(DesktopLauncher::folderCommand(given),
              (std::vector<std::string>{"xdg-open", folder.string()}))
        << bytes;
  }
  // A relative name is made absolute, so it never starts with "-" or reads as a scheme.
  const std::vector<std::string> relative = DesktopLauncher::folderCommand("-x:y");
  // Stops the test before the index below could reach past the end of a shorter command.
  ASSERT_EQ(relative.size(), 2u);
  EXPECT_EQ(relative[1].front(), '/');
  EXPECT_TRUE(DesktopLauncher::folderCommand("").empty());
}

// An address is only converted to UTF-8, so U+00FC becomes the bytes C3 BC while blanks, "?" and
// "#" stay. An empty command is the refusal, given for an empty address and for one like "--help".
TEST_F(DesktopLauncherTest, AnAddressGoesOverUnchangedUnlessItLooksLikeAnOption) {
  EXPECT_EQ(DesktopLauncher::addressCommand("https://example.org/a b?x=1#y"),
            (std::vector<std::string>{"xdg-open", "https://example.org/a b?x=1#y"}));
  EXPECT_EQ(DesktopLauncher::addressCommand(L"https://example.org/\u00fc"),
            (std::vector<std::string>{"xdg-open", "https://example.org/\xC3\xBC"}));
  EXPECT_TRUE(DesktopLauncher::addressCommand("").empty());
  EXPECT_TRUE(DesktopLauncher::addressCommand("--help").empty());
}

TEST_F(DesktopLauncherTest, TheProgramsLauncherRunsXdgOpenAndReportsItsExit) {
  const fs::path folder = zt::test::scratchDir("shown") / "Sicherung 100% #2";
  fs::create_directories(folder);
  fakeXdgOpen(0);
  EXPECT_TRUE(DesktopLauncher::get().openFolder(wxString::FromUTF8(folder.string())));
  // The leading 1 is the argument count, which shows that the blanks in the folder name did not
  // split it.
  EXPECT_EQ(recorded(), "1\n" + folder.string() + "\n");
  EXPECT_TRUE(DesktopLauncher::get().openAddress("https://example.org/manual.pdf"));
  EXPECT_EQ(recorded(), "1\nhttps://example.org/manual.pdf\n");

  fakeXdgOpen(3);
  EXPECT_FALSE(DesktopLauncher::get().openAddress("https://example.org/"));
  // PATH is replaced here and not extended, so neither the fake nor an installed xdg-open can be
  // found. This covers a launcher that cannot start, as opposed to one that exits with 3.
  setenv("PATH", zt::test::scratchDir("empty").c_str(), 1);
  EXPECT_FALSE(DesktopLauncher::get().openAddress("https://example.org/"));
  EXPECT_FALSE(DesktopLauncher::get().openAddress(""));
}

}  // namespace
