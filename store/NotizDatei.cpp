#include "store/NotizDatei.h"

#include <optional>
#include <string_view>

#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Datenbankschutz.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string IdeenDatei;
std::function<void()> VorIdeenSpeichern;
bool NotizenVersionZuNeu = false;

const char* const kIdeenBeschaedigt =
    "Die Datenbank ideen.xml ist beschädigt.\n\rBitte verwenden Sie eine Sicherungskopie.";

namespace {

constexpr int kFormatVersion = 6;
constexpr int kErsteNotizzeile = 51;
const char* const kOhneStempel = "190001010101";

// The element whose value a card line continues.
enum class Feld { Keins, Nummer, Datum, Titel, Inhalt, Bearbeitungen, Erstellt, Anderes };

std::string_view VorSchluss(std::string_view s) {
  std::size_t p = s.find("</");
  return p == std::string_view::npos ? s : s.substr(0, p);
}

void Dekodiert(std::string_view roh, std::string& ziel) {
  if (roh.find('&') == std::string_view::npos)
    ziel.append(roh);
  else
    ziel.append(XmlWertDekodieren(roh));
}

std::string VorAm(const std::string& stempel) {
  auto teil = [&](std::size_t von, std::size_t n) {
    return von < stempel.size() ? stempel.substr(von, n) : std::string();
  };
  return "vor/am " + teil(6, 2) + "." + teil(4, 2) + "." + teil(0, 4);
}

}  // namespace

void NotizenLaden() {
  HoechsteIdSetzen("daten", 0);
  int r = kErsteNotizzeile - 1;
  std::optional<int> version;

  NachrichtenVerarbeiten();
  auto inhalt = DateiLesen(IdeenDatei);
  if (!inhalt) {
    Warten();
    inhalt = DateiLesen(IdeenDatei);
    if (!inhalt) throw Fehler("Die Datei " + IdeenDatei + " konnte nicht geöffnet werden.");
  }

  // More cards than the stored count said make the tables grow instead of being dropped.
  int karten = 0;
  ZeilenDurchlaufen(*inhalt, [&](std::string_view z) {
    if (BeginntMit(z, "<karte>")) ++karten;
  });
  KapazitaetFuerDatensaetze(karten);

  bool inKarte = false;
  Feld feld = Feld::Keins;
  bool feldOffen = false;    // the current element's value goes on in the next line
  bool inhaltOffen = false;  // the text has begun and its closing tag has not come yet
  bool datumGelesen = false;
  auto zelle = [&](int spalte) -> std::string& { return Notizen(r, spalte); };

  ZeilenDurchlaufen(*inhalt, [&](std::string_view zeile) {
    if (!inKarte) {
      if (BeginntMit(zeile, "<version>")) {
        version = ZahlAusText(XmlElementInhalt(zeile));
        if (*version > kFormatVersion) {
          NotizenVersionZuNeu = true;
          Meldung(kVersionMeldung);
          plattform().endeAnfordern();
        }
      }
      if (BeginntMit(zeile, "<karte>")) {
        ++r;
        if (r > Kapazitaet) KapazitaetFuerDatensaetze(r);
        inKarte = true;
        feld = Feld::Keins;
        feldOffen = inhaltOffen = datumGelesen = false;
      }
      return;
    }
    if (zeile == "</karte>") {
      inKarte = false;
      std::string& datum = zelle(notiz::datum);
      if (datumGelesen && datum.size() < 10) datum = kOhneStempel;
      if (ZahlAusText(zelle(notiz::nummer)) > HoechsteId("daten"))
        HoechsteIdSetzen("daten", ZahlAusText(zelle(notiz::nummer)));
      return;
    }
    if (!zeile.empty() && zeile[0] == '<') {
      std::size_t p = zeile.find('>');
      std::string_view teil = p == std::string_view::npos ? zeile : zeile.substr(p + 1);
      std::string_view roh = VorSchluss(teil);
      const bool geschlossen = roh.size() != teil.size();
      auto setzen = [&](int spalte, Feld f) {
        std::string& z = zelle(spalte);
        z.clear();
        Dekodiert(roh, z);
        feld = f;
        feldOffen = !geschlossen;
      };
      if (BeginntMit(zeile, "<nummer>")) {
        setzen(notiz::nummer, Feld::Nummer);
      } else if (BeginntMit(zeile, "<datum>")) {
        setzen(notiz::datum, Feld::Datum);
        datumGelesen = true;
      } else if (BeginntMit(zeile, "<titel>")) {
        setzen(notiz::titel, Feld::Titel);
      } else if (BeginntMit(zeile, "<tag>")) {
        std::string& text = zelle(notiz::inhalt);
        text += " #tag#";
        feld = Feld::Anderes;
      } else if (BeginntMit(zeile, "<inhalt>")) {
        Dekodiert(roh, zelle(notiz::inhalt));
        feld = Feld::Inhalt;
        inhaltOffen = !Enthaelt(zeile, "</inhalt>");
      } else if (BeginntMit(zeile, "<bearbeitungen>")) {
        setzen(notiz::bearbeitungen, Feld::Bearbeitungen);
      } else if (BeginntMit(zeile, "<erstellt>")) {
        setzen(notiz::erstellt, Feld::Erstellt);
      } else if (BeginntMit(zeile, "<verweise>") || BeginntMit(zeile, "<datei>")) {
        std::string& text = zelle(notiz::inhalt);
        text += ' ';
        Dekodiert(roh, text);
        text += ' ';
        feld = Feld::Anderes;
      } else {
        feld = Feld::Keins;
      }
      return;
    }
    // A further line of a value. Lines of the text (and every line that continues no open element)
    // go to the text, as the format has always read them.
    if (!inhaltOffen && feldOffen && feld != Feld::Inhalt && feld != Feld::Anderes && feld != Feld::Keins) {
      int spalte = feld == Feld::Nummer          ? notiz::nummer
                   : feld == Feld::Datum         ? notiz::datum
                   : feld == Feld::Titel         ? notiz::titel
                   : feld == Feld::Bearbeitungen ? notiz::bearbeitungen
                                                 : notiz::erstellt;
      std::string_view roh = VorSchluss(zeile);
      std::string& z = zelle(spalte);
      z += "\r\n";
      Dekodiert(roh, z);
      if (roh.size() != zeile.size()) feldOffen = false;
      return;
    }
    std::string_view text = zeile;
    if (Enthaelt(zeile, "</inhalt>")) {
      text = zeile.substr(0, zeile.find("</i"));
      inhaltOffen = false;
    }
    std::string& z = zelle(notiz::inhalt);
    z += "\r\n";
    Dekodiert(text, z);
  });

  if (inKarte) {
    Meldung(kIdeenBeschaedigt);
    plattform().sofortBeenden(1);
  }
  NachrichtenVerarbeiten();

  // Files before the current version had no creation texts; a file without a version counts as such.
  if (!version || *version < kFormatVersion) {
    for (int i = 1; i <= Kapazitaet; ++i) {
      if (Notizen.frei(i) || !Notizen(i, notiz::erstellt).empty()) continue;
      const std::string& datum = Notizen(i, notiz::datum);
      Notizen(i, notiz::erstellt) = datum.empty() ? "-" : VorAm(datum);
    }
  }
}

std::string IdeenDateiInhalt() {
  const int anzahl = AnzahlDatensaetze("daten");
  std::size_t groesse = 128;
  for (int r = 1; r <= Kapazitaet; ++r)
    if (!Notizen.frei(r)) groesse += Notizen(r, notiz::titel).size() + Notizen(r, notiz::inhalt).size() + 160;
  std::string aus;
  aus.reserve(groesse);
  aus += "<?xml version=\"1.0\"?>\r\n<version>6</version>\r\n<datensatzzahl>";
  aus += std::to_string(anzahl);
  aus += "</datensatzzahl>\r\n<daten>\r\n";
  for (int r = 1; r <= Kapazitaet; ++r) {
    if (Notizen.frei(r)) continue;
    std::string& datum = Notizen(r, notiz::datum);
    if (datum.size() < 10) datum = kOhneStempel;
    aus += "<karte>\r\n";
    XmlElementAnhaengen(aus, "nummer", Notizen(r, notiz::nummer));
    XmlElementAnhaengen(aus, "datum", datum);
    XmlElementAnhaengen(aus, "titel", Trimmen(Notizen(r, notiz::titel)));
    aus += "<inhalt>";
    XmlWertAnhaengen(aus, Trimmen(Notizen(r, notiz::inhalt)), Wertart::Notiztext);
    aus += " </inhalt>\r\n";
    if (!Notizen(r, notiz::bearbeitungen).empty())
      XmlElementAnhaengen(aus, "bearbeitungen", Notizen(r, notiz::bearbeitungen));
    if (!Notizen(r, notiz::erstellt).empty()) XmlElementAnhaengen(aus, "erstellt", Notizen(r, notiz::erstellt));
    aus += "</karte>\r\n";
  }
  aus += "</daten>\r\n";
  return aus;
}

bool NotizenSpeichern() {
  if (NotizenVersionZuNeu) return false;
  if (!DatenbankSchreibenPruefen(IdeenDatei)) return false;
  const std::string inhalt = IdeenDateiInhalt();
  NachrichtenVerarbeiten();
  try {
    DateiSchreiben(IdeenDatei, inhalt);
  } catch (const Fehler&) {
    DateiSchreiben(IdeenDatei, inhalt);
  }
  DatenbankGeschrieben(IdeenDatei);
  NachrichtenVerarbeiten();
  return true;
}

void IdeenSpeichernClick() {
  if (VorIdeenSpeichern) VorIdeenSpeichern();
  if (NotizenVersionZuNeu) return;  // a file of a newer version is never overwritten
  if (!SitzungssperrePruefen()) return;
  if (!NotizenGeaendert) return;
  // The journal files go only once ideen.xml was written in this call.
  if (!NotizenSpeichern()) return;
  NotizenUnsortiert = true;
  if (JournalordnerNotizen.empty()) JournalordnerSetzen();
  JournalLeeren(JournalordnerNotizen);
  NotizenGeaendert = false;
}

void NotizDateiZuruecksetzen() {
  IdeenDatei.clear();
  NotizenVersionZuNeu = false;
  VorIdeenSpeichern = nullptr;
}

namespace {
const Zuruecksetzer kZuruecksetzen(&NotizDateiZuruecksetzen);
}  // namespace

}  // namespace zt
