// The seam to the desktop's credential store, which keeps the proxy password out of
// prefs.pref. Production: SecretCredentialStore (libsecret); tests: an in-memory fake.
#pragma once

#include <optional>
#include <string>

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // Stores the password for the user at the proxy address ("host:port"); false when the
  // store is not available or refused it.
  virtual bool save(const std::string& user, const std::string& proxyAddress,
                    const std::string& password) = 0;
  // The stored password, nothing when there is none or no store.
  virtual std::optional<std::string> lookup(const std::string& user,
                                            const std::string& proxyAddress) = 0;
};
