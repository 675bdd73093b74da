// The update check at start-up (the UpdateCheck of StartupServices): asks the update
// server whether a newer version exists, asks the user ("LOAD_UPDATE" through
// UserQuestions), downloads the package and its signature into the "update" folder while
// a progress dialog shows how far it got, verifies it and has UpdateInstaller unpack it.
// Only a completed installation ends start-up; every failure after the user said yes
// shows "ERROR_START_UPDATE". The network, the credential store, the public key, the
// base address and the progress display are handed in, so tests run it against a local
// server. User-interface thread, during start-up; every network wait is bounded.
#pragma once

#include "app/HttpClient.h"
#include "app/StartupServices.h"

#include <functional>
#include <future>
#include <memory>
#include <string>

class CredentialStore;

// The progress display of a download, as the check sees it.
class UpdateProgress {
 public:
  virtual ~UpdateProgress() = default;
  virtual void show() = 0;
  // 0..100; the display is painted before this returns.
  virtual void setPercent(int percent) = 0;
  virtual void hide() = 0;
};

class ProgramUpdateCheck : public UpdateCheck {
 public:
  // Results of getUpdate.
  static constexpr int CHECK_FAILED = -1;
  static constexpr int ACCEPTED = 0;
  static constexpr int DECLINED = 1;
  static constexpr int NO_UPDATE = 4;

  static constexpr const char* PACKAGE_NAME = "Zettora_update.tar.gz";

  struct Wiring {
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<CredentialStore> credentials;  // may be null: no store
    std::string publicKey;                         // raw 32 bytes
    std::string baseUrl;                           // "" switches the check off
    std::function<std::unique_ptr<UpdateProgress>()> makeProgress;  // may be empty
  };

  // The program's wiring: HTTPS through POCO, the desktop's credential store, the
  // compiled-in key, UpdateServer::baseUrl() and the UpdateDlg.
  ProgramUpdateCheck();
  explicit ProgramUpdateCheck(Wiring wiring);
  ~ProgramUpdateCheck() override;

  // Asks the server about this version on a worker thread; getUpdate takes the answer.
  void startAsking() override;
  bool run(const wxString& preferenceDir, const wxString& execDir, wxWindow* parent) override;

  // The check of `version`: CHECK_FAILED (no answer, an error, no base address),
  // ACCEPTED (offered, the user said yes, the download ran), DECLINED, NO_UPDATE.
  // An answer that startAsking fetched for the same version is used instead of asking.
  int getUpdate(const std::string& version);
  // Downloads the package of the id into "update" (in "PREFERENCE_PATH") under a
  // temporary name, renamed when complete, and fetches its signature; true when both
  // arrived whole.
  bool downloadVersion(const std::string& versionId);
  // The proxy of "PROXY" (moving a clear-text password into the credential store);
  // false when the setting is unusable.
  bool applyProxy(HttpProxy& proxy) const;

 private:
  // The server's answer to the check, or none.
  struct CheckReply {
    bool answered = false;
    bool tooLong = false;
    std::string text;
  };
  static CheckReply ask(const std::shared_ptr<HttpClient>& http, const std::string& url,
                        const HttpProxy& proxy);
  bool failInstall() const;

  Wiring wiring;
  std::string askedVersion;  // of the pending answer
  std::future<CheckReply> pendingReply;
  std::unique_ptr<UpdateProgress> progress;
  std::string signature;  // of the last download
};
