// The check that a downloaded program comes from its maker: an Ed25519 signature over the file's
// exact bytes, made with the maker's private key and checked against the public key the program
// was built with. The key is written as 64 hexadecimal digits (the 32 bytes of the raw key), the
// signature is the 64 raw bytes that the signing tool writes.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// True only when `signatur` is a valid Ed25519 signature of `daten` under the key; an empty or
// malformed key or signature is never valid.
bool SignaturGueltig(std::string_view daten, std::string_view signatur, std::string_view schluesselHex);

}  // namespace zt
