/*
 * Splits a list of "Surname, Given Names" entries separated by ";" and writes it again in one of
 * eleven name formats. AutorenFormatieren counts the names and may cut the list to its first name
 * plus the et-al text. It then steps through the list with Nach, and NameAnhaengen writes the
 * list's first entry from Nachname, Vorname and the initials InitialenBilden derives.
 */
#include "citations/Autoren.h"

#include <algorithm>
#include <array>

#include "store/Texte.h"

namespace zt {

namespace {

// The text after the first `c`, empty when there is none.
std::string_view Nach(std::string_view s, char c) {
  std::size_t p = s.find(c);
  return p == std::string_view::npos ? std::string_view() : s.substr(p + 1);
}

enum class Art { PunktLeer, Punkt, Nackt };

// Takes the given names one blank-separated word at a time and keeps each word's first character,
// whole even when it is several bytes long: "Talvin A." gives "T. A. ", "T.A." or "TA". A blank at
// the start of the rest, as after two blanks in a row, adds a blank only in the Nackt form.
std::string InitialenBilden(std::string_view autoren, Art art) {
  std::string vorname = Vorname(autoren);
  std::string_view rest = vorname;
  std::string out;
  while (!rest.empty()) {
    if (rest[0] == ' ') {
      if (art == Art::Nackt) out += ' ';
    } else {
      out += rest.substr(0, ZeichenLaenge(rest, 0));
      if (art == Art::PunktLeer) out += ". ";
      if (art == Art::Punkt) out += '.';
    }
    rest = Nach(rest, ' ');
  }
  return out;
}

// The eleven name formats, numbered 1 to 11 in this order.
constexpr std::array<std::string_view, 11> kFormate = {
    "Kestrand, Talvin A.", "Kestrand, T. A.",    "Kestrand, T.A.",   "Kestrand, TA",
    "Kestrand TA",         "Talvin A. Kestrand", "T. A. Kestrand",   "T.A. Kestrand",
    "TA Kestrand",         "Kestrand",           "Kestrand Talvin A"};

// The style's sample text must match exactly: "T. A. Kestrand" gives 7, and any other text gives
// 0, for which no names are written.
int FormatNummer(std::string_view muster) {
  auto it = std::find(kFormate.begin(), kFormate.end(), muster);
  return it == kFormate.end() ? 0 : static_cast<int>(it - kFormate.begin()) + 1;
}

// Appends one name of the working list in format `nr`; `umgekehrt` writes the reversed form
// of the last name.
void NameAnhaengen(std::string& out, int nr, std::string_view liste, bool umgekehrt) {
  const std::string n = Nachname(liste);
  switch (nr) {
    case 1:
      out += umgekehrt ? Vorname(liste) + " " + n : n + ", " + Vorname(liste);
      break;
    case 2:
      if (umgekehrt) {
        out += InitialenPunktLeer(liste) + n;
      } else {
        out += n + ", " + InitialenPunktLeer(liste);
        // The initials end in a blank, which the reversed form needs before the surname and this
        // form drops: "Kestrand, T. A.". With no given names, the blank after the comma goes
        // instead.
        out.pop_back();
      }
      break;
    case 3:
      out += umgekehrt ? InitialenPunkt(liste) + " " + n : n + ", " + InitialenPunkt(liste);
      break;
    case 4:
      out += umgekehrt ? Initialen(liste) + " " + n : n + ", " + Initialen(liste);
      break;
    case 5:
      out += umgekehrt ? Initialen(liste) + " " + n : n + " " + Initialen(liste);
      break;
    case 6:
      out += umgekehrt ? n + ", " + Vorname(liste) : Vorname(liste) + " " + n;
      break;
    case 7:
      out += umgekehrt ? n + ", " + InitialenPunktLeer(liste) : InitialenPunktLeer(liste) + n;
      break;
    case 8:
      out += umgekehrt ? n + ", " + InitialenPunkt(liste) : InitialenPunkt(liste) + " " + n;
      break;
    case 9:
      out += umgekehrt ? n + " " + Initialen(liste) : Initialen(liste) + " " + n;
      break;
    case 10:
      out += n;
      break;
    case 11:
      out += umgekehrt ? Vorname(liste) + " " + n : n + " " + Vorname(liste);
      break;
    default:
      break;
  }
}

}  // namespace

int AutorenAnzahl(std::string_view autoren) {
  if (Enthaelt(autoren, "...")) return 1000;
  return 1 + static_cast<int>(std::count(autoren.begin(), autoren.end(), ';'));
}

std::string InitialenPunktLeer(std::string_view autoren) { return InitialenBilden(autoren, Art::PunktLeer); }
std::string InitialenPunkt(std::string_view autoren) { return InitialenBilden(autoren, Art::Punkt); }
std::string Initialen(std::string_view autoren) { return InitialenBilden(autoren, Art::Nackt); }

std::string AutorenFormatieren(std::string_view autoren, std::string_view namensmuster, std::string_view trenner,
                               std::string_view letzterTrenner, std::string_view umkehren, std::string_view etAlText,
                               std::string_view alleAutoren) {
  // Without a comma, nothing is split: the list comes back with "_" as blanks, unformatted and
  // without et al.
  if (autoren.find(',') == std::string_view::npos) return Ersetzen(autoren, "_", " ");

  // An open list counts 1000, so it is cut even when all authors are wanted; otherwise three or
  // more names are cut.
  const int grenze = alleAutoren == "true" ? 993 : 2;
  const int anzahl = AutorenAnzahl(autoren);
  const bool gekuerzt = anzahl > grenze;
  std::string gekuerzteListe;
  std::string_view liste = autoren;
  int zuSchreiben = anzahl;
  if (gekuerzt) {
    std::size_t p = autoren.find(';');
    gekuerzteListe = p == std::string_view::npos ? std::string(" ") : std::string(autoren.substr(0, p + 1)) + " ";
    liste = gekuerzteListe;
    zuSchreiben = 1;
  }

  const int nr = FormatNummer(namensmuster);
  std::string out;
  if (nr != 0) {
    NameAnhaengen(out, nr, liste, false);
    liste = Nach(liste, ';');
    // Names 2 to zuSchreiben-1 follow trenner, and the last follows letzterTrenner, so two names
    // never get the plain separator.
    for (int i = 2; i < zuSchreiben; ++i) {
      out += trenner;
      NameAnhaengen(out, nr, liste, false);
      liste = Nach(liste, ';');
    }
    if (zuSchreiben >= 2 && !out.empty() && !liste.empty()) {
      out += letzterTrenner;
      NameAnhaengen(out, nr, liste, umkehren == "true");
    }
    // Underscores become blanks only now, so InitialenBilden saw a "_"-joined given name as one
    // word.
    out = Ersetzen(out, "_", " ");
  }
  // With an unknown pattern, a cut list still gets its et-al text alone.
  if (gekuerzt) out += etAlText;
  return out;
}

}  // namespace zt
