/*
 * Decides whether a file carries a valid Ed25519 signature. The compiled-in key and the signature
 * text both pass through decodeBase64, and verifyFile then checks the lengths before it streams
 * the file through Crypto++.
 */
#include "app/PackageVerifier.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/xed25519.h>

#include <fstream>

#ifndef ZT_UPDATE_PUBLIC_KEY
#define ZT_UPDATE_PUBLIC_KEY ""
#endif

PackageVerifier::PackageVerifier(std::string publicKey) : publicKey(std::move(publicKey)) {}

std::string PackageVerifier::compiledPublicKey() {
  std::string key;
  if (!decodeBase64(ZT_UPDATE_PUBLIC_KEY, key)) return std::string();
  return key;
}

bool PackageVerifier::decodeBase64(const std::string& text, std::string& bytes) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  // Cuts the white space at both ends: " QUJD\n" has first 1 and last 4, so 4 characters remain.
  const std::string body = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (body.size() % 4 != 0) return false;
  const std::size_t padding = body.find('=');
  // The body holds at least 4 characters here, so size - 2 cannot wrap. "QQ==" has its first "="
  // at 2 and passes; "Q===" has it at 1 and fails.
  if (padding != std::string::npos &&
      (padding < body.size() - 2 || body.find_first_not_of('=', padding) != std::string::npos))
    return false;
  for (std::size_t i = 0; i < (padding == std::string::npos ? body.size() : padding); ++i) {
    const char c = body[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '/';
    if (!ok) return false;
  }
  // Cleared only after all checks, so a refused text leaves the caller's bytes as they were.
  bytes.clear();
  CryptoPP::StringSource(body, true,
                         new CryptoPP::Base64Decoder(new CryptoPP::StringSink(bytes)));
  return true;
}

bool PackageVerifier::verifyFile(const std::string& path,
                                 const std::string& signatureBase64) const {
  if (publicKey.size() != 32) return false;
  std::string signature;
  if (!decodeBase64(signatureBase64, signature) ||
      signature.size() != 64)
    return false;
  std::ifstream package(path, std::ios::binary);
  // peek detects an empty file without consuming a byte, so VerifyStream still reads from the
  // start.
  if (!package || package.peek() == std::ifstream::traits_type::eof()) return false;
  try {
    CryptoPP::ed25519Verifier verifier(reinterpret_cast<const CryptoPP::byte*>(publicKey.data()));
    return verifier.VerifyStream(package, reinterpret_cast<const CryptoPP::byte*>(signature.data()),
                                 signature.size());
  } catch (const CryptoPP::Exception&) {
    return false;
  }
}
