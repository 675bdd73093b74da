// The addresses and replies of the update server. The base address is one https constant,
// or the environment variable ZETTORA_UPDATE_URL when it is set (empty: no check); every
// request appends its query field to it, the value percent-encoded.
#pragma once

#include <cstddef>
#include <string>

class UpdateServer {
 public:
  static const char* const DEFAULT_BASE_URL;
  static const char* const BASE_URL_VARIABLE;  // "ZETTORA_UPDATE_URL"
  // A reply to the check longer than this offers nothing.
  static constexpr std::size_t MAX_CHECK_REPLY = 4096;
  // The signature reply (Base64 of 64 bytes, with some room for line ends).
  static constexpr std::size_t MAX_SIGNATURE_REPLY = 1024;
  // The largest package accepted.
  static constexpr long long MAX_PACKAGE_BYTES = 512LL * 1024 * 1024;

  // The base address in force ("" when checks are switched off).
  static std::string baseUrl();
  // base + "&v=" + version, "&u=" + id, "&s=" + id.
  static std::string checkUrl(const std::string& base, const std::string& version);
  static std::string downloadUrl(const std::string& base, const std::string& versionId);
  static std::string signatureUrl(const std::string& base, const std::string& versionId);
  // Query-value encoding: unreserved characters stay, every other byte becomes %XX.
  static std::string encodeQueryValue(const std::string& utf8);
  // True, with the version id (the rest of the body, unchanged), when the body begins
  // with "NEW VERSION: ".
  static bool parseOffer(const std::string& body, std::string& versionId);
};
