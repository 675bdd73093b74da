/*
 * Builds the update server's request addresses by joining one percent-encoded field with "&" to a
 * base that must already contain a "?", as the default does, and reads the version id out of an
 * offer.
 */
#include "app/UpdateServer.h"

#include "core/PercentEncoding.h"

#include <cstdlib>

const char* const UpdateServer::DEFAULT_BASE_URL =
    "https://update.halvengard.com/index.php?os=lin";
const char* const UpdateServer::BASE_URL_VARIABLE = "ZETTORA_UPDATE_URL";

std::string UpdateServer::baseUrl() {
  const char* configured = std::getenv(BASE_URL_VARIABLE);
  return configured ? std::string(configured) : std::string(DEFAULT_BASE_URL);
}

std::string UpdateServer::encodeQueryValue(const std::string& utf8) {
  return percentEncode(utf8, "-._~");
}

std::string UpdateServer::checkUrl(const std::string& base, const std::string& version) {
  return base + "&v=" + encodeQueryValue(version);
}

std::string UpdateServer::downloadUrl(const std::string& base, const std::string& versionId) {
  return base + "&u=" + encodeQueryValue(versionId);
}

std::string UpdateServer::signatureUrl(const std::string& base, const std::string& versionId) {
  return base + "&s=" + encodeQueryValue(versionId);
}

// A body shorter than the 13-character prefix also compares unequal, and on false versionId keeps
// its old value. "NEW VERSION: 7.1" gives "7.1".
bool UpdateServer::parseOffer(const std::string& body, std::string& versionId) {
  static const std::string prefix = "NEW VERSION: ";
  if (body.compare(0, prefix.size(), prefix) != 0) return false;
  versionId = body.substr(prefix.size());
  return true;
}
