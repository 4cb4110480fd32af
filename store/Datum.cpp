/*
 * Builds and reads twelve-digit minute stamps (year, month, day, hour, minute) from the platform
 * clock. RelativeZeit turns a stamp into a German phrase for its age and leaves the age parts in
 * the Alter* globals. DatumAusStempel reads a day.month.year text from a stamp or a dotted date.
 * BearbeitungZaehlen raises the shown record's edit counter.
 */
#include "store/Datum.h"

#include <cstdio>
#include <cstdlib>

#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

// Parts of the age found by the last RelativeZeit call; every call first sets all of them to 0.
int AlterUnbekannt = 0, AlterMonate = 0, AlterTage = 0, AlterStunden = 0, AlterMinutenstufe = 0;

namespace {

// Characters `von` (counted from 1) to von + laenge - 1, or what of them the text has.
std::string_view Teil(std::string_view s, std::size_t von, std::size_t laenge) {
  // Positions count from 1; 0 or a start past the end gives an empty view.
  if (von < 1 || von > s.size()) return {};
  return s.substr(von - 1, laenge);
}

struct Zeitteile {
  int jahr, monat, tag, stunde, minute;
};

Zeitteile TeileAus(std::string_view s) {
  // Positions 1–4 are the year, 5–6 the month, 7–8 the day, 9–10 the hour and 11–12 the minute.
  return {ZahlAusText(Teil(s, 1, 4)), ZahlAusText(Teil(s, 5, 2)), ZahlAusText(Teil(s, 7, 2)),
          ZahlAusText(Teil(s, 9, 2)), ZahlAusText(Teil(s, 11, 2))};
}

// Text before the first "." and text after it (at most `rest` bytes). Without a ".", the part
// before is empty and the part after is the text itself.
void AmPunktTeilen(std::string_view t, std::string& vor, std::string& nach, std::size_t rest) {
  std::size_t p = t.find('.');
  if (p == std::string_view::npos) {
    vor.clear();
    nach = std::string(t.substr(0, rest));
    return;
  }
  vor = std::string(t.substr(0, p));
  nach = std::string(t.substr(p + 1, rest));
}

}  // namespace

std::string Stempel(const Zeitpunkt& t) {
  char b[32];
  // Zero-padded, so a four-digit year always gives twelve characters.
  std::snprintf(b, sizeof b, "%04d%02d%02d%02d%02d", t.jahr, t.monat, t.tag, t.stunde, t.minute);
  return b;
}

std::string JetztStempel() { return Stempel(plattform().jetzt()); }

std::string RelativeZeit(std::string_view stempel) {
  AlterUnbekannt = AlterMonate = AlterTage = AlterStunden = AlterMinutenstufe = 0;
  std::string s(stempel);
  if (s.empty()) {
    // AlterUnbekannt records that the stamp was empty and the fixed one below is measured instead.
    s = "200001010101";
    AlterUnbekannt = 1;
  }
  const Zeitteile a = TeileAus(s);
  const Zeitteile j = TeileAus(JetztStempel());
  const int Y = a.jahr, M = a.monat, D = a.tag, H = a.stunde, N = a.minute;
  const int y = j.jahr, m = j.monat, d = j.tag, h = j.stunde, n = j.minute;

  if (y == Y && m == M && d == D) {
    int stunden = std::abs(h - H);
    if (stunden < 2) {
      // Less than two hours apart compares minutes only. For example, H=9 N=50 and h=10 n=5 give
      // 45 minutes, so step 60 and "in der letzten Stunde".
      int minuten = std::abs(n - N);
      AlterMinutenstufe = minuten < 2 ? 1 : minuten < 10 ? 10 : minuten < 20 ? 15 : minuten < 40 ? 30 : 60;
    } else if (stunden == 2) {
      AlterStunden = 1;
    } else {
      AlterStunden = stunden;
    }
  } else if (y == Y && m == M) {
    AlterTage = std::abs(d - D);
  } else if (y == Y && std::abs(m - M) == 1) {
    // Neighbouring months use a 31-day month. For example, D=28 and d=3 give 6 days, "vor einigen
    // Tagen".
    AlterTage = d - D + 31;
  } else if (y == Y) {
    AlterMonate = std::abs(m - M);
  } else if (std::abs(y - Y) == 1 && std::abs(m + 12 - M) < 2) {
    AlterTage = d - D + 31;
  } else if (std::abs(y - Y) == 1) {
    AlterMonate = std::abs(m + 12 - M);
  } else {
    // With Y two years back and the same month, the result is 12 + 12 = 24 months, so "vor 2
    // Jahren".
    AlterMonate = std::abs(y - Y - 1) * 12 + std::abs(m + 12 - M);
  }

  // Every line that holds replaces the phrase: the last one wins.
  std::string p = "unbekannt";
  if (AlterMinutenstufe == 1) p = "vor ein paar Augenblicken";
  if (AlterMinutenstufe == 10) p = "vor ein paar Minuten";
  if (AlterMinutenstufe == 15) p = "vor einer Viertelstunde";
  if (AlterMinutenstufe == 30) p = "vor einer halben Stunde";
  if (AlterMinutenstufe == 60) p = "in der letzten Stunde";
  if (AlterStunden == 1) p = "vor einer Stunde";
  if (AlterStunden == 3) p = "vor drei Stunden";
  if (AlterStunden > 3) p = "heute Abend";
  // The hour checks run from late to early, so the earliest bound that holds wins. H=0 gives plain
  // "heute" with no time of day.
  if (AlterStunden > 3 && H < 18) p = "heute Nachmittag";
  if (AlterStunden > 3 && H < 14) p = "heute Mittag";
  if (AlterStunden > 3 && H < 12) p = "heute Morgen";
  if (AlterStunden > 3 && H == 0) p = "heute";
  if (AlterTage == 1) p = "gestern Abend";
  if (AlterTage == 1 && H < 18) p = "gestern Nachmittag";
  if (AlterTage == 1 && H < 14) p = "gestern Mittag";
  if (AlterTage == 1 && H < 12) p = "gestern Morgen";
  if (AlterTage == 1 && H == 0) p = "gestern";
  if (AlterTage == 2) p = "vorgestern";
  if (AlterTage == 3) p = "vor drei Tagen";
  if (AlterTage > 3) p = "vor einigen Tagen";
  if (AlterTage > 7) p = "vor einer Woche";
  if (AlterTage > 14) p = "vor zwei Wochen";
  if (AlterTage > 21) p = "vor drei Wochen";
  if (AlterTage > 28) p = "vor einem Monat";
  if (AlterMonate > 1) p = "vor einigen Monaten";
  if (AlterMonate == 2) p = "vor zwei Monaten";
  if (AlterMonate == 3) p = "vor drei Monaten";
  if (AlterMonate > 10) p = "vor einem Jahr";
  if (AlterMonate > 13) p = "vor gut einem Jahr";
  // Whole years by integer division: 30 months give "vor 2 Jahren".
  if (AlterMonate > 23) p = "vor " + std::to_string(AlterMonate / 12) + " Jahren";
  if (AlterMonate > 120) p = "vor mehr als 10 Jahren";
  return p;
}

std::string RelativeZeitAusStempel(std::string_view stempel) { return RelativeZeit(stempel); }

std::string DatumAusStempel(std::string_view text) {
  std::string tag = "01", monat = "01", jahr = "2010";
  std::string t(text);
  if (Enthaelt(t, "am")) t = OhneErstesWort(t);
  // Twelve or more characters are read as a stamp; a shorter text with "." is read as
  // day.month.year.
  if (t.size() >= 12) {
    jahr = t.substr(0, 4);
    monat = t.substr(4, 2);
    tag = t.substr(6, 2);
  } else if (t.find('.') != std::string::npos) {
    std::string rest;
    // For example, "7.8.99" gives tag "7", monat "8" and jahr "99", and the check below turns that
    // into "7.8.2010".
    AmPunktTeilen(t, tag, rest, 100);
    std::string rest2;
    AmPunktTeilen(rest, monat, rest2, std::string::npos);
    jahr = rest2.substr(0, 4);
  }
  // A text without any "." holds no date: it keeps the starting values.
  if (ZahlAusText(jahr) < 2000) jahr = "2010";
  return tag + "." + monat + "." + jahr;
}

void BearbeitungZaehlen() {
  Tabelle* t = nullptr;
  int r = 0, stempel = 0, zaehler = 0;
  if (Modus == Tabellenart::Notizen) {
    t = &Notizen;
    r = AktNotiz;
    stempel = notiz::datum;
    zaehler = notiz::bearbeitungen;
  } else if (Modus == Tabellenart::Literatur) {
    t = &Literatur;
    r = AktLiteratur;
    stempel = lit::Bearbeitung;
    zaehler = lit::bearbeitungen;
  } else {
    return;
  }
  // A row outside the table or above the capacity gets no count.
  if (r < 1 || r >= t->zeilenzahl() || r > Kapazitaet) return;
  std::string jetzt = JetztStempel();
  // Counted unless the stored stamp's month, day and hour (characters 5–10) match the present
  // ones.
  if (Teil(t->zelle(r, stempel), 5, 6) != Teil(jetzt, 5, 6))
    (*t)(r, zaehler) = std::to_string(static_cast<long long>(ZahlAusText(t->zelle(r, zaehler))) + 1);
}

void DatumZuruecksetzen() { AlterUnbekannt = AlterMonate = AlterTage = AlterStunden = AlterMinutenstufe = 0; }

namespace {
const Zuruecksetzer kZuruecksetzen(&DatumZuruecksetzen);
}  // namespace

}  // namespace zt
