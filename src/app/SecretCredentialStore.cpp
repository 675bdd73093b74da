/*
 * Stores and finds proxy passwords through libsecret's synchronous calls, which block the calling
 * thread until the service replies. Both methods use the same schema and the same two attributes,
 * so an item saved for a user and address is found again by that pair.
 */
#include "app/SecretCredentialStore.h"

#include <libsecret/secret.h>

namespace {

const SecretSchema* proxySchema() {
  // Static, so the returned pointer stays valid. The entry with a null name ends the attribute
  // list.
  static const SecretSchema schema = {
      "com.halvengard.Zettora.Proxy",
      SECRET_SCHEMA_NONE,
      {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"proxy", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

}  // namespace

bool SecretCredentialStore::save(const std::string& user, const std::string& proxyAddress,
                                 const std::string& password) {
  GError* error = nullptr;
  const std::string label = "Zettora proxy " + proxyAddress;
  // The last nullptr ends the variadic attribute list. Saving again with equal attributes replaces
  // the item.
  const gboolean stored = secret_password_store_sync(
      proxySchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
      &error, "user", user.c_str(), "proxy", proxyAddress.c_str(), nullptr);
  if (error) g_error_free(error);
  return stored && !error;
}

std::optional<std::string> SecretCredentialStore::lookup(const std::string& user,
                                                         const std::string& proxyAddress) {
  GError* error = nullptr;
  gchar* password = secret_password_lookup_sync(proxySchema(), nullptr, &error, "user",
                                                 user.c_str(), "proxy", proxyAddress.c_str(),
                                                 nullptr);
  if (error) g_error_free(error);
  // Null means either an error or no matching item; callers get nullopt for both.
  if (!password) return std::nullopt;
  // Copied before the release, because secret_password_free wipes the buffer.
  std::string result(password);
  secret_password_free(password);
  return result;
}
