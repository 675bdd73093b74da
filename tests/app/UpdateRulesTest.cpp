// The rules of the update check that need no network: addresses and replies, the proxy
// setting, Base64 and signatures, the archive listing and the install target, and when
// the what's-new notice is due.
#include "UpdateTestSupport.h"

#include "app/PackageVerifier.h"
#include "app/ProgramVersionNews.h"
#include "app/ProxySetting.h"
#include "app/UpdateInstaller.h"
#include "app/UpdateServer.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// An address is only ever extended here: the base already holds its "?", so one more field is
// joined on with "&".
TEST(UpdateServer, AddressesAndOffers) {
  const std::string base = "https://example.invalid/index.php?os=lin";
  EXPECT_EQ(UpdateServer::checkUrl(base, "7.0.6"), base + "&v=7.0.6");
  EXPECT_EQ(UpdateServer::downloadUrl(base, ""), base + "&u=");
  // The id is percent-encoded so that it stays a single field: the space becomes %20, "&" %26, "="
  // %3D, "#" %23 and the newline %0A. Unescaped, "&b" would start a field of its own and "#" would
  // cut the address off.
  EXPECT_EQ(UpdateServer::downloadUrl(base, "7.1 a&b=c#d\n"), base + "&u=7.1%20a%26b%3Dc%23d%0A");
  // Text beyond ASCII is encoded byte by byte, so the two UTF-8 bytes C3 BC give %C3%BC.
  EXPECT_EQ(UpdateServer::signatureUrl(base, "x/y?\xC3\xBC"), base + "&s=x%2Fy%3F%C3%BC");
  EXPECT_EQ(UpdateServer::encodeQueryValue("A-z_0.9~"), "A-z_0.9~");

  std::string id;
  EXPECT_TRUE(UpdateServer::parseOffer("NEW VERSION: 7.1.0\r\n", id));
  // The id is kept untrimmed, line end included.
  EXPECT_EQ(id, "7.1.0\r\n");
  // The prefix with its trailing space makes the offer, even when no id follows it.
  EXPECT_TRUE(UpdateServer::parseOffer("NEW VERSION: ", id));
  EXPECT_EQ(id, "");
  // The match is exact and starts at the first character: other case, a leading space or a missing
  // trailing space all count as no offer.
  for (const char* no : {"", "NEW VERSION:", "New Version: 1", " NEW VERSION: 1", "NEW VERSION:1"})
    EXPECT_FALSE(UpdateServer::parseOffer(no, id)) << no;
}

TEST(UpdateServer, BaseAddressComesFromTheEnvironmentWhenSet) {
  const char* saved = std::getenv(UpdateServer::BASE_URL_VARIABLE);
  // A copy is needed, since the pointer from getenv may no longer hold after setenv or unsetenv.
  // Later, saved serves only to tell an unset variable from an empty one.
  const std::string keep = saved ? saved : "";
  unsetenv(UpdateServer::BASE_URL_VARIABLE);
  EXPECT_EQ(UpdateServer::baseUrl(), UpdateServer::DEFAULT_BASE_URL);
  EXPECT_EQ(std::string(UpdateServer::DEFAULT_BASE_URL).rfind("https://", 0), 0u);
  // A variable that is set but empty still replaces the default.
  setenv(UpdateServer::BASE_URL_VARIABLE, "", 1);
  EXPECT_EQ(UpdateServer::baseUrl(), "");
  setenv(UpdateServer::BASE_URL_VARIABLE, "https://localhost:1/index.php?os=lin", 1);
  EXPECT_EQ(UpdateServer::baseUrl(), "https://localhost:1/index.php?os=lin");
  // The environment belongs to the whole process, so later tests would see the changed address.
  // The checks above are EXPECTs, which let a failed run get this far.
  if (saved)
    setenv(UpdateServer::BASE_URL_VARIABLE, keep.c_str(), 1);
  else
    unsetenv(UpdateServer::BASE_URL_VARIABLE);
}

TEST(ProxySetting, SplitsTheSetting) {
  struct Case {
    const char* text;
    bool set, valid, hasPassword;
    const char* user;
    const char* password;
    const char* host;
    int port;
  } cases[] = {
      {"", false, true, false, "", "", "", 0},
      {"proxy.lan:3128", true, true, false, "", "", "proxy.lan", 3128},
      {"anna@proxy.lan:3128", true, true, false, "anna", "", "proxy.lan", 3128},
      {"anna:pw@proxy.lan:3128", true, true, true, "anna", "pw", "proxy.lan", 3128},
      {"anna:a:b@proxy.lan:8080", true, true, true, "anna", "a:b", "proxy.lan", 8080},
      {"anna:p@ss@proxy.lan:8080", true, true, true, "anna", "p@ss", "proxy.lan", 8080},
      {"anna:@proxy.lan:8080", true, true, true, "anna", "", "proxy.lan", 8080},
      {"[::1]:8080", true, true, false, "", "", "::1", 8080},
      {"proxy.lan", true, false, false, "", "", "", 0},
      {"proxy.lan:", true, false, false, "", "", "", 0},
      {":8080", true, false, false, "", "", "", 0},
      {"proxy.lan:http", true, false, false, "", "", "", 0},
      {"proxy.lan:70000", true, false, false, "", "", "", 0},
      {"proxy.lan:0", true, false, false, "", "", "", 0},
      {"anna:pw@", true, false, true, "anna", "pw", "", 0},
      {"a b:1", true, false, false, "", "", "", 0},
      {"::::", true, false, false, "", "", "", 0},
      {"@@@", true, false, false, "@@", "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ProxySetting s = ProxySetting::parse(c.text);
    EXPECT_EQ(s.isSet(), c.set);
    EXPECT_EQ(s.valid, c.valid);
    EXPECT_EQ(s.hasPassword, c.hasPassword);
    EXPECT_EQ(s.user, c.user);
    EXPECT_EQ(s.password, c.password);
    // User and password are compared even for an invalid setting ("anna:pw@" still yields both),
    // but host and port count only once the setting is valid.
    if (c.valid && c.set) {
      EXPECT_EQ(s.host, c.host);
      EXPECT_EQ(s.port, c.port);
    }
  }
}

TEST(PackageVerifier, StrictBase64AndSignatures) {
  std::string bytes;
  // White space around the text is accepted, within it not, as the bad list shows.
  EXPECT_TRUE(PackageVerifier::decodeBase64(" QUJD\r\n", bytes));
  EXPECT_EQ(bytes, "ABC");
  EXPECT_TRUE(PackageVerifier::decodeBase64("QUI=", bytes));
  EXPECT_EQ(bytes, "AB");
  // Besides blank text, these break the groups of four ("QUJ"), the place or amount of padding
  // ("QU=D", "Q===") or the alphabet ("*").
  for (const char* bad : {"", "   ", "QUJ", "QU=D", "Q===", "QUJD*", "QU JD", "QUJD\nQUJD"})
    EXPECT_FALSE(PackageVerifier::decodeBase64(bad, bytes)) << bad;

  const fs::path folder = zt::test::scratchFolder("verifier");
  const fs::path file = folder / "package";
  zt::test::writeText(file, "package bytes");
  const PackageVerifier verifier(zt::test::testPublicKey());
  const std::string good = zt::test::signBase64("package bytes");
  EXPECT_TRUE(verifier.verifyFile(file.string(), good));
  EXPECT_TRUE(verifier.verifyFile(file.string(), good + "\n"));
  EXPECT_FALSE(verifier.verifyFile(file.string(), zt::test::signBase64("package byteS")));
  // Four Base64 characters stand for three bytes, so the rest still decodes, but to 61 bytes
  // instead of the 64 of an Ed25519 signature.
  EXPECT_FALSE(verifier.verifyFile(file.string(), good.substr(4)));
  EXPECT_FALSE(verifier.verifyFile((folder / "missing").string(), good));
  // A key of the wrong length is no error at construction; each verification then simply fails.
  EXPECT_FALSE(PackageVerifier("short key").verifyFile(file.string(), good));
  EXPECT_FALSE(PackageVerifier(std::string()).verifyFile(file.string(), good));
  fs::remove_all(folder);
}

TEST(UpdateInstaller, ListingAndTargetRules) {
  const char* const fileLine = "-rw-r--r-- u/g 5 2024-01-01 00:00 ";
  // Both listings describe the same archive, one entry per line. Names may not be absolute, hold a
  // backslash or have ".." as a whole path part, though "a/..b" is an ordinary name. The first
  // character of the verbose line gives the type, and only "-" and "d" pass. An empty listing is
  // refused too.
  struct Case {
    std::string names, verbose;
    bool safe;
  } cases[] = {
      {"a/\na/b\n", "drwxr-xr-x u/g 0 2024-01-01 00:00 a/\n" + std::string(fileLine) + "a/b\n", true},
      {"a/..b\n", std::string(fileLine) + "a/..b\n", true},
      {"../b\n", std::string(fileLine) + "../b\n", false},
      {"a/../../b\n", std::string(fileLine) + "x\n", false},
      {"a/..\n", std::string(fileLine) + "x\n", false},
      {"/etc/x\n", std::string(fileLine) + "/etc/x\n", false},
      {"a\\nb\n", std::string(fileLine) + "a\\nb\n", false},
      {"l\n", "lrwxrwxrwx u/g 0 2024-01-01 00:00 l -> /etc\n", false},
      {"h\n", "hrw-r--r-- u/g 0 2024-01-01 00:00 h link to a\n", false},
      {"c\n", "crw-r--r-- u/g 1,3 2024-01-01 00:00 c\n", false},
      {"p\n", "prw-r--r-- u/g 0 2024-01-01 00:00 p\n", false},
      {"a\nb\n", std::string(fileLine) + "a\n", false},  // listings disagree
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    EXPECT_EQ(UpdateInstaller::membersAreSafe(c.names, c.verbose), c.safe);
  }

  // The target lies two levels above the program's folder, and the trailing slash does not count
  // as a level.
  EXPECT_EQ(UpdateInstaller::installTarget("/opt/zt/Zettora/bin/"), "/opt/zt");
  for (const char* forbidden : {"/", "//", "/usr", "/usr/", "/usr/local", "/usr/lib/x", "", "rel/dir"})
    EXPECT_TRUE(UpdateInstaller::isForbiddenTarget(forbidden)) << forbidden;
  // The comparison with /usr goes by whole path parts from the root, so "/usrx" and "/srv/usr" are
  // not caught by it.
  for (const char* allowed : {"/opt", "/home/anna/apps", "/usrx", "/srv/usr"})
    EXPECT_FALSE(UpdateInstaller::isForbiddenTarget(allowed)) << allowed;
}

TEST(VersionNews, DueForANewMajorOrMinorVersion) {
  // Only major and minor count: 7.0.2 to 7.0.6 stays within 7.0, while 7.0.6 to 7.1.0-beta+b moves
  // on. A seen version that cannot be read makes the notice due; an empty running version does
  // not.
  struct Case {
    const char* seen;
    const char* running;
    bool due;
  } cases[] = {
      {"", "7.0.6", true},       // first start
      {"7.0.6", "7.0.6", false},
      {"7.0.2", "7.0.6", false},  // patch update
      {"6.2.0", "7.0.6", true},
      {"7.1.0", "7.0.6", false},  // downgrade
      {"7.0.6", "7.1.0-beta+b", true},
      {"garbage", "7.0.6", true},
      {"7.0.6", "", false},
      {"\xC3\xBC.\xC3\xBC", "0.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.seen) + " -> " + c.running);
    EXPECT_EQ(ProgramVersionNews::isNewerLine(wxString::FromUTF8(c.seen), wxString::FromUTF8(c.running)),
              c.due);
  }
}

}  // namespace
