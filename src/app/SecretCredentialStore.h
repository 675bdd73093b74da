// CredentialStore on the desktop's Secret Service (libsecret): one item per proxy user
// and address. Without a running service every call fails quietly.
#pragma once

#include "app/CredentialStore.h"

class SecretCredentialStore : public CredentialStore {
 public:
  bool save(const std::string& user, const std::string& proxyAddress,
            const std::string& password) override;
  std::optional<std::string> lookup(const std::string& user,
                                    const std::string& proxyAddress) override;
};
