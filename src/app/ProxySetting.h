// The main preference "PROXY": empty (a direct connection), "host:port", or
// "user@host:port" / "user:password@host:port". The password is moved into the
// credential store the first time it is read, and prefs.pref is saved at once; with no
// store it stays in the preference. Nothing here logs.
#pragma once

#include "app/HttpClient.h"

#include <string>

class CredentialStore;
class PreferenceManager;

struct ProxySetting {
  bool set = false;         // the text was not empty
  bool valid = true;        // false: set, but no usable host:port
  bool hasUser = false;     // an "@" was there
  bool hasPassword = false; // the credentials held a ":"
  std::string user;
  std::string password;
  std::string address;      // "host:port" as written
  std::string host;         // without IPv6 brackets
  std::uint16_t port = 0;

  bool isSet() const { return set; }

  // Splits the text. The credentials end at the last "@" (a host:port holds none), the
  // user name at their first ":", so a password may hold both ":" and "@".
  static ProxySetting parse(const std::string& text);

  // Reads "PROXY" from prefs, moves a clear-text password into the store (then rewrites
  // "PROXY" without it and saves prefs), and returns the proxy to use; the password comes
  // from the store when the preference holds none. False when "PROXY" is set but unusable.
  static bool apply(PreferenceManager& prefs, CredentialStore* store, HttpProxy& proxy);
};
