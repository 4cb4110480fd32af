/*
 * Holds the program's byte-level routines for UTF-8 text: trimming, replacing, case mapping, line
 * splitting, UTF-8/UTF-16 conversion and position mapping, tolerant number parsing, word cutting,
 * umlaut and RTF rewriting, and a prepared substring test. Every routine that walks characters
 * uses the private decoder Utf8Zeichen. Malformed bytes are either copied raw (case mapping) or
 * counted as U+FFFD (UTF-16 and RTF paths), one byte at a time. The umlaut routines are
 * fixed-order chains of Ersetzen run through Anwenden, so each pair sees the previous pair's
 * output. Suchmuster chooses two filter bytes of its needle once, by a static frequency table, and
 * only compares whole needles where both fit.
 */
#include "store/Texte.h"

#include <locale.h>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "platform/Plattform.h"
#include "store/Zuruecksetzen.h"

namespace zt {

// Read by ProgrammVerzeichnis to choose the path separator; TexteZuruecksetzen puts it back to the
// same value as Betriebssystem returns.
std::string OS = "linux";

void TexteZuruecksetzen() { OS = "linux"; }

namespace {
const Zuruecksetzer kZuruecksetzen(&TexteZuruecksetzen);
}  // namespace

namespace {

// Counts control bytes and the blank as border, but never bytes of 0x80 and above, so trimming
// cannot cut into a UTF-8 character.
bool IstRand(unsigned char c) { return c <= 32; }

struct Ersetzung {
  std::string_view von, nach;
};

// Each pair is applied to the whole result of the pairs before it, so the list order matters: a
// later pair can match text that an earlier pair produced.
std::string Anwenden(std::string_view s, std::initializer_list<Ersetzung> liste) {
  std::string t(s);
  for (const auto& e : liste) t = Ersetzen(t, e.von, e.nach);
  return t;
}

// The seven umlauts the program knows, real and double-encoded.
constexpr std::string_view kAe = "\xC3\xA4", kOe = "\xC3\xB6", kUe = "\xC3\xBC", kSz = "\xC3\x9F", kAeG = "\xC3\x84",
                           kOeG = "\xC3\x96", kUeG = "\xC3\x9C";
constexpr std::string_view kAe2 = "\xC3\x83\xC2\xA4", kOe2 = "\xC3\x83\xC2\xB6", kUe2 = "\xC3\x83\xC2\xBC",
                           kSz2 = "\xC3\x83\xC5\xB8", kAeG2 = "\xC3\x83\xE2\x80\x9E", kOeG2 = "\xC3\x83\xE2\x80\x93",
                           kUeG2 = "\xC3\x83\xC5\x93";

// Decodes one UTF-8 character at s[i]; returns its length, or 0 for an invalid sequence.
std::size_t Utf8Zeichen(std::string_view s, std::size_t i, char32_t& cp) {
  // Worked example: E2 82 AC gives cp 0x2, then 0x82, then 0x20AC, with n = 3.
  unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t n;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  // Lead bytes C0, C1 and F5 to FF are rejected here because they could only start overlong or
  // out-of-range forms.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else
    return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    unsigned char f = static_cast<unsigned char>(s[i + k]);
    if ((f & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (f & 0x3F);
  }
  // Rejects overlong three- and four-byte forms, values above U+10FFFF and surrogate halves, so a
  // returned cp is always a valid scalar value.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Encodes without range checks; callers pass values from Utf8Zeichen, from the
// towlower_l/towupper_l mappings, from AusUtf16 or the ASCII replacement path.
void Utf8Anhaengen(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

locale_t Utf8Locale() {
  // Created once on first use; C.UTF-8 is tried first, then en_US.UTF-8. It stays null when
  // neither exists, and the case routines then leave non-ASCII characters unchanged.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

}  // namespace

std::string_view TrimmenSicht(std::string_view s) {
  std::size_t a = 0, e = s.size();
  while (a < e && IstRand(static_cast<unsigned char>(s[a]))) ++a;
  while (e > a && IstRand(static_cast<unsigned char>(s[e - 1]))) --e;
  // The view points into `s`, so the caller must keep the underlying text alive as long as the
  // result is used.
  return s.substr(a, e - a);
}

std::string Trimmen(std::string_view s) { return std::string(TrimmenSicht(s)); }

std::string Ersetzen(std::string_view s, std::string_view von, std::string_view nach) {
  if (von.empty()) return std::string(s);
  std::string out;
  std::size_t pos = 0;
  // When there is no match, the text is returned as a plain copy without building a new string.
  std::size_t treffer = s.find(von);
  if (treffer == std::string_view::npos) return std::string(s);
  out.reserve(s.size());
  while (treffer != std::string_view::npos) {
    out.append(s, pos, treffer - pos);
    out.append(nach);
    // The search continues after the replaced match, so matches never overlap: Ersetzen("aaa",
    // "aa", "b") gives "ba".
    pos = treffer + von.size();
    treffer = s.find(von, pos);
  }
  out.append(s, pos);
  return out;
}

bool Enthaelt(std::string_view text, std::string_view nadel) {
  return !nadel.empty() && text.find(nadel) != std::string_view::npos;
}

bool BeginntMit(std::string_view text, std::string_view anfang) { return text.starts_with(anfang); }
bool EndetMit(std::string_view text, std::string_view ende) { return text.ends_with(ende); }

namespace {

// Each valid UTF-8 character through `abbilden`, which appends what it becomes; bytes that are
// no valid UTF-8 stay as they are.
template <class Abbildung>
std::string ZeichenAbbilden(std::string_view s, Abbildung abbilden) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      abbilden(out, static_cast<char32_t>(c));
      ++i;
      continue;
    }
    char32_t cp;
    std::size_t n = Utf8Zeichen(s, i, cp);
    // A byte that starts no valid character is copied unchanged and the walk resumes at the next
    // byte, so a broken sequence never swallows the valid bytes after it.
    if (n == 0) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    abbilden(out, cp);
    i += n;
  }
  return out;
}

}  // namespace

std::string Kleinbuchstaben(std::string_view s) {
  locale_t loc = Utf8Locale();
  return ZeichenAbbilden(s, [loc](std::string& out, char32_t cp) {
    if (cp < 0x80) {
      // ASCII letters are mapped directly, so they change case even when no UTF-8 locale could be
      // opened.
      out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp);
    } else if (cp == 0x130) {  // capital I with dot: its full lower-case form is two characters
      // U+0130 is handled apart because towlower_l yields a single character, while the code
      // writes the two-character form of i plus combining dot above.
      out += "i\xCC\x87";
    } else {
      Utf8Anhaengen(out, loc ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), loc)) : cp);
    }
  });
}

std::string Grossbuchstaben(std::string_view s) {
  locale_t loc = Utf8Locale();
  return ZeichenAbbilden(s, [loc](std::string& out, char32_t cp) {
    // Has no special cases: a character with no single upper-case form, such as ß, comes back
    // unchanged from towupper_l.
    if (cp < 0x80)
      out += static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 32 : cp);
    else
      Utf8Anhaengen(out, loc ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), loc)) : cp);
  });
}

std::vector<std::string> ZeilenTeilen(std::string_view s) {
  std::vector<std::string> z;
  ZeilenDurchlaufen(s, [&](std::string_view l) { z.emplace_back(l); });
  return z;
}

std::string ZahlAlsText(long long n) { return std::to_string(n); }

std::u16string NachUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    std::size_t n = Utf8Zeichen(s, i, cp);
    // Each invalid byte becomes one U+FFFD and advances one byte, so n bad bytes give n
    // replacement units.
    if (n == 0) {
      cp = 0xFFFD;
      n = 1;
    }
    // Worked example: U+1F600 becomes 0xF600, giving the pair D83D DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += n;
  }
  return out;
}

std::string AusUtf16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    Utf8Anhaengen(out, cp);
  }
  return out;
}

int Utf16Position(std::string_view s, std::size_t byte) {
  int u = 0;
  // A character that begins before `byte` counts whole even if `byte` falls inside it: for "aé"
  // (61 C3 A9) and byte 2 the result is 2.
  for (std::size_t i = 0; i < s.size() && i < byte;) {
    char32_t cp;
    std::size_t n = Utf8Zeichen(s, i, cp);
    if (n == 0) n = 1, cp = 0xFFFD;
    u += cp >= 0x10000 ? 2 : 1;
    i += n;
  }
  return u;
}

std::size_t BytePosition(std::string_view s, int utf16) {
  int u = 0;
  std::size_t i = 0;
  // Stops only after a whole character, so a count that falls inside a surrogate pair lands after
  // it: for a text starting with U+1F600, utf16 = 1 gives byte 4.
  while (i < s.size() && u < utf16) {
    char32_t cp;
    std::size_t n = Utf8Zeichen(s, i, cp);
    if (n == 0) n = 1, cp = 0xFFFD;
    u += cp >= 0x10000 ? 2 : 1;
    i += n;
  }
  return i;
}

// --- the program's text routines ---------------------------------------------------------

std::int32_t ZahlAusText(std::string_view s) {
  // First as a signed decimal number, leading blanks allowed.
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::size_t start = i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  // Stays false when nothing follows the optional sign, so "" and "-" go to the digit-collecting
  // branch and give 0.
  bool ziffern = i < s.size();
  for (std::size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') ziffern = false;
  if (ziffern) {
    long long wert = 0;
    bool zuGross = false;
    for (std::size_t k = i; k < s.size(); ++k) {
      wert = wert * 10 + (s[k] - '0');
      // Stopping just past the magnitude of INT32_MIN keeps the long long from overflowing on long
      // digit strings. "-2147483648" is accepted; "2147483648" falls through and gives INT32_MAX.
      if (wert > 2147483648LL) {
        zuGross = true;
        break;
      }
    }
    bool negativ = s[start] == '-';
    if (!zuGross && (negativ ? wert <= 2147483648LL : wert <= 2147483647LL))
      return static_cast<std::int32_t>(negativ ? -wert : wert);
  }
  // Otherwise only the digits count.
  long long wert = 0;
  // Collects every digit regardless of position: "12a3" gives 123 and "-1x" gives 1, so the sign
  // is lost in this branch.
  for (char c : s) {
    if (c < '0' || c > '9') continue;
    wert = wert * 10 + (c - '0');
    if (wert > INT32_MAX) return INT32_MAX;
  }
  return static_cast<std::int32_t>(wert);
}

std::string Betriebssystem() { return "linux"; }

std::string Pfadtrenner(std::string_view os) { return os == "win" ? "\\" : "/"; }

std::string ProgrammVerzeichnis() {
  plattform().nachrichtenVerarbeiten();
  std::string exe = plattform().programmDatei();
  std::string trenner = Pfadtrenner(OS);
  std::size_t p = exe.rfind(trenner);
  // The result keeps the trailing separator, and it is empty when the program path holds no
  // separator.
  return p == std::string::npos ? std::string() : exe.substr(0, p + 1);
}

std::string ErstesWort(std::string_view s) {
  std::string t = Trimmen(s);
  std::size_t b = t.find(' ');
  // Only the blank separates words here; a tab stays inside the word. "ab\ncd ef" is first cut to
  // "ab\ncd" and then to "ab".
  if (b != std::string::npos) t.resize(b);
  std::size_t z = t.find_first_of("\r\n");
  if (z != std::string::npos) t.resize(z);
  return t;
}

std::string TabsEntfernen(std::string_view s) { return Trimmen(Ersetzen(s, "\t", " ")); }

std::string LetztesWort(std::string_view s) {
  std::string t = Trimmen(s);
  for (char& c : t)
    if (c == '\r' || c == '\n' || c == '.') c = ' ';
  // Each step keeps at most the 10000 bytes after the first blank.
  std::size_t a = 0, e = t.size();
  for (;;) {
    std::size_t b = t.find(' ', a);
    if (b == std::string::npos || b >= e) break;
    a = b + 1;
    // Trace for "ab cd": the blank at 2 gives a = 3 and e = min(5, 10003) = 5; no blank follows,
    // so "cd" is returned.
    e = std::min(e, a + 10000);
  }
  return t.substr(a, e - a);
}

std::string OhneErstesWort(std::string_view s) {
  std::string t = Trimmen(s);
  std::size_t b = t.find(' ');
  if (b == std::string::npos) return "";
  // The rest is capped at 100000 bytes counted from the blank.
  return Trimmen(std::string_view(t).substr(b, 100000));
}

std::string OhneLetztesWort(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (c == '\r' || c == '\n' || c == '.') c = ' ';
  t = Trimmen(t);
  if (t.find(' ') == std::string::npos) return t;
  // Cuts at the last blank, hyphen or colon: "a-b c" gives "a-b" and "a b-c" gives "a b". A text
  // without a blank is returned whole even if it holds a hyphen.
  std::size_t p = t.find_last_of(" -:");
  t.resize(p);
  return Trimmen(t);
}

std::string OhneLetztesZeichen(std::string_view s) {
  // Drops one byte, not one character, so a final multi-byte UTF-8 character is split.
  return s.empty() ? std::string() : std::string(s.substr(0, s.size() - 1));
}

std::string NurZiffern(std::string_view s) {
  // An empty input gives "0", but a non-empty input without digits gives "".
  if (s.empty()) return "0";
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string NurBuchstaben(std::string_view s) {
  std::string out;
  // Only ASCII letters and blanks are kept; umlauts and other UTF-8 bytes are dropped.
  for (char c : s)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ') out += c;
  return out;
}

std::string MarkdownZeichenEntfernen(std::string_view s) {
  // A single pass does not collapse longer runs: four blanks become two. Line breaks turn into
  // blanks after that step, so they can leave new double blanks.
  return Anwenden(s, {{"# ", ""}, {"- ", " "}, {"  ", " "}, {"\r", ""}, {"\n", " "}});
}

std::string ImportZeichenBereinigen(std::string_view s) {
  return Anwenden(s, {{"-", " "}, {"\n", " "}, {"\f", " "}, {"\xC2\xA4", ""}});
}

std::string UmlauteUmschreiben(std::string_view s) {
  return Anwenden(s, {{kAeG, "Ae"}, {kOeG, "Oe"}, {kUeG, "Ue"}, {kAe, "ae"}, {kOe, "oe"}, {kUe, "ue"}, {kSz, "ss"}});
}

std::string Utf8Reparieren(std::string_view s) {
  return Anwenden(s, {{kAe2, kAe}, {kOe2, kOe}, {kSz2, kSz}, {kUe2, kUe}, {kAeG2, kAeG}, {kUeG2, kUeG}, {kOeG2, kOeG}});
}

std::string NachUtf8Bytes(std::string_view s) {
  // RTF escapes and real umlauts both end up as the double-encoded forms, the reverse of what
  // Utf8Reparieren does.
  return Anwenden(s, {{"\\'e4", kAe2},
                      {"\\'f6", kOe2},
                      {"\\'df", kSz2},
                      {"\\'fc", kUe2},
                      {"\\'c4", kAeG2},
                      {"\\'dc", kUeG2},
                      {"\\'d6", kOeG2},
                      {kAe, kAe2},
                      {kOe, kOe2},
                      {kSz, kSz2},
                      {kUe, kUe2},
                      {kAeG, kAeG2},
                      {kUeG, kUeG2},
                      {kOeG, kOeG2}});
}

std::string UmlauteNachRtf(std::string_view s) {
  return Anwenden(s, {{kAe2, "\\'e4"},
                      {kOe2, "\\'f6"},
                      {kSz2, "\\'df"},
                      {kUe2, "\\'fc"},
                      {kAeG2, "\\'c4"},
                      {kOeG2, "\\'d6"},
                      {kUeG2, "\\'dc"},
                      {kAe, "\\'e4"},
                      {kOe, "\\'f6"},
                      {kSz, "\\'df"},
                      {kUe, "\\'fc"},
                      {kAeG, "\\'c4"},
                      {kOeG, "\\'d6"},
                      {kUeG, "\\'dc"}});
}

std::string WortAmCursor(std::u16string_view text, int caret) {
  if (caret < 0) caret = 0;
  // The caret is clamped to the text. Any unit at or below 0x20 ends the word, so a caret between
  // two blanks gives "".
  std::size_t p = std::min<std::size_t>(static_cast<std::size_t>(caret), text.size());
  std::size_t a = p, e = p;
  while (a > 0 && text[a - 1] > 0x20) --a;
  while (e < text.size() && text[e] > 0x20) ++e;
  return AusUtf16(text.substr(a, e - a));
}

std::string RtfText(std::string_view s) {
  std::string t;
  t.reserve(s.size() + 8);
  for (char c : s) {
    // The braces and backslashes are escaped before UmlauteNachRtf runs, so the backslashes of the
    // \'xx forms it inserts are not doubled.
    if (c == '\\' || c == '{' || c == '}') t += '\\';
    t += c;
  }
  t = UmlauteNachRtf(t);
  std::string out;
  out.reserve(t.size() + 8);
  for (std::size_t i = 0; i < t.size();) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t cp;
    std::size_t n = Utf8Zeichen(t, i, cp);
    if (n == 0) {
      cp = 0xFFFD;
      n = 1;
    }
    auto einheit = [&out](char16_t u) {
      out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(u))) + "?";
    };
    if (cp >= 0x10000) {
      char32_t v = cp - 0x10000;
      einheit(static_cast<char16_t>(0xD800 + (v >> 10)));
      einheit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      einheit(static_cast<char16_t>(cp));
    }
    i += n;
  }
  return out;
}

std::size_t ZeichenLaenge(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  char32_t cp;
  std::size_t n = Utf8Zeichen(s, i, cp);
  // Never returns 0 inside the text, so callers stepping by it always advance.
  return n == 0 ? 1 : n;
}

std::string ZeichengenauKuerzen(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t l = ZeichenLaenge(s, i);
    // A character that would cross `n` ends the cut: "aé" with n = 2 gives "a".
    if (i + l > n) break;
    i += l;
  }
  return std::string(s.substr(0, i));
}

}  // namespace zt

namespace zt {

namespace {

// How common a byte is in ordinary (German or English) text; higher is more common.
std::array<unsigned char, 256> Haeufigkeiten() {
  std::array<unsigned char, 256> h{};
  const char* buchstaben = "enisratdhulcgmobwfkzpvjyxq";  // the most common first
  for (int i = 0; buchstaben[i]; ++i) {
    // Lower-case letters rank by their place in the string (e gets 250, n 246), and their
    // upper-case forms get a lower score from the same order (E gets 120). Bytes not set stay 0
    // and count as rarest.
    h[static_cast<unsigned char>(buchstaben[i])] = static_cast<unsigned char>(250 - 4 * i);
    h[static_cast<unsigned char>(buchstaben[i] - 32)] = static_cast<unsigned char>(120 - 2 * i);
  }
  h[' '] = 255;
  for (unsigned char c : {'.', ',', '\r', '\n'}) h[c] = 140;
  for (unsigned char c = '0'; c <= '9'; ++c) h[c] = 90;
  h[0xC3] = 150;  // lead byte of the umlauts and of many Latin letters
  for (unsigned char c : {0xA4, 0xB6, 0xBC, 0x9F}) h[c] = 110;
  return h;
}

}  // namespace

Suchmuster::Suchmuster(std::string nadel) : nadel_(std::move(nadel)) {
  // The byte whose table score is lowest becomes selten_; on equal scores the earliest position
  // wins.
  static const std::array<unsigned char, 256> h = Haeufigkeiten();
  for (std::size_t i = 1; i < nadel_.size(); ++i)
    if (h[static_cast<unsigned char>(nadel_[i])] < h[static_cast<unsigned char>(nadel_[selten_])]) selten_ = i;
  // A second byte at another place, of another value where the needle has one: two bytes tested
  // together rarely both fit where the needle does not.
  zweit_ = selten_ == 0 ? nadel_.size() - 1 : 0;
  for (std::size_t i = 0; i < nadel_.size(); ++i) {
    if (i == selten_) continue;
    const auto wert = [&](std::size_t k) {
      // Adding 256 for bytes equal to the rare byte makes any byte of another value win, so the
      // two tested bytes differ where the needle allows it.
      return (nadel_[k] == nadel_[selten_] ? 256 : 0) + h[static_cast<unsigned char>(nadel_[k])];
    };
    if (wert(i) < wert(zweit_)) zweit_ = i;
  }
}

bool Suchmuster::in(std::string_view text) const {
  const std::size_t m = nadel_.size();
  if (m == 0 || text.size() < m) return false;
  // A one-byte needle is handled apart because it has no second position to test.
  if (m == 1) return std::memchr(text.data(), nadel_[0], text.size()) != nullptr;
#if defined(__SSE2__)
  {
    // Sixteen places at a time, by the two chosen bytes; a place where both fit is compared whole.
    const char* const anfang = text.data();
    const std::size_t letzte = text.size() - m;  // the last place a match can begin
    const __m128i a = _mm_set1_epi8(nadel_[selten_]), b = _mm_set1_epi8(nadel_[zweit_]);
    std::size_t p = 0;
    // Going only while p + 15 <= letzte keeps all sixteen starts valid, so both loads read no
    // further than the text's last byte.
    for (; p + 15 <= letzte; p += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(anfang + p + selten_));
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(anfang + p + zweit_));
      auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(y, b))));
      // Each set bit is one start where both chosen bytes fit; bits &= bits - 1 clears the lowest
      // bit after its whole comparison.
      for (; bits != 0; bits &= bits - 1)
        if (std::memcmp(anfang + p + static_cast<std::size_t>(__builtin_ctz(bits)), nadel_.data(), m) == 0) return true;
    }
    for (; p <= letzte; ++p)
      if (anfang[p + selten_] == nadel_[selten_] && anfang[p + zweit_] == nadel_[zweit_] &&
          std::memcmp(anfang + p, nadel_.data(), m) == 0)
        return true;
    // With SSE2 this block always returns, so the adaptive search below is compiled in only
    // without it.
    return false;
  }
#endif
  // Once the rare byte has proved common in these texts, the general search serves at once.
  if (texte_ >= 32 && umstiege_ * 2 > texte_) return memmem(text.data(), text.size(), nadel_.data(), m) != nullptr;
  ++texte_;
  const char* anfang = text.data();
  const char* p = anfang + selten_;
  // One past the last place where the rare byte of a whole match can stand.
  const char* ende = anfang + (text.size() - m) + selten_ + 1;
  const char c = nadel_[selten_];
  std::size_t fehlgriffe = 0;
  while (p < ende) {
    p = static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(ende - p)));
    if (!p) return false;
    const char* start = p - selten_;
    if (std::memcmp(start, nadel_.data(), m) == 0) return true;
    ++p;
    // When the rare byte is not rare in this text, the rest goes to the general search.
    if (++fehlgriffe > 8 && fehlgriffe * 64 > static_cast<std::size_t>(p - anfang)) {
      ++umstiege_;
      std::string_view rest = text.substr(static_cast<std::size_t>(start + 1 - anfang));
      return memmem(rest.data(), rest.size(), nadel_.data(), m) != nullptr;
    }
  }
  return false;
}

std::size_t GruppenEnde(std::string_view s, std::size_t i) {
  int tiefe = 0;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] == '\\') {
      ++j;
    } else if (s[j] == '{') {
      ++tiefe;
    } else if (s[j] == '}' && --tiefe == 0) {
      return j + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace zt
