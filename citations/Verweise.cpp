/*
 * Classifies link texts, checks web addresses and resolves file links so they stay inside the data
 * folder's "files" folder. It also reads numbers and Ids out of links and builds link texts.
 * GegenseitigVerweisen combines these functions: it checks both codes against the Notizen and
 * Literatur tables, appends each record's link text to the other record, and sets the change
 * stamp, search text and modified and unsorted flags of each record it changed.
 */
#include "citations/Verweise.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "store/Datum.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace fs = std::filesystem;

namespace {

// substr drops anything after these 199 bytes before the path is built.
constexpr std::size_t kDateiverweisHoechstens = 199;  // bytes of a file link's path
constexpr std::size_t kQuellVerweisKurz = 50;         // a longer source link is shortened ...
constexpr std::size_t kQuellVerweisSchnitt = 53;      // ... from its first 53 bytes to a whole word
constexpr std::size_t kZeileHoechstens = 100;         // characters 2 to 101 of a code hold the row

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

bool NurZiffernIn(std::string_view s) {
  for (char c : s)
    if (!IstZiffer(c)) return false;
  return !s.empty();
}

// Host of a URL: a name or address of letters, digits, "-", "." and bytes beyond ASCII, or an
// address in brackets.
bool HostGueltig(std::string_view host) {
  if (host.empty()) return false;
  // A bracketed host only needs something between the brackets; its contents are not checked.
  if (host.front() == '[') return host.size() > 2 && host.back() == ']';
  for (char c : host) {
    const auto b = static_cast<unsigned char>(c);
    const bool ok = b >= 0x80 || IstZiffer(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                    c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Compares component by component. The path must have at least one component beyond the folder, so
// the folder itself does not count: /d/files/a.pdf is inside /d/files, /d/filesX/a is not.
bool Innerhalb(const fs::path& pfad, const fs::path& ordner) {
  auto o = ordner.begin(), p = pfad.begin();
  for (; o != ordner.end(); ++o, ++p)
    if (p == pfad.end() || *o != *p) return false;
  return p != pfad.end();
}

bool Ausfuehrbar(const fs::path& pfad) {
  struct stat st {};
  // A file whose status cannot be read counts as executable and is therefore rejected.
  if (::stat(pfad.c_str(), &st) != 0) return true;
  return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || EndetMit(Kleinbuchstaben(pfad.string()), ".desktop");
}

bool ZeileInGebrauch(char art, int zeile) {
  // A row counts only when it lies below the table's row count and is not free. Any kind other
  // than 'N' selects Literatur.
  if (zeile < 1 || zeile > Kapazitaet) return false;
  const Tabelle& t = art == 'N' ? Notizen : Literatur;
  return zeile < t.zeilenzahl() && !t.frei(zeile);
}

// Appends `verweis` on a new line unless the text already holds it; true when it changed.
bool VerweisAnhaengen(std::string& text, const std::string& verweis, std::string_view danach) {
  if (Enthaelt(text, verweis)) return false;
  text += "\n\r";
  text += verweis;
  text += danach;
  return true;
}

void AlsGeaendertMarkieren(char art, int zeile) {
  if (art == 'N') {
    Notizen(zeile, notiz::datum) = JetztStempel();
    NotizSuchtext(zeile);
    GeaendertSetzen(Tabellenart::Notizen);
    NotizenGeaendert = true;
    NotizenUnsortiert = true;
  } else {
    Literatur(zeile, lit::Bearbeitung) = JetztStempel();
    LiteraturSuchtext(zeile);
    GeaendertSetzen(Tabellenart::Literatur);
    LiteraturGeaendert = true;
    LiteraturUnsortiert = true;
  }
}

std::string& Text(char art, int zeile) {
  return art == 'N' ? Notizen(zeile, notiz::inhalt) : Literatur(zeile, lit::Anmerkung);
}

}  // namespace

VerweisArt VerweisArtVon(std::string_view text) {
  if (BeginntMit(Kleinbuchstaben(text.substr(0, 4)), "http")) return VerweisArt::Web;
  if (BeginntMit(text, "file://")) return VerweisArt::Datei;
  if (BeginntMit(text, "[=")) return VerweisArt::Zitatmarke;
  if (BeginntMit(text, "note://")) return VerweisArt::Notiz;
  if (BeginntMit(text, "ref://")) return VerweisArt::Quelle;
  return VerweisArt::Keiner;
}

bool WebadresseGueltig(std::string_view text) {
  const std::string klein = Kleinbuchstaben(text);
  std::size_t start;
  if (BeginntMit(klein, "http://"))
    start = 7;
  else if (BeginntMit(klein, "https://"))
    start = 8;
  else
    return false;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Blanks, control bytes, DEL, backslash, quote and angle brackets anywhere in the text reject
    // it.
    if (b <= 32 || b == 127 || c == '\\' || c == '"' || c == '<' || c == '>') return false;
  }
  std::string_view rest = text.substr(start);
  std::string_view autoritaet = rest.substr(0, rest.find_first_of("/?#"));
  // The authority ends at the first "/", "?" or "#". User info up to the last "@" is dropped.
  if (std::size_t at = autoritaet.rfind('@'); at != std::string_view::npos) autoritaet.remove_prefix(at + 1);
  std::string_view host = autoritaet;
  if (std::size_t doppel = autoritaet.rfind(':');
      doppel != std::string_view::npos && (autoritaet.front() != '[' || doppel > autoritaet.rfind(']'))) {
    std::string_view port = autoritaet.substr(doppel + 1);
    if (!port.empty() && !NurZiffernIn(port)) return false;
    host = autoritaet.substr(0, doppel);
  }
  return HostGueltig(host);
}

std::optional<std::string> DateiverweisZiel(std::string_view text) {
  std::string t = Trimmen(text);
  if (!BeginntMit(t, "file://")) return std::nullopt;
  std::string relativ = t.substr(7, kDateiverweisHoechstens);
  fs::path pfad = fs::path(Datenpfad) / "files";
  std::error_code ec;
  const fs::path ordner = fs::canonical(pfad, ec);
  // Without an existing "files" folder no link resolves.
  if (ec) return std::nullopt;
  // Stored links may use either delimiter; each part is one folder level.
  std::size_t anfang = 0;
  // The "<=" also handles the part after the last delimiter. Empty parts from doubled delimiters
  // are skipped: "docs\\a.pdf" and "docs//a.pdf" both become files/docs/a.pdf.
  while (anfang <= relativ.size()) {
    std::size_t ende = relativ.find_first_of("/\\", anfang);
    if (ende == std::string::npos) ende = relativ.size();
    if (ende > anfang) pfad /= relativ.substr(anfang, ende - anfang);
    anfang = ende + 1;
  }
  const fs::path ziel = fs::canonical(pfad, ec);
  // canonical resolves ".." and symbolic links first, so Innerhalb sees the real location. It also
  // fails for a missing file.
  if (ec || !Innerhalb(ziel, ordner) || !fs::is_regular_file(ziel, ec) || Ausfuehrbar(ziel)) return std::nullopt;
  return ziel.string();
}

std::string NotizVerweisNummer(std::string_view text) {
  const std::string wort = ErstesWort(Ersetzen(text, "_", " "));
  return wort.empty() ? std::string() : NurZiffern(wort);
}

std::string QuellVerweisId(std::string_view text) {
  std::size_t p = text.find("ref://");
  if (p == std::string_view::npos) return {};
  std::string_view rest = text.substr(p + 6);
  std::string_view id = rest.substr(0, rest.find_first_of("_-# \t\r\n"));
  return NurZiffernIn(id) ? std::string(id) : std::string();
}

std::string NotizVerweistext(int zeile) {
  return Ersetzen("note://" + Notizen.zelle(zeile, notiz::nummer) + "_" + Notizen.zelle(zeile, notiz::titel), " ", "_");
}

std::string QuellVerweistext(int zeile) {
  std::string v = "ref://" + Literatur.zelle(zeile, lit::Id) + " " + Literatur.zelle(zeile, lit::Erstautor) + " (" +
                  Literatur.zelle(zeile, lit::Jahr) + ") " + Literatur.zelle(zeile, lit::Titel);
  // Only a text over 50 bytes is cut: it is cut to 53 characters, then its last word is dropped.
  if (v.size() > kQuellVerweisKurz) v = OhneLetztesWort(ZeichengenauKuerzen(v, kQuellVerweisSchnitt));
  return Ersetzen(v, " ", "_");
}

Verknuepfung GegenseitigVerweisen(std::string_view codeA, std::string_view codeB) {
  Verknuepfung v;
  if (codeA.empty() || codeB.empty()) return v;
  v.artA = codeA[0];
  v.artB = codeB[0];
  // "N17" gives kind 'N' and row 17. At most 100 characters after the kind letter are read as the
  // row.
  v.zeileA = ZahlAusText(codeA.substr(1, kZeileHoechstens));
  v.zeileB = ZahlAusText(codeB.substr(1, kZeileHoechstens));
  // Kinds are checked before rows, so an unknown letter never reaches ZeileInGebrauch.
  for (char art : {v.artA, v.artB})
    if (art != 'N' && art != 'L') return v;
  if (!ZeileInGebrauch(v.artA, v.zeileA) || !ZeileInGebrauch(v.artB, v.zeileB)) return v;
  v.gueltig = true;

  auto verweistext = [](char art, int zeile) { return art == 'N' ? NotizVerweistext(zeile) : QuellVerweistext(zeile); };
  const std::string verweisA = verweistext(v.artA, v.zeileA);
  const std::string verweisB = verweistext(v.artB, v.zeileB);
  NachrichtenVerarbeiten();
  // A record gets the other's link only when its text lacks it, so linking twice changes nothing.
  // B's link gets a trailing blank, A's none.
  v.aGeaendert = VerweisAnhaengen(Text(v.artA, v.zeileA), verweisB, "");
  v.bGeaendert = VerweisAnhaengen(Text(v.artB, v.zeileB), verweisA, " ");
  if (v.aGeaendert) AlsGeaendertMarkieren(v.artA, v.zeileA);
  if (v.bGeaendert) AlsGeaendertMarkieren(v.artB, v.zeileB);
  NachrichtenVerarbeiten();
  return v;
}

}  // namespace zt
