// Checks a downloaded update package against the Ed25519 signature the update server
// publishes for it ("&s=" + id: Base64 of 64 bytes over the package's bytes), with the
// public key compiled into the program (CMake cache variable ZT_UPDATE_PUBLIC_KEY, Base64
// of 32 bytes). Without a key nothing verifies.
#pragma once

#include <string>

class PackageVerifier {
 public:
  // publicKey: the 32 raw key bytes (anything else verifies nothing).
  explicit PackageVerifier(std::string publicKey);
  // The key this build carries, raw; empty when none was configured.
  static std::string compiledPublicKey();

  // True only when the file exists, is not empty, and the signature text (Base64, white
  // space around it ignored) is a valid signature of its bytes.
  bool verifyFile(const std::string& path, const std::string& signatureBase64) const;

  // Strict Base64 (RFC 4648 alphabet and padding; white space around it ignored); false
  // for anything else.
  static bool decodeBase64(const std::string& text, std::string& bytes);

 private:
  std::string publicKey;
};
