/*
 * Lets the update tests run against real processes on the local machine. LocalService starts a
 * python script with a port file and a log file, waits for the port and later reads the log; the
 * start functions differ only in the arguments they prepare. The update server needs the files of
 * Certificate::make and its reply files in place before it starts. testPublicKey and signBase64
 * work from one secret, so their results fit together, while the credential store and the scripted
 * answers stay in memory.
 */
#include "UpdateTestSupport.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace fs = std::filesystem;

namespace zt::test {
namespace {

// The python helpers beside this file (the build names the folder: __FILE__ may be
// relative to the build folder, and the tests run elsewhere).
const fs::path kScripts = ZT_UPDATE_TEST_SCRIPTS;

// A fixed secret key: the same pair in every run.
const CryptoPP::byte kSecret[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                    23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

}  // namespace

fs::path scratchFolder(const std::string& name) {
  // The process id keeps test programs running at the same time apart. Calling this twice with one
  // name in the same process empties the first folder.
  fs::path folder = fs::temp_directory_path() / ("zt-update-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string readText(const fs::path& file) {
  // A file that cannot be opened reads as an empty string, so log() gives no lines before the
  // script has written some.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeText(const fs::path& file, const std::string& text) {
  // The temporary stream closes at the end of the statement, so a process started next finds the
  // whole text.
  std::ofstream(file, std::ios::binary) << text;
}

bool runCommand(const std::vector<std::string>& argv) {
  ChildProcess child;
  if (!child.start(argv, ChildProcess::Output::None)) return false;
  const int status = child.wait();
  // The exit status has a meaning only after a normal exit; a command ended by a signal counts as
  // failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Certificate Certificate::make(const fs::path& folder) {
  Certificate c{(folder / "cert.pem").string(), (folder / "key.pem").string()};
  // -nodes leaves the key without a passphrase, so the server can load it unattended. The address
  // needs its own IP entry, as a DNS name does not cover it.
  runCommand({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
              "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", c.keyFile, "-out",
              c.certFile, "-days", "2", "-subj", "/CN=localhost", "-addext",
              "subjectAltName=DNS:localhost,IP:" + std::string(TUNNEL_ONLY_HOST)});
  return c;
}

LocalService::LocalService(const std::vector<std::string>& arguments, const fs::path& folder) {
  // Numbering the files lets several services share a folder; with one name, the second would find
  // the first one's port file and take over its port.
  static int counter = 0;
  const std::string tag = std::to_string(++counter);
  const fs::path portFile = folder / ("port-" + tag);
  logFile = folder / ("log-" + tag);
  // The script's path must be the first argument; the two files go between it and the remaining
  // ones.
  std::vector<std::string> argv = {"python3", arguments[0], portFile.string(), logFile.string()};
  argv.insert(argv.end(), arguments.begin() + 1, arguments.end());
  process.start(argv, ChildProcess::Output::None);
  // The port file is also the sign that the script is ready. The wait ends after 1000 rounds of 10
  // ms, about ten seconds, and the port then stays 0.
  for (int i = 0; i < 1000 && !fs::exists(portFile); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (fs::exists(portFile)) listeningPort = std::stoi(readText(portFile));
}

LocalService::~LocalService() {
  // The kill comes first because wait() would otherwise block on a script that keeps serving.
  process.kill();
  process.wait();
}

std::vector<std::string> LocalService::log() const {
  std::vector<std::string> lines;
  std::istringstream in(readText(logFile));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::unique_ptr<LocalService> startUpdateServer(const fs::path& folder,
                                                const Certificate& certificate,
                                                const std::map<std::string, ServerReply>& replies) {
  std::string config = "{";
  for (const auto& [field, reply] : replies) {
    const fs::path body = folder / ("reply-" + field);
    // Bodies go into files of their own, so a package's raw bytes never have to fit into JSON.
    writeText(body, reply.body);
    if (config.size() > 1) config += ",";
    // Nothing is escaped here, so field, path and mode must be free of quotes and backslashes.
    config += "\"" + field + "\": {\"file\": \"" + body.string() + "\", \"mode\": \"" +
              reply.mode + "\"}";
  }
  config += "}";
  const fs::path configFile = folder / "server.json";
  writeText(configFile, config);
  return std::make_unique<LocalService>(
      std::vector<std::string>{(kScripts / "update_server.py").string(), configFile.string(),
                               certificate.certFile, certificate.keyFile},
      folder);
}

std::unique_ptr<LocalService> startSilentServer(const fs::path& folder,
                                                const std::string& address, int port) {
  // The word "silent" takes the place of the configuration path in the same script.
  return std::make_unique<LocalService>(
      std::vector<std::string>{(kScripts / "update_server.py").string(), "silent", address,
                               std::to_string(port)},
      folder);
}

std::unique_ptr<LocalService> startProxy(const fs::path& folder, const std::string& mode) {
  return std::make_unique<LocalService>(
      std::vector<std::string>{(kScripts / "connect_proxy.py").string(), mode,
                               std::string(TUNNEL_ONLY_HOST) + "=127.0.0.1"},
      folder);
}

std::string makePackage(const fs::path& folder, const std::string& kind) {
  const fs::path out = folder / ("package-" + kind + ".tar.gz");
  runCommand({"python3", (kScripts / "make_package.py").string(), out.string(), kind});
  return readText(out);
}

std::string testPublicKey() {
  CryptoPP::ed25519Signer signer(kSecret);
  CryptoPP::ed25519Verifier verifier(signer);
  // The verifier hands out its key through a general interface; the cast gets at the raw 32 bytes.
  const auto& key = static_cast<const CryptoPP::ed25519PublicKey&>(verifier.GetKey());
  return std::string(reinterpret_cast<const char*>(key.GetPublicKeyBytePtr()), 32);
}

std::string signBase64(const std::string& bytes) {
  CryptoPP::ed25519Signer signer(kSecret);
  std::string signature(64, '\0');
  // Ed25519 signing draws no random numbers, so the null generator is enough and equal bytes give
  // equal signatures.
  signer.SignMessage(CryptoPP::NullRNG(), reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(),
                     reinterpret_cast<CryptoPP::byte*>(signature.data()));
  std::string text;
  // The source pumps everything through while being constructed, and each filter owns the one
  // attached to it. With false the encoder adds no line breaks: 64 bytes become one line of 88
  // characters.
  CryptoPP::StringSource(signature, true,
                         new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
  return text;
}

bool MemoryCredentialStore::save(const std::string& user, const std::string& proxyAddress,
                                 const std::string& password) {
  // lookup() has to build the same key; saving again for the same pair replaces the password.
  items[user + " " + proxyAddress] = password;
  return true;
}

std::optional<std::string> MemoryCredentialStore::lookup(const std::string& user,
                                                         const std::string& proxyAddress) {
  auto it = items.find(user + " " + proxyAddress);
  if (it == items.end()) return std::nullopt;
  return it->second;
}

// The questions are answered through one global place. The destructor clears it rather than
// restoring an earlier object, so two of these must not overlap.
ScriptedQuestions::ScriptedQuestions(int answer) : answer(answer) { UserQuestions::install(this); }
ScriptedQuestions::~ScriptedQuestions() { UserQuestions::install(nullptr); }

int ScriptedQuestions::askYesNo(wxWindow*, const wxString& text) {
  asked.push_back(text);
  return answer;
}

int ScriptedQuestions::notify(wxWindow*, const wxString& text) {
  notified.push_back(text);
  return MESSAGE_ID_OK;
}

}  // namespace zt::test
