/*
 * Turns the proxy preference into an HttpProxy. parse only splits and checks the text; apply adds
 * the side effects, moving a password into the store or fetching it from there. User and address
 * as written form the store's key, so save and lookup must pass the same pair.
 */
#include "app/ProxySetting.h"

#include "app/CredentialStore.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"

#include <cctype>

ProxySetting ProxySetting::parse(const std::string& text) {
  ProxySetting setting;
  if (text.empty()) return setting;
  setting.set = true;
  // With "user:p@s:s@host:3128" the last "@" gives the address "host:3128", and the first ":"
  // before it gives the password "p@s:s".
  const std::size_t at = text.rfind('@');
  setting.address = at == std::string::npos ? text : text.substr(at + 1);
  if (at != std::string::npos) {
    setting.hasUser = true;
    const std::string credentials = text.substr(0, at);
    const std::size_t colon = credentials.find(':');
    setting.user = credentials.substr(0, colon);
    if (colon != std::string::npos) {
      setting.hasPassword = true;
      setting.password = credentials.substr(colon + 1);
    }
  }
  // host:port, the host possibly an IPv6 address in brackets.
  const std::size_t colon = setting.address.rfind(':');
  // Stays false until each check below has passed, so the early returns all report an unusable
  // setting.
  setting.valid = false;
  if (colon == std::string::npos || colon == 0) return setting;
  // "[::1]:3128" splits at its last colon, and the host loses its brackets to become "::1".
  std::string host = setting.address.substr(0, colon);
  const std::string port = setting.address.substr(colon + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  if (host.empty() || port.empty() || port.size() > 5) return setting;
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return setting;
  for (char c : host)
    if (std::isspace(static_cast<unsigned char>(c)) || c == '/' || c == '[' || c == ']')
      return setting;
  // At most five digits get here, so stoul can neither throw nor overflow; 99999 is still refused
  // by the range check.
  const unsigned long number = std::stoul(port);
  if (number == 0 || number > 65535) return setting;
  setting.host = host;
  setting.port = static_cast<std::uint16_t>(number);
  setting.valid = true;
  return setting;
}

bool ProxySetting::apply(PreferenceManager& prefs, CredentialStore* store, HttpProxy& proxy) {
  // Reset first, so a false return leaves no old proxy behind.
  proxy = HttpProxy();
  const ProxySetting setting = parse(prefs.GetPref(PROXY).utf8_string());
  if (!setting.isSet()) return true;
  if (!setting.valid) return false;
  proxy.host = setting.host;
  proxy.port = setting.port;
  proxy.user = setting.user;
  if (setting.hasPassword) {
    proxy.password = setting.password;
    // The preference is rewritten only after the store accepted the password; otherwise the sole
    // copy would be lost.
    if (store && store->save(setting.user, setting.address, setting.password)) {
      prefs.ChangePref(PROXY, wxString::FromUTF8(setting.user + "@" + setting.address));
      prefs.Save();
    }
  } else if (setting.hasUser && store) {
    // A password that the store does not have becomes an empty one, and apply still succeeds.
    proxy.password = store->lookup(setting.user, setting.address).value_or(std::string());
  }
  return true;
}
