// The signature check of the setup program, with keys and signatures made by the openssl tool.
#include "store/Signatur.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "store/Dateien.h"
#include "support/TempOrdner.h"

namespace zt::test {
namespace {

void Befehl(const std::string& befehl) { ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl; }

// The raw public key, in hexadecimal, from the key's DER form (whose last 32 bytes it is).
std::string OeffentlicherSchluessel(const std::string& derDatei) {
  static const char* z = "0123456789abcdef";
  const std::string der = *DateiLesen(derDatei);
  std::string h;
  for (unsigned char c : der.substr(der.size() - 32)) {
    h += z[c >> 4];
    h += z[c & 15];
  }
  return h;
}

TEST(Signatur, OnlyTheMakersSignatureOverTheExactBytesIsValid) {
  TempOrdner t;
  Befehl("cd " + t.ordner + " && for n in a b; do openssl genpkey -algorithm ed25519 -out $n.pem &&" +
         " openssl pkey -in $n.pem -pubout -outform DER -out $n.der || exit 1; done && printf 'Inhalt' > d" +
         " && openssl pkeyutl -sign -inkey a.pem -rawin -in d -out d.sig");
  const std::string sig = *DateiLesen(t.pfad("d.sig"));
  const std::string a = OeffentlicherSchluessel(t.pfad("a.der")), b = OeffentlicherSchluessel(t.pfad("b.der"));
  EXPECT_TRUE(SignaturGueltig("Inhalt", sig, a));
  std::string gross = a;
  for (char& c : gross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(SignaturGueltig("Inhalt", sig, gross));
  EXPECT_FALSE(SignaturGueltig("Inhalt", sig, b));
  EXPECT_FALSE(SignaturGueltig("Inhalx", sig, a));
  EXPECT_FALSE(SignaturGueltig("Inhalt", sig.substr(1), a));
  EXPECT_FALSE(SignaturGueltig("Inhalt", "", a));
  EXPECT_FALSE(SignaturGueltig("Inhalt", sig, ""));
  EXPECT_FALSE(SignaturGueltig("Inhalt", sig, a.substr(2) + "zz"));
}

}  // namespace
}  // namespace zt::test
