// Helpers of the update tests: a scratch folder, a certificate made at test time, the
// local HTTPS update server and CONNECT proxy (python scripts beside this file), update
// packages and their Ed25519 signatures, and fakes for the credential store, the user's
// answers and the progress display.
#pragma once

#include "app/CredentialStore.h"
#include "app/ProgramUpdateCheck.h"
#include "core/ChildProcess.h"
#include "core/UserQuestions.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zt::test {

std::filesystem::path scratchFolder(const std::string& name);
std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);
// Runs a command by argument vector; true on exit status 0.
bool runCommand(const std::vector<std::string>& argv);

// A loopback address where no server listens directly: a test that names the update host
// by it reaches the server (on 127.0.0.1, same port) only through a proxy that maps it.
constexpr const char* TUNNEL_ONLY_HOST = "127.77.0.1";

// A self-signed certificate for "localhost" and TUNNEL_ONLY_HOST (cert.pem, key.pem in
// the folder).
struct Certificate {
  std::string certFile, keyFile;
  static Certificate make(const std::filesystem::path& folder);
};

// One of the python helpers, running until the object dies; port() is where it listens.
class LocalService {
 public:
  LocalService(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
  ~LocalService();
  int port() const { return listeningPort; }
  // One JSON line per request seen.
  std::vector<std::string> log() const;

 private:
  ChildProcess process;
  std::filesystem::path logFile;
  int listeningPort = 0;
};

// Reply files by query field ("v", "u", "s") and mode ("normal", "nolength", "short").
struct ServerReply {
  std::string body;
  std::string mode = "normal";
};
std::unique_ptr<LocalService> startUpdateServer(const std::filesystem::path& folder,
                                                const Certificate& certificate,
                                                const std::map<std::string, ServerReply>& replies);
// Accepts connections (one log line each) and never speaks; on 127.0.0.1 at a free port
// unless an address and port are given.
std::unique_ptr<LocalService> startSilentServer(const std::filesystem::path& folder,
                                                const std::string& address = "127.0.0.1",
                                                int port = 0);
// The CONNECT proxy in one of its modes ("tunnel", "407", "502", "close", "silent"; see
// connect_proxy.py); a tunnel reaches TUNNEL_ONLY_HOST at 127.0.0.1.
std::unique_ptr<LocalService> startProxy(const std::filesystem::path& folder,
                                         const std::string& mode = "tunnel");

// A package of the kind make_package.py knows, as bytes.
std::string makePackage(const std::filesystem::path& folder, const std::string& kind);

// A fixed Ed25519 key pair (no randomness): the raw public key and Base64 signatures.
std::string testPublicKey();
std::string signBase64(const std::string& bytes);

class MemoryCredentialStore : public CredentialStore {
 public:
  bool save(const std::string& user, const std::string& proxyAddress,
            const std::string& password) override;
  std::optional<std::string> lookup(const std::string& user,
                                    const std::string& proxyAddress) override;
  std::map<std::string, std::string> items;  // user + " " + address -> password
};

class ScriptedQuestions : public UserQuestions {
 public:
  explicit ScriptedQuestions(int answer = MESSAGE_ID_NO);
  ~ScriptedQuestions() override;
  int askYesNo(wxWindow*, const wxString& text) override;
  int notify(wxWindow*, const wxString& text) override;
  int answer;
  std::vector<wxString> asked, notified;
};

class RecordingProgress : public UpdateProgress {
 public:
  void show() override { ++shown; }
  void setPercent(int percent) override { percents.push_back(percent); }
  void hide() override { ++hidden; }
  int shown = 0, hidden = 0;
  std::vector<int> percents;
};

// Hands every call on to a recorder that outlives the check.
class ForwardingProgress : public UpdateProgress {
 public:
  explicit ForwardingProgress(RecordingProgress& target) : target(target) {}
  void show() override { target.show(); }
  void setPercent(int percent) override { target.setPercent(percent); }
  void hide() override { target.hide(); }

 private:
  RecordingProgress& target;
};

}  // namespace zt::test
