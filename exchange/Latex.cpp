/*
 * Turns LaTeX markup in a field value into UTF-8 text. LatexDekodieren hands the text to
 * Dekodieren, which walks it once. Accent commands are resolved by Akzent and Zusammensetzen
 * against the table of precomposed letters; a letter missing from the table becomes the base
 * letter plus a combining mark. The letter commands of kBuchstaben and "\&" become their text,
 * while any other command, math between "$" and braces around remaining LaTeX are copied as
 * written. Braced groups are decoded recursively, and with `striche` runs of hyphens become
 * dashes.
 */
#include "exchange/Latex.h"

#include <array>
#include <cstdint>

#include "store/Texte.h"

namespace zt {

namespace {

// One precomposed letter: the accent command's character, its base letter and the code point
// written for the pair.
struct Zusammensetzung {
  char akzent;
  char grund;
  std::uint16_t zeichen;
};

// The accented letters of Latin-1 and Latin Extended-A (and a few of Extended-B) by accent and base.
constexpr Zusammensetzung kZusammen[] = {
    {'"', 'A', 0xC4},   {'"', 'E', 0xCB},   {'"', 'I', 0xCF},   {'"', 'O', 0xD6},   {'"', 'U', 0xDC},
    {'"', 'a', 0xE4},   {'"', 'e', 0xEB},   {'"', 'i', 0xEF},   {'"', 'o', 0xF6},   {'"', 'u', 0xFC},
    {'"', 'y', 0xFF},   {'"', 'Y', 0x178},  {'\'', 'A', 0xC1},  {'\'', 'E', 0xC9},  {'\'', 'I', 0xCD},
    {'\'', 'O', 0xD3},  {'\'', 'U', 0xDA},  {'\'', 'Y', 0xDD},  {'\'', 'a', 0xE1},  {'\'', 'e', 0xE9},
    {'\'', 'i', 0xED},  {'\'', 'o', 0xF3},  {'\'', 'u', 0xFA},  {'\'', 'y', 0xFD},  {'\'', 'C', 0x106},
    {'\'', 'c', 0x107}, {'\'', 'N', 0x143}, {'\'', 'n', 0x144}, {'\'', 'S', 0x15A}, {'\'', 's', 0x15B},
    {'\'', 'Z', 0x179}, {'\'', 'z', 0x17A}, {'\'', 'L', 0x139}, {'\'', 'l', 0x13A}, {'\'', 'R', 0x154},
    {'\'', 'r', 0x155}, {'\'', 'G', 0x1F4}, {'\'', 'g', 0x1F5}, {'`', 'A', 0xC0},   {'`', 'E', 0xC8},
    {'`', 'I', 0xCC},   {'`', 'O', 0xD2},   {'`', 'U', 0xD9},   {'`', 'a', 0xE0},   {'`', 'e', 0xE8},
    {'`', 'i', 0xEC},   {'`', 'o', 0xF2},   {'`', 'u', 0xF9},   {'^', 'A', 0xC2},   {'^', 'E', 0xCA},
    {'^', 'I', 0xCE},   {'^', 'O', 0xD4},   {'^', 'U', 0xDB},   {'^', 'a', 0xE2},   {'^', 'e', 0xEA},
    {'^', 'i', 0xEE},   {'^', 'o', 0xF4},   {'^', 'u', 0xFB},   {'^', 'C', 0x108},  {'^', 'c', 0x109},
    {'^', 'G', 0x11C},  {'^', 'g', 0x11D},  {'^', 'H', 0x124},  {'^', 'h', 0x125},  {'^', 'J', 0x134},
    {'^', 'j', 0x135},  {'^', 'S', 0x15C},  {'^', 's', 0x15D},  {'^', 'W', 0x174},  {'^', 'w', 0x175},
    {'^', 'Y', 0x176},  {'^', 'y', 0x177},  {'~', 'A', 0xC3},   {'~', 'N', 0xD1},   {'~', 'O', 0xD5},
    {'~', 'a', 0xE3},   {'~', 'n', 0xF1},   {'~', 'o', 0xF5},   {'~', 'I', 0x128},  {'~', 'i', 0x129},
    {'~', 'U', 0x168},  {'~', 'u', 0x169},  {'=', 'A', 0x100},  {'=', 'a', 0x101},  {'=', 'E', 0x112},
    {'=', 'e', 0x113},  {'=', 'I', 0x12A},  {'=', 'i', 0x12B},  {'=', 'O', 0x14C},  {'=', 'o', 0x14D},
    {'=', 'U', 0x16A},  {'=', 'u', 0x16B},  {'.', 'C', 0x10A},  {'.', 'c', 0x10B},  {'.', 'E', 0x116},
    {'.', 'e', 0x117},  {'.', 'G', 0x120},  {'.', 'g', 0x121},  {'.', 'I', 0x130},  {'.', 'Z', 0x17B},
    {'.', 'z', 0x17C},  {'c', 'C', 0xC7},   {'c', 'c', 0xE7},   {'c', 'S', 0x15E},  {'c', 's', 0x15F},
    {'c', 'T', 0x162},  {'c', 't', 0x163},  {'c', 'G', 0x122},  {'c', 'g', 0x123},  {'c', 'K', 0x136},
    {'c', 'k', 0x137},  {'c', 'L', 0x13B},  {'c', 'l', 0x13C},  {'c', 'N', 0x145},  {'c', 'n', 0x146},
    {'c', 'R', 0x156},  {'c', 'r', 0x157},  {'v', 'C', 0x10C},  {'v', 'c', 0x10D},  {'v', 'D', 0x10E},
    {'v', 'd', 0x10F},  {'v', 'E', 0x11A},  {'v', 'e', 0x11B},  {'v', 'N', 0x147},  {'v', 'n', 0x148},
    {'v', 'R', 0x158},  {'v', 'r', 0x159},  {'v', 'S', 0x160},  {'v', 's', 0x161},  {'v', 'T', 0x164},
    {'v', 't', 0x165},  {'v', 'Z', 0x17D},  {'v', 'z', 0x17E},  {'v', 'L', 0x13D},  {'v', 'l', 0x13E},
    {'v', 'G', 0x1E6},  {'v', 'g', 0x1E7},  {'H', 'O', 0x150},  {'H', 'o', 0x151},  {'H', 'U', 0x170},
    {'H', 'u', 0x171},  {'u', 'A', 0x102},  {'u', 'a', 0x103},  {'u', 'G', 0x11E},  {'u', 'g', 0x11F},
    {'u', 'E', 0x114},  {'u', 'e', 0x115},  {'u', 'I', 0x12C},  {'u', 'i', 0x12D},  {'u', 'O', 0x14E},
    {'u', 'o', 0x14F},  {'u', 'U', 0x16C},  {'u', 'u', 0x16D},  {'r', 'A', 0xC5},   {'r', 'a', 0xE5},
    {'r', 'U', 0x16E},  {'r', 'u', 0x16F},  {'k', 'A', 0x104},  {'k', 'a', 0x105},  {'k', 'E', 0x118},
    {'k', 'e', 0x119},  {'k', 'I', 0x12E},  {'k', 'i', 0x12F},  {'k', 'U', 0x172},  {'k', 'u', 0x173},
    {'k', 'O', 0x1EA},  {'k', 'o', 0x1EB},
};

// The combining mark of each accent, for a letter that has no precomposed form.
constexpr std::array<std::pair<char, std::uint16_t>, 13> kKombinierend{{
    {'"', 0x308},
    {'\'', 0x301},
    {'`', 0x300},
    {'^', 0x302},
    {'~', 0x303},
    {'=', 0x304},
    {'.', 0x307},
    {'c', 0x327},
    {'v', 0x30C},
    {'H', 0x30B},
    {'u', 0x306},
    {'r', 0x30A},
    {'k', 0x328},
}};

// A letter command that takes no argument, and the UTF-8 text written in its place.
struct Buchstabe {
  std::string_view befehl;
  std::string_view text;
};
constexpr Buchstabe kBuchstaben[] = {
    {"ss", "\xC3\x9F"}, {"SS", "SS"},       {"i", "\xC4\xB1"},  {"j", "\xC8\xB7"},  {"o", "\xC3\xB8"},
    {"O", "\xC3\x98"},  {"aa", "\xC3\xA5"}, {"AA", "\xC3\x85"}, {"ae", "\xC3\xA6"}, {"AE", "\xC3\x86"},
    {"oe", "\xC5\x93"}, {"OE", "\xC5\x92"}, {"l", "\xC5\x82"},  {"L", "\xC5\x81"},
};

// Writes c as UTF-8 in one to three bytes; every caller passes a std::uint16_t value, which the
// three-byte branch covers. For 0x308: it is below 0x800, so the bytes are 0xC0 | (0x308 >> 6) =
// 0xCC and 0x80 | 0x08 = 0x88.
void Utf8(std::string& aus, std::uint32_t c) {
  if (c < 0x80) {
    aus += static_cast<char>(c);
  } else if (c < 0x800) {
    aus += static_cast<char>(0xC0 | (c >> 6));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    aus += static_cast<char>(0xE0 | (c >> 12));
    aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    aus += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IstBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Only a one-character name listed in kKombinierend is an accent: "\v s" has the name "v" and
// counts, while "\vs" reads as the command "vs" and does not.
bool IstAkzent(std::string_view befehl) {
  if (befehl.size() != 1) return false;
  for (const auto& [akzent, marke] : kKombinierend)
    if (akzent == befehl[0]) return true;
  return false;
}

// The name of the command at s[i] (a "\"): its letters, or the one character after the "\".
std::string_view Befehl(std::string_view s, std::size_t i) {
  // For "\ss x" the name is "ss"; for "\'e" it is "'" alone, since a non-letter after the
  // backslash is the whole name. A backslash at the end of the text gives an empty name.
  std::size_t j = i + 1;
  if (j >= s.size()) return {};
  if (!IstBuchstabe(s[j])) return s.substr(j, 1);
  while (j < s.size() && IstBuchstabe(s[j])) ++j;
  return s.substr(i + 1, j - i - 1);
}

std::size_t BlankeUeberspringen(std::string_view s, std::size_t j) {
  while (j < s.size() && (s[j] == ' ' || s[j] == '\t' || s[j] == '\n' || s[j] == '\r')) ++j;
  return j;
}

// The accented letter; false when the base is no single letter (then the command stays as written).
bool Zusammensetzen(std::string& aus, char akzent, std::string_view grund) {
  while (!grund.empty() && grund.front() == ' ') grund.remove_prefix(1);
  while (!grund.empty() && grund.back() == ' ') grund.remove_suffix(1);
  // A dotless i or j written as "\i" or "\j" is used as the plain base letter, so "\'{\i}" takes
  // the table entry for 'i'.
  if (grund == "\\i") grund = "i";
  if (grund == "\\j") grund = "j";
  if (grund.size() != 1 || !IstBuchstabe(grund[0])) return false;
  for (const Zusammensetzung& z : kZusammen)
    if (z.akzent == akzent && z.grund == grund[0]) {
      Utf8(aus, z.zeichen);
      return true;
    }
  // A letter with no table entry for this accent is written plainly and followed by the accent's
  // combining mark; "\v x" gives "x" and the mark listed for 'v'.
  aus += grund[0];
  for (const auto& [a, marke] : kKombinierend)
    if (a == akzent) Utf8(aus, marke);
  return true;
}

void Dekodieren(std::string& aus, std::string_view s, bool striche, int tiefe);

// Groups nested deeper than this are kept as written.
constexpr int kTiefeHoechstens = 32;

// An accent command at s[i] with its argument; the index after it, or npos when it cannot be read.
std::size_t Akzent(std::string& aus, std::string_view s, std::size_t i, std::string_view befehl) {
  // Blanks may stand between the command and its argument, as in "\c c". The argument is a braced
  // group, "\i" or "\j", or else the single next character.
  std::size_t j = BlankeUeberspringen(s, i + 1 + befehl.size());
  if (j >= s.size()) return std::string_view::npos;
  std::string_view grund;
  std::size_t ende;
  if (s[j] == '{') {
    // The result of GruppenEnde is taken as the index after the closing brace, so the base is what
    // lies between the braces. An unclosed group returns npos, and the command is then copied as
    // written.
    ende = GruppenEnde(s, j);
    if (ende == std::string_view::npos) return std::string_view::npos;
    grund = s.substr(j + 1, ende - j - 2);
  } else if (s[j] == '\\' && (Befehl(s, j) == "i" || Befehl(s, j) == "j")) {
    grund = s.substr(j, 2);
    ende = j + 2;
    // The blank that ends the control word "\i" or "\j" belongs to it and is consumed with it.
    if (ende < s.size() && s[ende] == ' ') ++ende;
  } else {
    grund = s.substr(j, 1);
    ende = j + 1;
  }
  // A base that is not one letter, such as "{ab}", gives npos, and Dekodieren keeps the command as
  // it stands.
  return Zusammensetzen(aus, befehl[0], grund) ? ende : std::string_view::npos;
}

void Dekodieren(std::string& aus, std::string_view s, bool striche, int tiefe) {
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\\') {
      const std::string_view befehl = Befehl(s, i);
      const std::size_t nach = i + 1 + befehl.size();
      if (IstAkzent(befehl)) {
        // An accent that cannot be read falls through to the steps below. Its one-character name
        // matches no letter command, so it ends up copied as written.
        const std::size_t e = Akzent(aus, s, i, befehl);
        if (e != std::string_view::npos) {
          i = e;
          continue;
        }
      }
      if (befehl == "&") {
        aus += '&';
        i = nach;
        continue;
      }
      bool gefunden = false;
      for (const Buchstabe& b : kBuchstaben)
        if (b.befehl == befehl) {
          aus += b.text;
          gefunden = true;
        }
      if (gefunden) {
        // A control word takes the blanks after it, and an empty group ends it as well.
        i = BlankeUeberspringen(s, nach);
        // So "\o{}rsted" and "\ss rest" both lose what ended the command, and the following text
        // comes directly after the letter.
        if (s.substr(i, 2) == "{}") i += 2;
        continue;
      }
      // Any other command is kept with the groups it takes.
      aus.append(s.substr(i, nach - i));
      i = nach;
      // Groups after a letter command, such as the argument of "\emph{x}", are copied raw and not
      // decoded. A symbol command like "\%" takes no group.
      if (IstBuchstabe(befehl.empty() ? ' ' : befehl[0]))
        while (i < s.size() && s[i] == '{') {
          const std::size_t e = GruppenEnde(s, i);
          if (e == std::string_view::npos) break;
          aus.append(s.substr(i, e - i));
          i = e;
        }
    } else if (c == '{') {
      const std::size_t e = GruppenEnde(s, i);
      // An unclosed group leaves the rest of the text as written, without decoding it.
      if (e == std::string_view::npos) {
        aus.append(s.substr(i));
        return;
      }
      // Past kTiefeHoechstens levels the group is copied raw, which bounds the recursion on deeply
      // nested input.
      if (tiefe >= kTiefeHoechstens) {
        aus.append(s.substr(i, e - i));
        i = e;
        continue;
      }
      std::string innen;
      Dekodieren(innen, s.substr(i + 1, e - i - 2), striche, tiefe + 1);
      // Braces that protect plain text go; a group that still holds LaTeX stays a group.
      if (innen.find_first_of("\\{}$") == std::string::npos) {
        // "{M\"{u}ller}" decodes to a plain name and loses its braces; "{\emph{x}}" keeps them
        // because its inside still holds a command after decoding.
        aus += innen;
      } else {
        aus += '{';
        aus += innen;
        aus += '}';
      }
      i = e;
    } else if (c == '$') {
      // Math is kept as written.
      std::size_t e = s.find('$', i + 1);
      // An unclosed "$" keeps everything up to the end of the text as written.
      e = e == std::string_view::npos ? s.size() : e + 1;
      aus.append(s.substr(i, e - i));
      i = e;
    } else if (striche && c == '-' && s.substr(i, 2) == "--") {
      // Three hyphens are checked before two, so "---" and "--" give different dashes, and a
      // single hyphen is copied unchanged.
      const bool lang = s.substr(i, 3) == "---";
      aus += lang ? "\xE2\x80\x94" : "\xE2\x80\x93";
      i += lang ? 3 : 2;
    } else {
      aus += c;
      ++i;
    }
  }
}

}  // namespace

std::string LatexDekodieren(std::string_view text, bool striche) {
  // Without a backslash or an opening brace, or a hyphen when dashes are converted, no branch of
  // Dekodieren can change the text, so it is returned unchanged.
  if (text.find_first_of(striche ? "\\{-" : "\\{") == std::string_view::npos) return std::string(text);
  std::string aus;
  aus.reserve(text.size());
  Dekodieren(aus, text, striche, 0);
  return aus;
}

}  // namespace zt
