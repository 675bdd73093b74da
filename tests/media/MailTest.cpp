// The support mail: percent-encoding, the mailto link, the mail's lines, and the hand-over
// to xdg-email (a fake first on PATH) with the link as one argument.
#include "media/Mail.h"

#include "core/AppGlobals.h"
#include "core/OsInfo.h"
#include "core/PreferenceManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds support mails and checks the link they end in, either through a recording client or
// through a fake launcher script that a real process call finds on PATH. This decoder turns the
// percent codes back into bytes, so that tests can compare readable text. The fixture swaps the
// global language texts, the installed client and PATH, and puts the client and PATH back to
// neutral afterwards, so a test has to set up its own client or launcher.
std::string decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must lie inside the text: in "a%26" the sign is at 1 and 3 < 4 holds. A sign
    // too near the end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size() + 0) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Keeps empty lines, so n newlines give n + 1 entries: "a\n\nb" becomes "a", "" and "b". The
// support mail test relies on this when it checks lines by index.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find('\n', begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) return lines;
    begin = end + 1;
  }
}

class RecordingClient : public MailClient {
 public:
  bool open(const wxString& link) override {
    links.push_back(link);
    return true;
  }
  std::vector<wxString> links;
};

class MailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture owns this global manager and deletes it in TearDown.
    languagePrefs = new PreferenceManager(wxFileName());
    languagePrefs->Add("SUPPORT_MAIL_SUBJECT", "Zettora - support request");
    languagePrefs->Add("SUPPORT_MAIL_SALUTATION", "Dear Sir or Madam,");
    languagePrefs->Add("SUPPORT_MAIL_REQUEST", "Your request (please write in English):");
    languagePrefs->Add("SUPPORT_MAIL_INFORMATION", "Necessary information:");
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("zt-mail-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // An unset PATH is saved as empty text, because a string cannot be built from a null pointer.
    savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  }
  void TearDown() override {
    // The recording client is a local of its test and is gone by now, so the pointer to it must
    // not stay installed.
    Mail::installClient(nullptr);
    setenv("PATH", savedPath.c_str(), 1);
    delete languagePrefs;
    languagePrefs = nullptr;
    fs::remove_all(folder);
  }
  // A fake launcher that writes its arguments, one per line after their count.
  void fakeLauncher(const std::string& name, int status) {
    const fs::path script = folder / name;
    // Quoting "$@" keeps an argument with spaces in one piece, so the count in the first line is
    // the true one. The temporary stream closes at the end of this statement, before the script
    // can be run.
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                          << (folder / "args").string() << "'\nexit " << status << "\n";
    chmod(script.c_str(), 0755);
    // Starts from the saved PATH, so a second call does not add the folder twice.
    setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
  }
  std::string recordedArgs() const {
    std::ifstream in(folder / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder;
  std::string savedPath;
};

TEST_F(MailTest, EncodesUtf8BytesOutsideTheKeptSet) {
  struct Case {
    const wchar_t* text;
    const char* encoded;
  } cases[] = {
      {L"", ""},
      {L"Az09-._~", "Az09-._~"},
      {L"!$'()*,/:;@[]", "!$'()*,/:;@[]"},
      {L"a b\nc\td\r", "a%20b%0Ac%09d%0D"},
      {L"\"#%&+<=>?\\^`{|}", "%22%23%25%26%2B%3C%3D%3E%3F%5C%5E%60%7B%7C%7D"},
      {L"\u00fc\u20ac\U0001F600", "%C3%BC%E2%82%AC%F0%9F%98%80"},
      {L"\x7f", "%7F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(Mail::encode(c.text), c.encoded);
  }
  // A character without a UTF-8 form (a lone surrogate) becomes U+FFFD; the rest stays.
  wxString broken = "a";
  broken += wxUniChar(0xD800);
  broken += "b";
  EXPECT_EQ(Mail::encode(broken), "a%EF%BF%BDb");
}

TEST_F(MailTest, LinkFieldsFollowAQuestionMark) {
  const wxString to = "mailto:" + Mail::encode(Mail::supportAddress());
  Mail empty("");
  EXPECT_EQ(empty.createMailToString(), to);
  Mail bodyOnly("");
  bodyOnly.addLine("a&b=c?d#e+f");
  EXPECT_EQ(bodyOnly.createMailToString(), to + "?body=a%26b%3Dc%3Fd%23e%2Bf");
  Mail both("Hi there");
  both.addLine("one");
  both.addLine("two");
  both.addLine("three");
  EXPECT_EQ(both.createMailToString(), to + "?subject=Hi%20there&body=one%0Atwo%0Athree");
  Mail subjectOnly("S");
  EXPECT_EQ(subjectOnly.createMailToString(), to + "?subject=S");
  // Only one newline comes out of these three calls: an empty first line leaves no trace in the
  // body.
  Mail lines("");
  lines.addLine("");
  lines.addNewLine();
  lines.add("x");
  EXPECT_EQ(lines.createMailToString(), to + "?body=%0Ax");
}

TEST_F(MailTest, SupportMailCarriesTheLinesInOrder) {
  RecordingClient client;
  Mail::installClient(&client);
  ASSERT_TRUE(Mail::createSupportMail(nullptr, L"/home/anna/Interview \u00e4.rtf", nullptr));
  ASSERT_EQ(client.links.size(), 1u);
  const std::string link = client.links[0].ToStdString();
  ASSERT_NE(link.find("?subject=Zettora%20-%20support%20request&body="), std::string::npos);
  // The first "&body=" is the real separator, as an ampersand inside a field is encoded as %26.
  // Splitting waits until after decoding because line breaks travel as %0A.
  const std::vector<std::string> lines = split(decode(link.substr(link.find("&body=") + 6)));
  const OsInfo* os = OsInfo::getInstance();
  std::string system = "Operating system: " + os->getDistributionReadable().ToStdString() + " " +
                       std::to_string(os->getVersion());
  // A minor version of -1 means there is none, and then no dot follows the major number.
  if (os->getMinorVersion() != -1) system += "." + std::to_string(os->getMinorVersion());
  // Stops before the indexed checks below could read past the end; the exact count is checked
  // last.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], "Dear Sir or Madam,");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Your request (please write in English):");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "Necessary information:");
  EXPECT_EQ(lines[6], "Zettora 7.0.6");
  EXPECT_EQ(lines[7], system);
  EXPECT_EQ(lines[8], "Actual transcript: /home/anna/Interview \xC3\xA4.rtf");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the machine's own directory open.
  EXPECT_EQ(lines[9].rfind("Execution directory: ", 0), 0u);
  EXPECT_EQ(lines[10].rfind("Preference directory: ", 0), 0u);
  EXPECT_NE(lines[10].back(), '/');
  EXPECT_EQ(lines.size(), 11u);  // no media, no foot switch
}

TEST_F(MailTest, TheLinkIsOneArgumentWhateverThePathHolds) {
  fakeLauncher("xdg-email", 0);
  // Quotes, a semicolon, a command substitution and backticks would each change the command if a
  // shell read this path.
  const wxString transcript = L"/tmp/a b/it's \"q\"; $(touch pwned) `id` \u00e4.rtf";
  ASSERT_TRUE(Mail::createSupportMail(nullptr, transcript, nullptr));
  const std::string args = recordedArgs();
  ASSERT_EQ(args.substr(0, 2), "1\n");
  // Drops the "1\n" in front and the newline at the end: "1\nmailto:x\n" has 11 characters, and
  // the 8 from index 2 are the link.
  const std::string link = args.substr(2, args.size() - 3);
  EXPECT_EQ(link.rfind("mailto:", 0), 0u);
  EXPECT_NE(decode(link).find(transcript.utf8_string()), std::string::npos);
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(MailTest, FailingOrMissingLaunchersReportNoClient) {
  // A launcher that starts but exits with a non-zero status counts as a failure too.
  fakeLauncher("xdg-email", 3);
  EXPECT_FALSE(Mail::createSupportMail(nullptr, "", nullptr));
  fs::remove(folder / "xdg-email");
  // Without xdg-email, xdg-open takes the link.
  fakeLauncher("xdg-open", 0);
  // Narrows PATH to the test folder so that no launcher installed on the machine can answer. The
  // fake still runs, as it names /bin/sh in full and uses only shell built-ins.
  setenv("PATH", folder.c_str(), 1);
  EXPECT_TRUE(Mail::createSupportMail(nullptr, "", nullptr));
  fs::remove(folder / "xdg-open");
  EXPECT_FALSE(Mail::createSupportMail(nullptr, "", nullptr));
}

}  // namespace
