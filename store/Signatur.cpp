/*
 * Checks an Ed25519 signature over a byte string with OpenSSL: the hex key is decoded to its raw
 * 32 bytes, turned into a public key, and the signature is verified in one call. Each failure on
 * the way returns false, and the unique_ptr deleters free the key and the context on every return
 * path.
 */
#include "store/Signatur.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace zt {

namespace {

constexpr std::size_t kSchluesselBytes = 32;
constexpr std::size_t kSignaturBytes = 64;

// Accepts both letter cases; -1 marks any byte that is no hex digit.
int Hexziffer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two digits per byte, high first: "1f" gives 1*16+15 = 31. Any length other than 64 digits fails
// before a byte is read.
bool SchluesselLesen(std::string_view hex, std::array<unsigned char, kSchluesselBytes>& aus) {
  if (hex.size() != 2 * kSchluesselBytes) return false;
  for (std::size_t i = 0; i < kSchluesselBytes; ++i) {
    const int hoch = Hexziffer(hex[2 * i]), tief = Hexziffer(hex[2 * i + 1]);
    if (hoch < 0 || tief < 0) return false;
    aus[i] = static_cast<unsigned char>(hoch * 16 + tief);
  }
  return true;
}

struct SchluesselFrei {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct KontextFrei {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

bool SignaturGueltig(std::string_view daten, std::string_view signatur, std::string_view schluesselHex) {
  std::array<unsigned char, kSchluesselBytes> roh{};
  // The signature length is checked before OpenSSL is touched.
  if (signatur.size() != kSignaturBytes || !SchluesselLesen(schluesselHex, roh)) return false;
  std::unique_ptr<EVP_PKEY, SchluesselFrei> schluessel(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, roh.data(), roh.size()));
  std::unique_ptr<EVP_MD_CTX, KontextFrei> kontext(EVP_MD_CTX_new());
  if (!schluessel || !kontext) return false;
  // Ed25519 hashes internally, so no digest is named, and only the one-shot EVP_DigestVerify is
  // used, with no update steps.
  if (EVP_DigestVerifyInit(kontext.get(), nullptr, nullptr, nullptr, schluessel.get()) != 1) return false;
  // Only 1 means valid; 0 and negative error results both count as invalid.
  return EVP_DigestVerify(kontext.get(), reinterpret_cast<const unsigned char*>(signatur.data()), signatur.size(),
                          reinterpret_cast<const unsigned char*>(daten.data()), daten.size()) == 1;
}

}  // namespace zt
