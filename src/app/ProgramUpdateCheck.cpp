/*
 * Takes the start-up update check from the question to the installation. startAsking can fetch the
 * server's answer early on a worker; run calls getUpdate, which takes that answer or asks now,
 * puts an offer to the user and calls downloadVersion. That method leaves the package in the
 * update folder and its signature text in a member, and run verifies and installs from those two.
 * Replies arrive through size-limited sinks, TextSink in memory and PackageSink on disk.
 */
#include "app/ProgramUpdateCheck.h"

#include "app/CredentialStore.h"
#include "app/LoadedHttpClient.h"
#include "app/PackageVerifier.h"
#include "app/ProxySetting.h"
#include "app/SecretCredentialStore.h"
#include "app/UpdateInstaller.h"
#include "app/UpdateServer.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "dialogs/UpdateDlg.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

wxString translate(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString(key);
}

std::string utf8(const wxString& text) { return text.utf8_string(); }

// A reply kept in memory up to a limit; a longer one is refused.
class TextSink : public HttpSink {
 public:
  explicit TextSink(std::size_t limit) : limit(limit) {}
  bool begin(long long announced) override {
    // The limit is cast to signed because an unannounced length is -1: compared as unsigned it
    // would be huge and refused.
    tooLong = announced > static_cast<long long>(limit);
    return !tooLong;
  }
  bool write(const char* data, std::size_t size) override {
    // Tested before appending, so text stays within the limit even when the server announced no
    // length or sent more than it announced.
    if (text.size() + size > limit) {
      tooLong = true;
      return false;
    }
    text.append(data, size);
    return true;
  }
  std::string text;
  bool tooLong = false;

 private:
  std::size_t limit;
};

// The package, written to an open file; refuses more than announced or than the cap.
class PackageSink : public HttpSink {
 public:
  // The descriptor is borrowed: downloadVersion opens and closes it. progress may be null.
  PackageSink(int fd, UpdateProgress* progress) : fd(fd), progress(progress) {}
  bool begin(long long announcedLength) override {
    announced = announcedLength;
    return announced <= UpdateServer::MAX_PACKAGE_BYTES;
  }
  bool write(const char* data, std::size_t size) override {
    written += static_cast<long long>(size);
    if (written > UpdateServer::MAX_PACKAGE_BYTES || (announced >= 0 && written > announced))
      return false;
    for (std::size_t done = 0; done < size;) {
      // write may take fewer bytes than offered, so the loop goes on from done; a call interrupted
      // by a signal is repeated.
      const ssize_t n = ::write(fd, data + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    // Without an announced length the bar stays where it is.
    if (announced > 0 && progress) {
      const double fraction = std::min(1.0, double(written) / double(announced));
      // Repaints only after more than one point of progress. With 1000 bytes announced and pieces
      // of 4, the calls at 4 and 8 bytes change nothing and the one at 12 sets 1 percent.
      if (fraction - shown > 0.01) {
        progress->setPercent(static_cast<int>(fraction * 100));
        shown = fraction;
      }
    }
    return true;
  }
  // An empty body is not a package. Without an announced length, any other size counts as
  // complete.
  bool complete() const { return written > 0 && (announced < 0 || written == announced); }

 private:
  int fd;
  UpdateProgress* progress;
  long long announced = -1;
  long long written = 0;
  double shown = 0.0;
};

class DialogProgress : public UpdateProgress {
 public:
  DialogProgress() : dialog(new UpdateDlg()) {}
  // wxWidgets windows go through Destroy rather than delete, so that events still pending for the
  // dialog do not meet a dead object.
  ~DialogProgress() override { dialog->Destroy(); }
  void show() override { dialog->showCentred(); }
  void setPercent(int percent) override { dialog->setProgress(percent); }
  void hide() override { dialog->Hide(); }

 private:
  UpdateDlg* dialog;
};

// Creates the folder (and missing parents) with the mode when it does not exist.
bool ensureFolder(const wxString& folder, int mode) {
  if (wxFileName::DirExists(folder)) return true;
  // Silences the wxWidgets message about a failed Mkdir; the caller learns of it from the return
  // value.
  wxLogNull quiet;
  return wxFileName::Mkdir(folder, mode, wxPATH_MKDIR_FULL);
}

}  // namespace

ProgramUpdateCheck::ProgramUpdateCheck()
    : ProgramUpdateCheck(Wiring{std::make_shared<LoadedHttpClient>(
                                    LoadedHttpClient::besideExecutable()),
                                std::make_shared<SecretCredentialStore>(),
                                PackageVerifier::compiledPublicKey(), UpdateServer::baseUrl(),
                                [] { return std::make_unique<DialogProgress>(); }}) {}

ProgramUpdateCheck::ProgramUpdateCheck(Wiring wiring) : wiring(std::move(wiring)) {}

// If an answer is still on its way, destroying pendingReply waits for the worker, as futures from
// std::async do.
ProgramUpdateCheck::~ProgramUpdateCheck() = default;

bool ProgramUpdateCheck::applyProxy(HttpProxy& proxy) const {
  // No preferences means a direct connection, which is a success and not an unusable setting.
  if (!mainPrefs) {
    proxy = HttpProxy();
    return true;
  }
  return ProxySetting::apply(*mainPrefs, wiring.credentials.get(), proxy);
}

// Static because it may run on the worker thread: it uses its arguments and touches no member. An
// exception becomes an unanswered reply here, so that it does not surface later from
// pendingReply.get().
ProgramUpdateCheck::CheckReply ProgramUpdateCheck::ask(const std::shared_ptr<HttpClient>& http,
                                                      const std::string& url,
                                                      const HttpProxy& proxy) {
  TextSink sink(UpdateServer::MAX_CHECK_REPLY);
  CheckReply reply;
  try {
    reply.answered = http->get(url, proxy, sink);
  } catch (const std::exception&) {
    reply.answered = false;
  }
  // Copied even after a failure: a sink that refuses makes get return false, and getUpdate needs
  // to tell an oversized reply from no reply.
  reply.tooLong = sink.tooLong;
  reply.text = std::move(sink.text);
  return reply;
}

void ProgramUpdateCheck::startAsking() {
  // One question at a time: while an answer is pending or not yet taken, another call does
  // nothing.
  if (wiring.baseUrl.empty() || !wiring.http || pendingReply.valid()) return;
  // The proxy is worked out before the worker starts, so the preferences and the credential store
  // are used on the calling thread alone.
  HttpProxy proxy;
  // An unusable proxy setting fails the check when it runs.
  if (!applyProxy(proxy)) return;
  askedVersion = utf8(PROGRAM_VERSION);
  // std::async copies its arguments, so the worker holds its own proxy and a share in the client.
  pendingReply = std::async(std::launch::async, &ProgramUpdateCheck::ask, wiring.http,
                            UpdateServer::checkUrl(wiring.baseUrl, askedVersion), proxy);
}

int ProgramUpdateCheck::getUpdate(const std::string& version) {
  if (wiring.baseUrl.empty() || !wiring.http) return CHECK_FAILED;
  CheckReply reply;
  if (pendingReply.valid() && askedVersion == version) {
    // Blocks until the worker is done. get also empties the future, so the answer serves one check
    // and the next one asks afresh.
    reply = pendingReply.get();
  } else {
    HttpProxy proxy;
    if (!applyProxy(proxy)) return CHECK_FAILED;
    reply = ask(wiring.http, UpdateServer::checkUrl(wiring.baseUrl, version), proxy);
  }
  // A reply over the limit counts as no offer; the other failures count as a failed check.
  if (!reply.answered) return reply.tooLong ? NO_UPDATE : CHECK_FAILED;
  wxLogMessage("NO ERROR WHILE UPDATE-CHECK");
  std::string versionId;
  if (!UpdateServer::parseOffer(reply.text, versionId)) return NO_UPDATE;
  wxLogMessage("NEW VERSION AVAILABLE");
  if (UserQuestions::get().askYesNo(nullptr, translate("LOAD_UPDATE")) != MESSAGE_ID_YES)
    return DECLINED;
  // The result can be ignored: signature is filled only when the whole download succeeded, and run
  // refuses a package whose signature text is empty.
  downloadVersion(versionId);
  return ACCEPTED;
}

bool ProgramUpdateCheck::downloadVersion(const std::string& versionId) {
  // Cleared first, so that a signature from an earlier download cannot stand in when this one
  // fails.
  signature.clear();
  if (!progress && wiring.makeProgress) progress = wiring.makeProgress();
  if (progress) progress->show();

  bool ok = false;
  HttpProxy proxy;
  const wxString folder =
      wxFileName(mainPrefs ? mainPrefs->GetPref("PREFERENCE_PATH") : wxString(), "update")
          .GetFullPath();
  const std::string package = utf8(wxFileName(folder, PACKAGE_NAME).GetFullPath());
  // A failed download must not leave an older package to be taken for this one.
  ::unlink(package.c_str());
  if (applyProxy(proxy) && ensureFolder(folder, 0700)) {
    // The temporary file lies in the same folder as the package, so the rename stays on one file
    // system and replaces the name in one step. mkstemp writes the chosen name back into this
    // string.
    std::string temporary = package + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd >= 0) {
      PackageSink sink(fd, progress.get());
      bool whole = wiring.http->get(UpdateServer::downloadUrl(wiring.baseUrl, versionId), proxy,
                                    sink) &&
                   sink.complete();
      // fsync and close stand left of the && so that they run even after a failed transfer;
      // otherwise the descriptor would leak. Syncing before the rename puts the bytes on disk
      // before the final name appears.
      whole = ::fsync(fd) == 0 && whole;
      whole = ::close(fd) == 0 && whole;
      if (whole && ::rename(temporary.c_str(), package.c_str()) == 0) {
        // Fetched last. If this fails, the package stays in the folder, but signature is empty and
        // verification refuses it.
        TextSink signatureReply(UpdateServer::MAX_SIGNATURE_REPLY);
        if (wiring.http->get(UpdateServer::signatureUrl(wiring.baseUrl, versionId), proxy,
                             signatureReply)) {
          signature = signatureReply.text;
          ok = true;
        }
      } else {
        ::unlink(temporary.c_str());
      }
    }
  }
  if (progress) progress->hide();
  return ok;
}

bool ProgramUpdateCheck::failInstall() const {
  UserQuestions::get().notify(nullptr, translate("ERROR_START_UPDATE"));
  return false;
}

bool ProgramUpdateCheck::run(const wxString& preferenceDir, const wxString& execDir,
                             wxWindow*) {
  const int result = getUpdate(utf8(PROGRAM_VERSION));
  // The lambda runs only for ACCEPTED; the other results skip installation without a message.
  const bool updating = result == ACCEPTED && [&] {
    // Has to be the folder that downloadVersion derives from PREFERENCE_PATH, or the package is
    // not found here.
    const wxString folder = wxFileName(preferenceDir, "update").GetFullPath();
    ensureFolder(folder, 0700);
    const std::string package = utf8(wxFileName(folder, PACKAGE_NAME).GetFullPath());
    // Verification comes before the installer touches the package, so nothing is unpacked from a
    // file that fails it.
    if (!PackageVerifier(wiring.publicKey).verifyFile(package, signature)) return failInstall();
    const std::string target = UpdateInstaller::installTarget(utf8(execDir));
    // The target is tested first, and the || keeps install from running on a forbidden one.
    if (UpdateInstaller::isForbiddenTarget(target) || !UpdateInstaller::install(package, target))
      return failInstall();
    return true;
  }();
  // Drops the progress display on each path, whether or not an installation took place.
  progress.reset();
  return updating;
}
