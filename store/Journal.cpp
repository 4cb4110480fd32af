#include "store/Journal.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "store/Dateien.h"
#include "store/Datenbankschutz.h"
#include "store/Datum.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Wiederholen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string JournalordnerNotizen, JournalordnerLiteratur;
std::vector<FehlendesJournal> JournaleFehlend;

namespace {

// What this run wrote into a journal file (or took from it at start-up), by path.
struct EigenesJournal {
  std::string ordner, id, inhalt;
  std::uint64_t stand;
};
std::map<std::string, EigenesJournal> eigene;
std::uint64_t journalStand = 0;

void EigenesMerken(const std::string& ordner, const std::string& name, const std::string& id, std::string inhalt) {
  eigene[ordner + Pfadtrenner(OS) + name] = {ordner, id, std::move(inhalt), ++journalStand};
}

constexpr std::size_t kTitelLaenge = 200;

bool NurZiffernIn(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool BuchstabeOderBlank(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' '; }

// The letters and blanks of a title, trimmed, with every run of blanks made one: the form in
// which a stored title and the title taken back from a file name are compared.
std::string TitelForm(std::string_view titel) {
  std::string b = Trimmen(NurBuchstaben(titel));
  std::string form;
  form.reserve(b.size());
  for (char c : b)
    if (c != ' ' || form.empty() || form.back() != ' ') form += c;
  return form;
}

// The text of a journal file: its lines joined by CR LF, without the one CR LF that the
// journal write adds behind the committed text.
std::string JournalText(std::string_view inhalt) {
  std::string text;
  text.reserve(inhalt.size() + 16);
  ZeilenDurchlaufen(inhalt, [&](std::string_view zeile) {
    text.append(zeile);
    text += "\r\n";
  });
  if (EndetMit(text, "\r\n")) text.resize(text.size() - 2);
  return text;
}

std::string Pfad(const std::string& ordner, const std::string& name) { return ordner + Pfadtrenner(OS) + name; }

// The highest free row from the capacity downwards; when none is free, the row for a new
// record, for which the tables grow.
int FreieZeileFuerWiederhergestellte(const Tabelle& t, Tabellenart tabelle) {
  for (int r = Kapazitaet; r >= 1; --r)
    if (t.frei(r)) return r;
  return PlatzFuerNeuenDatensatz(tabelle);
}

void HoechsteIdAnheben(Tabellenart tabelle, std::string_view id) {
  // The literature cache may not be computed yet: compute it first, so that raising it never
  // hides a higher id that the table already holds.
  int bisher = HoechsteId(tabelle);
  int neu = ZahlAusText(id);
  if (neu > bisher) HoechsteIdSetzen(tabelle, neu);
}

// The id of a journal file's name as a number written without leading zeros ("007" is note 7).
std::string JournalId(std::string_view name) { return std::to_string(ZahlAusText(LetztesWort(name))); }

// The id part of a journal name (after its first ".").
std::string_view IdTeil(std::string_view name) {
  std::size_t p = name.find('.');
  return p == std::string_view::npos ? std::string_view() : name.substr(p + 1);
}

// Finds a record by the number of its id: a stored id written with leading zeros matches too.
class IdSuche {
 public:
  IdSuche(const Tabelle& t, int spalte, int (*zuId)(std::string_view)) : t_(t), spalte_(spalte), zuId_(zuId) {}
  int zeile(const std::string& id) {
    if (int r = zuId_(id); r > 0) return r;
    if (!nullenGesammelt_) {
      nullenGesammelt_ = true;
      for (int r = Kapazitaet; r >= 1; --r) {
        const std::string& z = t_.zelle(r, spalte_);
        if (z.size() > 1 && z[0] == '0' && NurZiffernIn(z)) mitNullen_[ZahlAusText(z)] = r;
      }
    }
    auto it = mitNullen_.find(ZahlAusText(id));
    return it == mitNullen_.end() ? 0 : it->second;
  }

 private:
  const Tabelle& t_;
  int spalte_;
  int (*zuId_)(std::string_view);
  bool nullenGesammelt_ = false;
  std::unordered_map<int, int> mitNullen_;
};

struct Journaldatei {
  std::string name;
  std::int64_t zeit;
};

// The journal files of a folder, oldest first, so that of several files of one record the
// newest is applied last and wins. Files of other names (left there by the system or by
// other programs), symlinks and a folder that is no real folder of the data folder are not touched.
std::vector<Journaldatei> JournaleImOrdner(const std::string& ordner) {
  std::vector<Journaldatei> dateien;
  if (!JournalordnerGueltig(ordner)) return dateien;
  for (const std::string& name : DateienImOrdner(ordner)) {
    if (!IstJournalName(name) || !IstJournalId(IdTeil(name))) continue;
    dateien.push_back({name, DateiAenderungszeit(Pfad(ordner, name)).value_or(0)});
  }
  std::stable_sort(dateien.begin(), dateien.end(),
                   [](const Journaldatei& a, const Journaldatei& b) { return a.zeit < b.zeit; });
  return dateien;
}

// Nothing when the file is gone since the folder was listed: a second instance's save deleted it,
// because its content is in the database file now.
std::optional<std::string> JournalLesen(const std::string& pfad) {
  auto inhalt = DateiLesen(pfad);
  if (!inhalt && DateiExistiert(pfad)) throw Fehler("Die Datei " + pfad + " konnte nicht gelesen werden.");
  return inhalt;
}

// A restored note that the loaded table did not hold, in its row.
void NeueNotizFuellen(int r, const std::string& id, const std::string& titel, const std::string& text) {
  for (int c = 1; c < notiz::Spalten; ++c) Notizen(r, c).clear();
  const std::string jetzt = JetztStempel();
  Notizen(r, notiz::nummer) = id;
  Notizen(r, notiz::datum) = jetzt;
  Notizen(r, notiz::erstellt) = jetzt;
  Notizen(r, notiz::titel) = titel;
  Notizen(r, notiz::inhalt) = text;
  NotizenGeaendert = true;
}

void NotizenWiederherstellen() {
  IdSuche suche(Notizen, notiz::nummer, &NotizIndexZuId);
  // The notes that journals added, by id, with the title form each came with: a journal of such an
  // id under another title is a second note that got the same id in another instance.
  std::unordered_map<std::string, std::string> neu;
  for (const Journaldatei& d : JournaleImOrdner(JournalordnerNotizen)) {
    const std::string pfad = Pfad(JournalordnerNotizen, d.name);
    std::string id = JournalId(d.name);
    const std::string titel = OhneLetztesWort(d.name);
    const std::optional<std::string> gelesen = JournalLesen(pfad);
    if (!gelesen) continue;
    const std::string& inhalt = *gelesen;
    const std::string text = JournalText(inhalt);
    EigenesMerken(JournalordnerNotizen, d.name, id, inhalt);
    auto zweite = neu.find(id);
    if (zweite != neu.end() && zweite->second != TitelForm(titel)) {
      const int hoechste = std::max(HoechsteId(Tabellenart::Notizen), HoechsteJournalId(JournalordnerNotizen));
      if (hoechste >= kHoechsteJournalId) continue;  // no id left: the journal stays for a later start
      id = std::to_string(hoechste + 1);
      HoechsteIdSetzen(Tabellenart::Notizen, hoechste + 1);
      const int r = FreieZeileFuerWiederhergestellte(Notizen, Tabellenart::Notizen);
      NeueNotizFuellen(r, id, titel, text);
      neu[id] = TitelForm(titel);
      NeuNummeriert.push_back({false, titel, id});
      continue;
    }
    int r = zweite != neu.end() ? NotizIndexZuId(id) : suche.zeile(id);
    if (r > 0) {
      // A title keeps its digits and punctuation through a crash: it is replaced only when
      // its letters differ and the name does not hold a cut form of it.
      std::string form = TitelForm(titel), gespeichert = TitelForm(Notizen(r, notiz::titel));
      if (form != gespeichert && !BeginntMit(gespeichert, form)) {
        Notizen(r, notiz::titel) = titel;
        NotizenGeaendert = true;
      }
      NachrichtenVerarbeiten();
      if (Notizen(r, notiz::inhalt) != text) {
        Notizen(r, notiz::inhalt) = text;
        NotizenGeaendert = true;
      }
      NachrichtenVerarbeiten();
    } else {
      r = FreieZeileFuerWiederhergestellte(Notizen, Tabellenart::Notizen);
      HoechsteIdAnheben(Tabellenart::Notizen, id);
      NeueNotizFuellen(r, id, titel, text);
      neu[id] = TitelForm(titel);
    }
  }
}

void LiteraturWiederherstellen() {
  IdSuche suche(Literatur, lit::Id, &LiteraturIndexZuId);
  for (const Journaldatei& d : JournaleImOrdner(JournalordnerLiteratur)) {
    const std::string pfad = Pfad(JournalordnerLiteratur, d.name);
    const std::string id = JournalId(d.name);
    const std::string titel = OhneLetztesWort(d.name);
    const std::optional<std::string> gelesen = JournalLesen(pfad);
    if (!gelesen) continue;
    const std::string& inhalt = *gelesen;
    const std::string text = JournalText(inhalt);
    EigenesMerken(JournalordnerLiteratur, d.name, id, inhalt);
    int r = suche.zeile(id);
    if (r > 0) {
      if (Literatur(r, lit::Titel).empty()) {
        Literatur(r, lit::Titel) = titel;
        LiteraturGeaendert = true;
      }
      NachrichtenVerarbeiten();
      if (Literatur(r, lit::Anmerkung) != text) {
        Literatur(r, lit::Anmerkung) = text;
        LiteraturGeaendert = true;
      }
      NachrichtenVerarbeiten();
    } else {
      r = FreieZeileFuerWiederhergestellte(Literatur, Tabellenart::Literatur);
      HoechsteIdAnheben(Tabellenart::Literatur, id);
      for (int c = 1; c < lit::Spalten; ++c) Literatur(r, c).clear();
      const Zeitpunkt jetzt = plattform().jetzt();
      const std::string stempel = Stempel(jetzt);
      Literatur(r, lit::Id) = id;
      Literatur(r, lit::Bearbeitung) = stempel;
      Literatur(r, lit::erstellt) = stempel;
      Literatur(r, lit::Titel) = titel;
      Literatur(r, lit::Anmerkung) = text;
      Literatur(r, lit::Autor) = "o.V.";
      Literatur(r, lit::Erstautor) = "o.V.";
      Literatur(r, lit::Jahr) = stempel.substr(0, 4);
      LiteraturGeaendert = true;
    }
  }
}

std::string JournalWurzel() {
  if (Programmpfad.empty()) return std::string();
  const std::string trenner = Pfadtrenner(OS);
  std::string wurzel = Programmpfad;
  if (!EndetMit(wurzel, trenner)) wurzel += trenner;
  return wurzel + "tmp";
}

}  // namespace

void JournalordnerSetzen() {
  const std::string wurzel = JournalWurzel();
  if (wurzel.empty()) {
    JournalordnerNotizen.clear();
    JournalordnerLiteratur.clear();
    return;
  }
  JournalordnerNotizen = wurzel + Pfadtrenner(OS) + "ideen";
  JournalordnerLiteratur = wurzel + Pfadtrenner(OS) + "literatur";
}

void JournalordnerAnlegen() {
  JournalordnerSetzen();
  if (JournalordnerNotizen.empty()) return;
  OrdnerAnlegen(JournalWurzel());
  // Nothing is made through a "tmp" that is a symlink: that would lead out of the data folder.
  if (!EchterOrdner(JournalWurzel())) return;
  OrdnerAnlegen(JournalordnerNotizen);
  OrdnerAnlegen(JournalordnerLiteratur);
}

std::string JournalName(std::string_view titel, std::string_view id) {
  if (!NurZiffernIn(id)) return std::string();
  std::string name = NurBuchstaben(titel);
  if (name.size() > kTitelLaenge) name.resize(kTitelLaenge);
  name += '.';
  name += id;
  return name;
}

bool IstJournalId(std::string_view id) {
  if (!NurZiffernIn(id)) return false;
  while (id.size() > 1 && id[0] == '0') id.remove_prefix(1);
  if (id.size() > 9) return false;
  const int n = ZahlAusText(id);
  return n >= 1 && n <= kHoechsteJournalId;
}

bool IstJournalName(std::string_view name) {
  std::size_t p = name.find('.');
  if (p == std::string_view::npos) return false;
  std::string_view buchstaben = name.substr(0, p), id = name.substr(p + 1);
  return std::all_of(buchstaben.begin(), buchstaben.end(), BuchstabeOderBlank) && NurZiffernIn(id);
}

bool JournalSchreiben(const std::string& ordner, std::string_view titel, std::string_view id, std::string_view text) {
  const std::string name = JournalName(titel, id);
  if (name.empty()) return false;
  if (ordner.empty()) throw Fehler("Der Ordner der Sicherungsdateien ist nicht bekannt.");
  const std::string nummer(id);
  const auto fehlt = [&] {
    const std::string t(titel);
    auto it = std::find_if(JournaleFehlend.begin(), JournaleFehlend.end(),
                           [&](const FehlendesJournal& f) { return f.ordner == ordner && f.id == nummer; });
    if (it == JournaleFehlend.end())
      JournaleFehlend.push_back({ordner, nummer, t, ++journalStand});
    else
      *it = {ordner, nummer, t, ++journalStand};
  };
  // A folder that is a symlink or no folder receives nothing: the edit is then in no file.
  if (!JournalordnerGueltig(ordner)) {
    fehlt();
    return false;
  }
  const std::string pfad = Pfad(ordner, name);
  std::string inhalt;
  inhalt.reserve(text.size() + 2);
  inhalt.append(text);
  inhalt += "\r\n";
  // Never while another instance's save looks at a journal of this folder and deletes it: that save
  // would take this commit for the one it wrote. Not held during the wait between two tries, which
  // lets the window run.
  try {
    WiederholenOderWerfen(2, WartenZwischen, [&] {
      Schreibsperre sperre(ordner, Sperrziel::Ordner);
      DateiSchreiben(pfad, inhalt, Verweis::Ersetzen);
    });
  } catch (...) {
    fehlt();
    throw;
  }
  std::erase_if(JournaleFehlend, [&](const FehlendesJournal& f) { return f.ordner == ordner && f.id == nummer; });
  // This run's journal of the same record under an earlier title now stands for nothing.
  const std::string alt = JournalId(name);
  Schreibsperre sperre(ordner, Sperrziel::Ordner);
  for (auto it = eigene.begin(); it != eigene.end();) {
    const EigenesJournal& e = it->second;
    if (it->first != pfad && e.ordner == ordner && e.id == alt) {
      DateiImOrdnerLoeschen(ordner, it->first.substr(ordner.size() + 1),
                            [&](std::string_view jetzt) { return jetzt == e.inhalt; });
      it = eigene.erase(it);
    } else {
      ++it;
    }
  }
  EigenesMerken(ordner, name, alt, std::move(inhalt));
  return true;
}

std::uint64_t JournalStand() { return journalStand; }

void EigeneJournaleLoeschen(const std::string& ordner, std::uint64_t stand) {
  std::erase_if(JournaleFehlend, [&](const FehlendesJournal& f) { return f.ordner == ordner && f.stand <= stand; });
  std::map<std::string, std::string> geschrieben;  // name -> content, of this folder up to `stand`
  for (auto it = eigene.begin(); it != eigene.end();) {
    if (it->second.ordner == ordner && it->second.stand <= stand) {
      geschrieben[it->first.substr(ordner.size() + 1)] = std::move(it->second.inhalt);
      it = eigene.erase(it);
    } else {
      ++it;
    }
  }
  if (geschrieben.empty() || !JournalordnerGueltig(ordner)) return;
  // Only while a file still holds what this run wrote: another instance may have written its own
  // commit of the same record under the same name since. Its journal writes wait for this lock, so
  // that none can replace a file between the look at it and its deletion.
  Schreibsperre sperre(ordner, Sperrziel::Ordner);
  for (const auto& eintrag : geschrieben) {
    const std::string& inhalt = eintrag.second;
    DateiImOrdnerLoeschen(ordner, eintrag.first, [&inhalt](std::string_view jetzt) { return jetzt == inhalt; });
  }
}

void JournalLeeren(const std::string& ordner) {
  if (ordner.empty() || !JournalordnerGueltig(ordner)) return;
  DateienImOrdnerLoeschen(ordner, [](std::string_view name) { return IstJournalName(name); });
}

bool JournalordnerGueltig(const std::string& ordner) {
  const std::string wurzel = JournalWurzel();
  if (wurzel.empty() || !EchterOrdner(wurzel) || !EchterOrdner(ordner)) return false;
  return ordner == JournalordnerNotizen || ordner == JournalordnerLiteratur;
}

bool JournaleAn() {
  return !JournalordnerNotizen.empty() && JournalordnerGueltig(JournalordnerNotizen) &&
         JournalordnerGueltig(JournalordnerLiteratur);
}

int HoechsteJournalId(const std::string& ordner) {
  int hoechste = 0;
  if (ordner.empty() || !JournalordnerGueltig(ordner)) return 0;
  for (const std::string& name : DateienImOrdner(ordner))
    if (IstJournalName(name) && IstJournalId(IdTeil(name))) hoechste = std::max(hoechste, ZahlAusText(IdTeil(name)));
  return hoechste;
}

std::string NeueIdNehmen(Tabellenart art, const std::string& datei, std::string_view marker,
                         std::optional<Schreibsperre>& sperre) {
  if (JournalordnerNotizen.empty() || JournalordnerLiteratur.empty()) JournalordnerSetzen();
  const std::string& ordner = art == Tabellenart::Literatur ? JournalordnerLiteratur : JournalordnerNotizen;
  if (!ordner.empty()) sperre.emplace(ordner, Sperrziel::Ordner);
  HoechsteIdSetzen(art, std::max({HoechsteId(art), HoechsteJournalId(ordner), HoechsteIdAufDisk(datei, marker)}));
  if (!NaechsteId(art)) return std::string();
  return std::to_string(HoechsteId(art));
}

void JournalTempDateienEntfernen() {
  for (const std::string& ordner : {JournalordnerNotizen, JournalordnerLiteratur}) {
    if (ordner.empty() || !JournalordnerGueltig(ordner)) continue;
    DateienImOrdnerLoeschen(ordner, [](std::string_view name) {
      std::size_t p = name.rfind(".tmp-");
      return p != std::string_view::npos && IstJournalName(name.substr(0, p));
    });
  }
}

void PruefeAbsturzClick() {
  if (JournalordnerNotizen.empty() || JournalordnerLiteratur.empty()) JournalordnerSetzen();
  if (!JournalordnerNotizen.empty()) NotizenWiederherstellen();
  if (!JournalordnerLiteratur.empty()) LiteraturWiederherstellen();
}

std::vector<NeueNummer> NeuNummeriert;

void JournalZuruecksetzen() {
  NeuNummeriert.clear();
  JournalordnerNotizen.clear();
  JournalordnerLiteratur.clear();
  JournaleFehlend.clear();
  eigene.clear();
  journalStand = 0;
}

namespace {
const Zuruecksetzer kZuruecksetzen(&JournalZuruecksetzen);
}  // namespace

}  // namespace zt
