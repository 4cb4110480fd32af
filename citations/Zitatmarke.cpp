/*
 * Reads the Id and the page back out of citation marks and builds a mark from a row of Literatur.
 * Plain text goes through IdAusZitatmarke. RTF bracket groups first pass the shared KeineMarke
 * guard. IdAusRtfZitat then peels the word processor's control words off the group step by step
 * until only digits are left. IdAusRtfRaute takes what follows the "#". ZitatmarkeBilden joins
 * three cells of the row.
 */
#include "citations/Zitatmarke.h"

#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// Example: an "=" at index 49 gives 49 + 1 = 50, which is not above 50, so it is accepted; an "="
// at index 50 rejects the group.
constexpr std::size_t kGleichHoechstens = 50;  // the "=" of a mark stands among the first 50 bytes
constexpr std::size_t kIdLaenge = 8;           // ids of up to 8 digits are recognised

// Returns the part of `s` before the first `was`, or all of `s` when `was` does not occur. For
// example, "12-Meier" with "-" gives "12". The result points into `s`.
std::string_view VorErstem(std::string_view s, std::string_view was) {
  std::size_t p = s.find(was);
  return p == std::string_view::npos ? s : s.substr(0, p);
}

// The guards shared by both readers: true when the group cannot be a mark.
bool KeineMarke(std::string_view g) {
  if (BeginntMit(g, "\\'")) return true;
  std::size_t gleich = g.find('=');
  return gleich == std::string_view::npos || gleich + 1 > kGleichHoechstens;
}

}  // namespace

std::string IdAusZitatmarke(std::string_view text) {
  // For example, "123#45-Meier" becomes "123 45 Meier", so the first word is "123".
  std::string t = Ersetzen(Ersetzen(text, "-", " "), "#", " ");
  std::string id = Trimmen(NurZiffern(ErstesWort(t)));
  return id.empty() ? "0" : id;
}

std::string IdAusRtfZitat(std::string_view gruppe) {
  if (KeineMarke(gruppe)) return {};
  std::string_view g = gruppe;
  // Only the "[" goes here; the "=" is removed later by the rfind('=') step.
  if (BeginntMit(g, "[=")) g.remove_prefix(1);
  if (Enthaelt(g, "{\\creatim\\yr")) {
    Meldung("Fehlermeldung: exotisches Word-Problem. Bitte Handbuch lesen.");
    return {};
  }

  // Cuts off the author part at the first "-" or at an RTF en dash control word.
  std::string w(VorErstem(g, "-"));
  w = std::string(VorErstem(w, "\\endash"));
  // A "}" at index 0 or 1 is dropped together with what precedes it. For example, "}12" becomes
  // "12".
  if (std::size_t p = w.find('}'); p != std::string::npos && p < 2) w.erase(0, p + 1);
  // An XML-open group within the first 4 bytes is replaced by "[=" plus up to 1000 bytes after the
  // first "}}". Without a "}}", w stays as it is.
  if (std::size_t p = w.find("{\\*\\xmlopen\\xmln"); p != std::string::npos && p < 4) {
    if (std::size_t e = w.find("}}"); e != std::string::npos) w = "[=" + w.substr(e + 2, 1000);
  }
  w = std::string(VorErstem(w, "}"));
  // Everything up to the last "[" and then up to the last "=" goes.
  if (std::size_t p = w.rfind('['); p != std::string::npos) w.erase(0, p + 1);
  // Example: "\f2 [=345" keeps "=345" after the "[" step and "345" after this step.
  if (std::size_t p = w.rfind('='); p != std::string::npos) w.erase(0, p + 1);
  if (BeginntMit(w, " ")) w.erase(0, 1);
  while (BeginntMit(w, "\\hich")) w = Trimmen(OhneErstesWort(w));
  // A remaining control word is dropped up to the first blank. For example, "\f1 345" gives p = 0
  // and b = 3, so w becomes "" + "345".
  if (std::size_t p = w.find('\\'); p != std::string::npos) {
    std::size_t b = w.find(' ');
    w = w.substr(0, p) + (b == std::string::npos ? std::string() : w.substr(b + 1, 100));
  }
  if (w.size() > kIdLaenge) w.resize(kIdLaenge);
  // Cutting at "#" keeps the page out of the Id. For example, "12#7" becomes "12".
  if (std::size_t p = w.find('#'); p != std::string::npos) w.resize(p);
  w = NurZiffern(w);
  if (BeginntMit(w, "0")) w.clear();
  return w;
}

std::string IdAusRtfRaute(std::string_view gruppe) {
  if (KeineMarke(gruppe)) return {};
  std::size_t raute = gruppe.find('#');
  if (raute == std::string_view::npos) return {};
  // Example: "=12#34-Meier (2001)=]" keeps "34-Meier (2001)=]" here and "34" after the two cuts.
  std::string_view g = gruppe.substr(raute + 1, 1000);
  g = VorErstem(g, "-");
  g = VorErstem(g, "}");
  std::string seite = ImportZeichenBereinigen(g);
  // Page "0" counts as no page.
  if (seite == "0") seite.clear();
  return seite;
}

std::string ZitatmarkeBilden(int zeile) {
  return "[=" + Literatur.zelle(zeile, lit::Id) + "-" + UmlauteUmschreiben(Literatur.zelle(zeile, lit::Erstautor)) +
         " (" + Literatur.zelle(zeile, lit::Jahr) + ")=]";
}

}  // namespace zt
