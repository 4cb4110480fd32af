// Text routines shared by every part of the program. Texts are UTF-8 byte strings: positions,
// lengths and cuts count bytes, except where a routine says it works on UTF-16 code units.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt {

// The operating-system tag, set once at start-up from Betriebssystem().
extern std::string OS;
// Back to the state before start-up: the operating-system tag of this build.
void TexteZuruecksetzen();

// --- basic helpers -------------------------------------------------------------------------
// Removes every byte from 0 to 32 at both ends.
std::string Trimmen(std::string_view s);
// The same part of `s`, without a copy.
std::string_view TrimmenSicht(std::string_view s);
// Replaces every occurrence, case-sensitive, left to right without overlap. An empty `von` changes nothing.
std::string Ersetzen(std::string_view s, std::string_view von, std::string_view nach);
// True when `nadel` occurs in `text`. An empty needle never occurs.
bool Enthaelt(std::string_view text, std::string_view nadel);
bool BeginntMit(std::string_view text, std::string_view anfang);
bool EndetMit(std::string_view text, std::string_view ende);
// Lower case by the full Unicode mapping; bytes that are no valid UTF-8 stay as they are.
std::string Kleinbuchstaben(std::string_view s);
// Upper case character by character (a character without a single upper-case form, such as
// "ß", stays); bytes that are no valid UTF-8 stay as they are.
std::string Grossbuchstaben(std::string_view s);
// Splits into lines: CR LF, a lone LF and a lone CR each end a line; the last line may lack an
// end; a text ending in a line end has no empty line after it.
std::vector<std::string> ZeilenTeilen(std::string_view s);
// The first byte in [p, ende) that is `a` or `b`; ende when there is none. One pass over the
// bytes, sixteen at a time, so that a whole file can be scanned for two bytes at once.
inline const char* ErstesVon(const char* p, const char* const ende, char a, char b) {
#if defined(__SSE2__)
  const __m128i ma = _mm_set1_epi8(a), mb = _mm_set1_epi8(b);
  for (; ende - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int treffer = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, ma), _mm_cmpeq_epi8(block, mb)));
    if (treffer != 0) return p + __builtin_ctz(static_cast<unsigned>(treffer));
  }
#endif
  while (p < ende && *p != a && *p != b) ++p;
  return p;
}
// Calls zeile(line) for each line of s, split as ZeilenTeilen splits. Each line's end is found in
// one pass and the callback is called directly, so that whole database files go through it fast.
template <class F>
void ZeilenDurchlaufen(std::string_view s, F&& zeile) {
  const char* p = s.data();
  const char* const ende = p + s.size();
  while (p < ende) {
    const char* e = ErstesVon(p, ende, '\r', '\n');
    zeile(std::string_view(p, static_cast<std::size_t>(e - p)));
    if (e == ende) return;
    if (*e == '\r' && e + 1 < ende && e[1] == '\n') ++e;
    p = e + 1;
  }
}
std::string ZahlAlsText(long long n);

// UTF-8 <-> UTF-16. Invalid UTF-8 bytes become U+FFFD on the way to UTF-16.
std::u16string NachUtf16(std::string_view s);
std::string AusUtf16(std::u16string_view s);
// UTF-16 code units before byte position `byte` of `s`, and back.
int Utf16Position(std::string_view s, std::size_t byte);
std::size_t BytePosition(std::string_view s, int utf16);

// --- the program's text routines ---------------------------------------------------------
// Tolerant number conversion: a text that is no number gives the digits it holds, or 0;
// a digit string beyond the signed 32-bit range gives 2147483647.
std::int32_t ZahlAusText(std::string_view s);
std::string Betriebssystem();
std::string Pfadtrenner(std::string_view os);
std::string ProgrammVerzeichnis();

std::string ErstesWort(std::string_view s);
std::string TabsEntfernen(std::string_view s);
std::string LetztesWort(std::string_view s);
std::string OhneErstesWort(std::string_view s);
std::string OhneLetztesWort(std::string_view s);
std::string OhneLetztesZeichen(std::string_view s);
std::string NurZiffern(std::string_view s);
std::string NurBuchstaben(std::string_view s);
std::string MarkdownZeichenEntfernen(std::string_view s);
std::string ImportZeichenBereinigen(std::string_view s);
std::string UmlauteUmschreiben(std::string_view s);
std::string Utf8Reparieren(std::string_view s);
std::string NachUtf8Bytes(std::string_view s);
std::string UmlauteNachRtf(std::string_view s);
// The word around a caret in an edit control's text; the caret counts UTF-16 code units.
std::string WortAmCursor(std::u16string_view text, int caret);

// Record text for RTF output: "\", "{" and "}" escaped, the seven umlauts as UmlauteNachRtf
// writes them, every other non-ASCII character as "\uN?". Every RTF writer uses this.
std::string RtfText(std::string_view s);

// Byte length of the UTF-8 character that starts at byte i (1 for a byte that starts none).
std::size_t ZeichenLaenge(std::string_view s, std::size_t i);
// The first n bytes at most, without splitting a character: a character that would be cut is
// left out whole.
std::string ZeichengenauKuerzen(std::string_view s, std::size_t n);

// The end of the braced group whose "{" stands at s[i] (the index after its "}"), or npos when it
// does not close in s. A backslash escapes the byte after it, as in RTF and LaTeX.
std::size_t GruppenEnde(std::string_view s, std::size_t i);

// A needle prepared for testing many texts, as the full-text search does: the same answers as
// Enthaelt (an empty needle never occurs), found by way of the needle's rarest byte.
class Suchmuster {
 public:
  explicit Suchmuster(std::string nadel = std::string());
  bool in(std::string_view text) const;
  const std::string& nadel() const { return nadel_; }

 private:
  std::string nadel_;
  std::size_t selten_ = 0;  // position of the byte that ordinary text holds least often
  std::size_t zweit_ = 0;   // the rarest of the other bytes (another value where there is one)
  // Texts tested by way of the rare byte, and how many of them it failed in (it was common).
  mutable std::size_t texte_ = 0, umstiege_ = 0;
};

}  // namespace zt
