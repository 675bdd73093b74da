// The update check end to end against a local HTTPS server (and CONNECT proxy) started by
// the test with a certificate made at test time: the query, the user's answer, download,
// verification and unpacking into the test's own install tree. Nothing reaches the
// internet.
#include "UpdateTestSupport.h"

#include "app/LoadedHttpClient.h"
#include "app/ProgramUpdateCheck.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace zt::test;

namespace {

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    certificate = Certificate::make(folder);
    fs::create_directories(folder / "prefs");
    fs::create_directories(folder / "install" / "Zettora" / "bin");
    mainPrefs = new PreferenceManager(wxFileName((folder / "prefs").string(), "prefs.pref"));
    mainPrefs->Add("PREFERENCE_PATH", (folder / "prefs").string());
    languagePrefs = new PreferenceManager(wxFileName());
    languagePrefs->Add("LOAD_UPDATE", "Install the update?");
    languagePrefs->Add("ERROR_START_UPDATE", "Unable to complete update.");
  }
  void TearDown() override {
    delete mainPrefs;
    mainPrefs = nullptr;
    delete languagePrefs;
    languagePrefs = nullptr;
    fs::remove_all(folder);
  }

  ProgramUpdateCheck::Wiring wiring(int port, const std::string& caFile = std::string(),
                                    const std::string& host = "localhost") {
    ProgramUpdateCheck::Wiring w;
    w.http = std::make_shared<LoadedHttpClient>(ZT_HTTPS_MODULE,
                                                caFile.empty() ? certificate.certFile : caFile);
    w.credentials = store;
    w.publicKey = testPublicKey();
    w.baseUrl = "https://" + host + ":" + std::to_string(port) + "/index.php?os=lin";
    w.makeProgress = [this] { return std::make_unique<ForwardingProgress>(progress); };
    return w;
  }

  // An offer of the package with its signature (or the given one).
  std::map<std::string, ServerReply> offer(const std::string& package,
                                           const std::string& signature) {
    return {{"v", {"NEW VERSION: 7.1.0 b&x\n"}}, {"u", {package}}, {"s", {signature + "\r\n"}}};
  }

  // The update host named by an address where the server is reached only through the
  // proxy; a silent listener there (`around`) records every connection that goes around it.
  ProgramUpdateCheck::Wiring tunnelOnlyWiring(int port) {
    around = startSilentServer(folder, TUNNEL_ONLY_HOST, port);
    return wiring(port, std::string(), TUNNEL_ONLY_HOST);
  }
  void useProxy(const LocalService& proxy) {
    mainPrefs->ChangePref(PROXY, wxString::Format("u@127.0.0.1:%d", proxy.port()));
  }

  bool runCheck(ProgramUpdateCheck& check) {
    return check.run((folder / "prefs").string(), (folder / "install/Zettora/bin/").string(),
                     nullptr);
  }
  bool extracted() const { return fs::exists(folder / "install/Zettora/bin/zettora-new"); }
  fs::path packageFile() const { return folder / "prefs/update/Zettora_update.tar.gz"; }

  fs::path folder;
  Certificate certificate;
  std::shared_ptr<MemoryCredentialStore> store = std::make_shared<MemoryCredentialStore>();
  RecordingProgress progress;
  std::unique_ptr<LocalService> around;
};

TEST_F(UpdateCheckTest, AcceptedSignedPackageIsUnpackedIntoTheInstallation) {
  const std::string package = makePackage(folder, "good");
  auto server = startUpdateServer(folder, certificate, offer(package, signBase64(package)));
  ScriptedQuestions questions(MESSAGE_ID_YES);
  ProgramUpdateCheck check(wiring(server->port()));

  EXPECT_TRUE(runCheck(check));
  EXPECT_EQ(readText(folder / "install/Zettora/bin/zettora-new"), "new build\n");
  EXPECT_EQ(readText(folder / "install/Zettora/presets/first preset.txt"), "preset\n");
  ASSERT_EQ(questions.asked.size(), 1u);
  EXPECT_EQ(questions.asked[0], "Install the update?");
  EXPECT_TRUE(questions.notified.empty());

  const std::vector<std::string> requests = server->log();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_NE(requests[0].find("\"path\": \"/index.php?os=lin&v=7.0.6\""), std::string::npos);
  // The id with its blank, "&" and line break, percent-encoded.
  EXPECT_NE(requests[1].find("/index.php?os=lin&u=7.1.0%20b%26x%0A\""), std::string::npos);
  EXPECT_NE(requests[2].find("/index.php?os=lin&s=7.1.0%20b%26x%0A\""), std::string::npos);

  // The package stays, in a private folder; no temporary file is left.
  EXPECT_EQ(readText(packageFile()), package);
  struct stat info {};
  ASSERT_EQ(stat((folder / "prefs/update").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "prefs/update"), fs::directory_iterator()), 1);

  EXPECT_EQ(progress.shown, 1);
  EXPECT_EQ(progress.hidden, 1);
  ASSERT_FALSE(progress.percents.empty());
  for (std::size_t i = 0; i < progress.percents.size(); ++i) {
    EXPECT_LE(progress.percents[i], 100);
    if (i) {
      EXPECT_GT(progress.percents[i], progress.percents[i - 1]);
    }
  }
}

TEST_F(UpdateCheckTest, TheAnswerAskedForAheadIsTheOneTheCheckTakes) {
  auto server = startUpdateServer(folder, certificate, {{"v", {"NEW VERSION: 8.0.0"}}});
  ScriptedQuestions questions(MESSAGE_ID_NO);
  ProgramUpdateCheck check(wiring(server->port()));
  check.startAsking();
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_FALSE(runCheck(check));
  EXPECT_EQ(questions.asked.size(), 1u);
  const std::vector<std::string> requests = server->log();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("&v=7.0.6"), std::string::npos) << requests[0];
}

TEST_F(UpdateCheckTest, DeclinedOrEscapedOfferDownloadsNothing) {
  const std::string package = makePackage(folder, "good");
  auto server = startUpdateServer(folder, certificate, offer(package, signBase64(package)));
  for (int answer : {MESSAGE_ID_NO, MESSAGE_ID_CANCEL}) {
    ScriptedQuestions questions(answer);
    ProgramUpdateCheck check(wiring(server->port()));
    EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::DECLINED);
    EXPECT_FALSE(runCheck(check));
    EXPECT_TRUE(questions.notified.empty());
  }
  for (const std::string& request : server->log())
    EXPECT_NE(request.find("&v=7.0.6"), std::string::npos) << request;
  EXPECT_FALSE(fs::exists(packageFile()));
  EXPECT_FALSE(extracted());
}

TEST_F(UpdateCheckTest, RepliesThatOfferNothing) {
  struct Case {
    std::string body;
    std::string mode;
    int result;
  } cases[] = {
      {"", "normal", ProgramUpdateCheck::NO_UPDATE},
      {"NO UPDATE", "normal", ProgramUpdateCheck::NO_UPDATE},
      {"new version: 8.0.0", "normal", ProgramUpdateCheck::NO_UPDATE},
      {" NEW VERSION: 8.0.0", "normal", ProgramUpdateCheck::NO_UPDATE},
      {"NEW VERSION: " + std::string(5000, 'x'), "normal", ProgramUpdateCheck::NO_UPDATE},
      {"NEW VERSION: " + std::string(5000, 'x'), "nolength", ProgramUpdateCheck::NO_UPDATE},
      {"NEW VERSION: 8.0.0", "short", ProgramUpdateCheck::CHECK_FAILED},  // early close
      {"NEW VERSION: ", "normal", ProgramUpdateCheck::DECLINED},  // an empty id is offered
      {"NEW VERSION: 8.0.0", "nolength", ProgramUpdateCheck::DECLINED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 30) + " / " + c.mode);
    auto server = startUpdateServer(folder, certificate, {{"v", {c.body, c.mode}}});
    ScriptedQuestions questions(MESSAGE_ID_NO);
    ProgramUpdateCheck check(wiring(server->port()));
    EXPECT_EQ(check.getUpdate("7.0.6"), c.result);
    EXPECT_EQ(questions.asked.size(), c.result == ProgramUpdateCheck::DECLINED ? 1u : 0u);
  }
}

TEST_F(UpdateCheckTest, BadPackagesAreNeverUnpacked) {
  const std::string good = makePackage(folder, "good");
  struct Case {
    std::string name, package, signature, mode;
  } cases[] = {
      {"tampered", good + "x", signBase64(good), "normal"},
      {"other signature", good, signBase64("something else"), "normal"},
      {"not base64", good, "not*base64!", "normal"},
      {"empty signature", good, "", "normal"},
      {"empty package", "", signBase64(""), "normal"},
      {"truncated", good, signBase64(good), "short"},
      // Correctly signed, but escaping the target or not plain files and folders.
      {"dotdot", makePackage(folder, "dotdot"), "SIGN", "normal"},
      {"absolute", makePackage(folder, "absolute"), "SIGN", "normal"},
      {"symlink", makePackage(folder, "symlink"), "SIGN", "normal"},
      {"hardlink", makePackage(folder, "hardlink"), "SIGN", "normal"},
      {"fifo", makePackage(folder, "fifo"), "SIGN", "normal"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.signature == "SIGN") c.signature = signBase64(c.package);
    auto replies = offer(c.package, c.signature);
    replies["u"].mode = c.mode;
    auto server = startUpdateServer(folder, certificate, replies);
    ScriptedQuestions questions(MESSAGE_ID_YES);
    ProgramUpdateCheck check(wiring(server->port()));
    EXPECT_FALSE(runCheck(check));
    ASSERT_EQ(questions.notified.size(), 1u);
    EXPECT_EQ(questions.notified[0], "Unable to complete update.");
    EXPECT_FALSE(extracted());
    EXPECT_FALSE(fs::exists(folder / "escaped.txt"));
    EXPECT_FALSE(fs::exists(folder / "install/escaped.txt"));
    EXPECT_FALSE(fs::exists(folder / "install/Zettora/link"));
    EXPECT_FALSE(fs::exists("/tmp/zt-absolute-member.txt"));
  }
}

TEST_F(UpdateCheckTest, PackageManagerInstallationsAreLeftAlone) {
  const std::string package = makePackage(folder, "good");
  auto server = startUpdateServer(folder, certificate, offer(package, signBase64(package)));
  for (const char* execDir : {"/usr/bin/", "/usr/lib/zettora/bin/", "/bin/"}) {
    SCOPED_TRACE(execDir);
    ScriptedQuestions questions(MESSAGE_ID_YES);
    ProgramUpdateCheck check(wiring(server->port()));
    EXPECT_FALSE(check.run((folder / "prefs").string(), execDir, nullptr));
    EXPECT_EQ(questions.notified.size(), 1u);
  }
}

TEST_F(UpdateCheckTest, UntrustedCertificateFailsTheCheck) {
  auto server = startUpdateServer(folder, certificate, {{"v", {"NEW VERSION: 8.0.0"}}});
  fs::create_directories(folder / "other");
  const Certificate stranger = Certificate::make(folder / "other");
  ScriptedQuestions questions(MESSAGE_ID_YES);
  ProgramUpdateCheck check(wiring(server->port(), stranger.certFile));
  EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::CHECK_FAILED);
  EXPECT_TRUE(questions.asked.empty());
}

TEST_F(UpdateCheckTest, AMissingHttpsModuleFailsTheCheckLikeAnUnreachableServer) {
  auto server = startUpdateServer(folder, certificate, {{"v", {"NEW VERSION: 8.0.0"}}});
  ScriptedQuestions questions(MESSAGE_ID_YES);
  for (const std::string& module :
       {(folder / "missing.so").string(), std::string("libz.so.1")}) {
    SCOPED_TRACE(module);  // no such file; a library without the entry
    auto w = wiring(server->port());
    w.http = std::make_shared<LoadedHttpClient>(module, certificate.certFile);
    ProgramUpdateCheck check(w);
    EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::CHECK_FAILED);
  }
  EXPECT_TRUE(questions.asked.empty());
}

TEST_F(UpdateCheckTest, SilentServerAndSwitchedOffCheckFail) {
  auto server = startSilentServer(folder);
  ScriptedQuestions questions(MESSAGE_ID_YES);
  ProgramUpdateCheck silent(wiring(server->port()));
  EXPECT_EQ(silent.getUpdate("7.0.6"), ProgramUpdateCheck::CHECK_FAILED);
  EXPECT_FALSE(silent.run((folder / "prefs").string(), (folder / "install/Zettora/bin/").string(),
                          nullptr));

  auto w = wiring(server->port());
  w.baseUrl.clear();
  ProgramUpdateCheck off(w);
  EXPECT_EQ(off.getUpdate("7.0.6"), ProgramUpdateCheck::CHECK_FAILED);
  // Plain HTTP is refused outright.
  w.baseUrl = "http://localhost:" + std::to_string(server->port()) + "/index.php?os=lin";
  ProgramUpdateCheck plain(w);
  EXPECT_EQ(plain.getUpdate("7.0.6"), ProgramUpdateCheck::CHECK_FAILED);
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_TRUE(questions.notified.empty());
}

TEST_F(UpdateCheckTest, ProxyGetsTheCredentialsAndTheServerNever) {
  auto server = startUpdateServer(folder, certificate, {{"v", {"NEW VERSION: 8.0.0"}}});
  auto proxy = startProxy(folder);
  const std::string address = "127.0.0.1:" + std::to_string(proxy->port());
  mainPrefs->ChangePref(PROXY, wxString::FromUTF8("anna:p@ss:w0rd@" + address));
  ScriptedQuestions questions(MESSAGE_ID_NO);
  ProgramUpdateCheck check(wiring(server->port()));

  EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::DECLINED);
  // The password moved to the store, the preference and its file hold none.
  EXPECT_EQ(mainPrefs->GetPref(PROXY), wxString::FromUTF8("anna@" + address));
  EXPECT_EQ(store->items["anna " + address], "p@ss:w0rd");
  EXPECT_EQ(readText(folder / "prefs/prefs.pref").find("w0rd"), std::string::npos);
  // A second check takes the password from the store.
  EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::DECLINED);

  const std::vector<std::string> tunnels = proxy->log();
  ASSERT_EQ(tunnels.size(), 2u);
  for (const std::string& request : tunnels) {
    EXPECT_NE(request.find("CONNECT localhost:" + std::to_string(server->port())),
              std::string::npos);
    // Base64 of "anna:p@ss:w0rd".
    EXPECT_NE(request.find("\"Proxy-Authorization\": \"Basic YW5uYTpwQHNzOncwcmQ=\""),
              std::string::npos)
        << request;
  }
  const std::vector<std::string> requests = server->log();
  ASSERT_EQ(requests.size(), 2u);
  for (const std::string& request : requests) {
    EXPECT_EQ(request.find("Authorization"), std::string::npos) << request;
    EXPECT_EQ(request.find("w0rd"), std::string::npos);
  }
}

TEST_F(UpdateCheckTest, CheckDownloadAndSignatureAllTravelInsideTheProxyTunnel) {
  const std::string package = makePackage(folder, "good");
  auto server = startUpdateServer(folder, certificate, offer(package, signBase64(package)));
  auto proxy = startProxy(folder);
  useProxy(*proxy);
  ScriptedQuestions questions(MESSAGE_ID_YES);
  ProgramUpdateCheck check(tunnelOnlyWiring(server->port()));
  ASSERT_NE(around->port(), 0);

  EXPECT_TRUE(runCheck(check));
  EXPECT_TRUE(around->log().empty()) << around->log().front();
  EXPECT_EQ(questions.asked.size(), 1u);
  EXPECT_TRUE(extracted());

  const std::string target = std::string(TUNNEL_ONLY_HOST) + ":" + std::to_string(server->port());
  const std::vector<std::string> tunnels = proxy->log();
  ASSERT_EQ(tunnels.size(), 3u);
  for (const std::string& tunnel : tunnels)
    EXPECT_NE(tunnel.find("\"CONNECT " + target + " "), std::string::npos) << tunnel;
  const std::vector<std::string> requests = server->log();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_NE(requests[0].find("&v=7.0.6\""), std::string::npos) << requests[0];
  EXPECT_NE(requests[1].find("&u="), std::string::npos) << requests[1];
  EXPECT_NE(requests[2].find("&s="), std::string::npos) << requests[2];
}

TEST_F(UpdateCheckTest, AProxyThatRefusesClosesOrIsSilentFailsTheCheckWithoutGoingAround) {
  auto server = startUpdateServer(folder, certificate, {{"v", {"NEW VERSION: 8.0.0"}}});
  ScriptedQuestions questions(MESSAGE_ID_YES);
  const ProgramUpdateCheck::Wiring w = tunnelOnlyWiring(server->port());
  for (const char* mode : {"407", "502", "close", "silent"}) {
    SCOPED_TRACE(mode);
    auto proxy = startProxy(folder, mode);
    useProxy(*proxy);
    ProgramUpdateCheck check(w);
    EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::CHECK_FAILED);
    EXPECT_EQ(proxy->log().size(), 1u);
  }
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_TRUE(server->log().empty());
  EXPECT_TRUE(around->log().empty()) << around->log().front();
}

TEST_F(UpdateCheckTest, WithoutACredentialStoreThePasswordStays) {
  auto server = startUpdateServer(folder, certificate, {{"v", {"NO"}}});
  auto proxy = startProxy(folder);
  const wxString setting = "bob:secret@127.0.0.1:" + wxString::Format("%d", proxy->port());
  mainPrefs->ChangePref(PROXY, setting);
  auto w = wiring(server->port());
  w.credentials.reset();
  ProgramUpdateCheck check(w);
  EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::NO_UPDATE);
  EXPECT_EQ(mainPrefs->GetPref(PROXY), setting);
  // An unusable setting fails the check rather than going around the proxy.
  mainPrefs->ChangePref(PROXY, "garbage");
  EXPECT_EQ(check.getUpdate("7.0.6"), ProgramUpdateCheck::CHECK_FAILED);
  EXPECT_EQ(server->log().size(), 1u);
}

}  // namespace
