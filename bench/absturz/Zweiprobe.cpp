// The tool of the two-instance crash test (bench/absturz/zwei_instanzen.sh): two runs of the program's
// store on one data folder, each started as the program starts (reading ideen.xml, merging the crash
// journals). One edits notes, commits each edit, makes a new note now and then and saves now and
// then; the other shows a note, makes a new note and closes as the program closes (commit of the
// shown note, the shut-down's save). After both were killed, the check starts once more and finds
// every committed edit, every note made, each under an id of its own, and a complete database.
// With "neu" the showing run makes a new note too, and the editing run keeps a file that the
// showing run saved (its edits stay in their journals): overwriting it would drop that note.
//   zweiprobe anlegen ORDNER | bearbeiten ORDNER [neu] | zeigen ORDNER [neu] | pruefen ORDNER
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "store/Dateien.h"
#include "store/Datenbankschutz.h"
#include "store/Datensatz.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/NeueNotiz.h"
#include "store/NotizDatei.h"
#include "store/Nummern.h"
#include "store/Pfade.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "support/TestPlattform.h"

namespace {

constexpr int kNotizen = 20000;
constexpr int kSpeichernAlle = 5;  // commits between two saves of the editing run
constexpr int kNeueAlle = 7;       // commits between two new notes of the editing run

std::string ordner;

std::string Zusagen() { return ordner + "/zugesagt"; }
std::string NeueZusagen() { return ordner + "/neu"; }
constexpr std::string_view kNeu = "Neu ";  // the start of the title of every new note

// The start-up's steps that matter here: journal folders, leftovers, the database, id repair, the
// crash journals.
void Starten() {
  zt::Programmpfad = zt::Datenpfad = ordner + "/";
  zt::RechnerId = "4711";
  zt::JournalordnerAnlegen();
  zt::JournalTempDateienEntfernen();
  zt::IdeenDatei = ordner + "/ideen.xml";
  zt::TempDateienEntfernen(zt::IdeenDatei);
  zt::TabellenEinrichten(kNotizen + 1000);
  // The file's state before its content, as the start-up takes it, and no save of the other run
  // until the journals are merged.
  zt::Schreibsperre sperre(zt::IdeenDatei);
  zt::DatenbankGelesen(zt::IdeenDatei);
  const zt::Dateibefund befund = zt::NotizenLaden();
  if (!befund.gelesen()) {
    std::cout << "FEHLER: ideen.xml beschädigt\n";
    std::exit(1);
  }
  zt::OhneIdNummerieren();
  zt::PruefeAbsturzClick();
}

int Anlegen() {
  zt::TabellenEinrichten(kNotizen + 1000);
  for (int i = 1; i <= kNotizen; ++i) {
    const int r = 50 + i;
    zt::Notizen(r, zt::notiz::nummer) = std::to_string(i);
    zt::Notizen(r, zt::notiz::titel) = "Notiz " + std::to_string(i);
    zt::Notizen(r, zt::notiz::inhalt) = "Schritt 0";
    zt::Notizen(r, zt::notiz::datum) = "202612151030";
  }
  zt::DateiSchreiben(ordner + "/ideen.xml", zt::IdeenDateiInhalt());
  zt::DateiSchreiben(Zusagen(), "");
  zt::DateiSchreiben(NeueZusagen(), "");
  return 0;
}

void Anhaengen(const std::string& datei, const std::string& zeile) {
  const int fd = ::open(datei.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0 || ::write(fd, zeile.data(), zeile.size()) != static_cast<ssize_t>(zeile.size())) std::exit(3);
  ::fsync(fd);
  ::close(fd);
}

// One line per committed edit, written only once the commit returned: "id step".
void Zusagen(int id, long schritt) { Anhaengen(Zusagen(), std::to_string(id) + " " + std::to_string(schritt) + "\n"); }

// A number in letters: a journal's name keeps only the letters and blanks of a title.
std::string Buchstaben(unsigned n) {
  std::string b;
  for (; n > 0; n /= 26) b += static_cast<char>('a' + n % 26);
  return b;
}

// A new note, promised by its title once it was made (its journal is written then).
void NeueNotiz(const std::string& wer, std::mt19937& zufall) {
  const std::string titel = std::string(kNeu) + wer + " " + Buchstaben(static_cast<unsigned>(::getpid())) + " " +
                            Buchstaben(static_cast<unsigned>(zufall()));
  if (zt::NeueNotizAnlegen(titel, false) > 0) Anhaengen(NeueZusagen(), titel + "\n");
}

// The highest step promised so far for each note.
std::map<int, long> Zugesagt() {
  std::map<int, long> z;
  zt::ZeilenDurchlaufen(zt::DateiLesen(Zusagen()).value_or(""), [&](std::string_view zeile) {
    const std::size_t p = zeile.find(' ');
    if (p == std::string_view::npos) return;
    const int id = zt::ZahlAusText(zeile.substr(0, p));
    const long s = std::atol(std::string(zeile.substr(p + 1)).c_str());
    if (s > z[id]) z[id] = s;
  });
  return z;
}

long Schritt(const std::string& text) {
  const std::size_t p = text.find("Schritt ");
  return p == std::string::npos ? -1 : std::atol(text.c_str() + p + 8);
}

// Shows the note of the id: the opening puts its text into the editor.
std::string Zeigen(int id) {
  zt::Modus = zt::Tabellenart::Notizen;
  zt::AktNotiz = zt::NotizIndexZuId(std::to_string(id));
  zt::AktNotizId = std::to_string(id);
  zt::DatensatzGezeigt();
  return zt::Notizen.zelle(zt::AktNotiz, zt::notiz::inhalt);
}

int Bearbeiten(zt::test::TestPlattform& p, bool neu) {
  Starten();
  // A file saved by the showing run meanwhile is overwritten: this run holds every edit, unless
  // the showing run makes new notes.
  for (int i = 0; i < 100000; ++i) p.antworten.push_back(neu ? zt::Ergebnis::Nein : zt::Ergebnis::Ja);
  std::mt19937 zufall(static_cast<unsigned>(::getpid()));
  long schritt = 0;
  for (const auto& [id, s] : Zugesagt()) schritt = std::max(schritt, s);
  for (long n = 1;; ++n) {
    const int id = 1 + static_cast<int>(zufall() % 200);
    Zeigen(id);
    ++schritt;
    zt::GeaendertSetzen(zt::Tabellenart::Notizen);
    zt::EditorGeaendert = true;
    zt::DatensatzSichern({"Schritt " + std::to_string(schritt), true});
    Zusagen(id, schritt);
    if (n % kNeueAlle == 0) NeueNotiz("B", zufall);
    if (n % kSpeichernAlle == 0) zt::IdeenSpeichernClick();
  }
}

int ZeigenUndSchliessen(zt::test::TestPlattform& p, bool neu) {
  Starten();
  // A file saved by the editing run since this one read it is kept as it is.
  for (int i = 0; i < 100; ++i) p.antworten.push_back(zt::Ergebnis::Nein);
  std::mt19937 zufall(static_cast<unsigned>(::getpid()));
  const int id = 1 + static_cast<int>(zufall() % 200);
  if (neu) NeueNotiz("Z", zufall);
  const std::string text = Zeigen(id);
  ::usleep(static_cast<useconds_t>(zufall() % 200000));
  // The close: the shown note is committed, then the shut-down saves what changed.
  zt::DatensatzSichern({text, true});
  if (!zt::SitzungssperrePruefen(false)) return 0;
  if (zt::NotizenUnsortiert) zt::DatenbankSortieren(zt::Tabellenart::Notizen, zt::ErsteGeaenderteNotiz);
  if (zt::NotizenGeaendert) zt::IdeenSpeichernClick();
  zt::SitzungssperreSchreiben("0");
  return 0;
}

int Pruefen() {
  const auto inhalt = zt::DateiLesen(ordner + "/ideen.xml");
  if (!inhalt || !zt::EndetMit(*inhalt, "</daten>\r\n")) {
    std::cout << "FEHLER: ideen.xml unvollständig\n";
    return 1;
  }
  Starten();  // ends with a message when the file is damaged
  // Every note of the start and every new note, each id once.
  std::set<std::string> ids, neue;
  int alte = 0, neu = 0;
  for (int r = 1; r <= zt::Kapazitaet; ++r) {
    if (zt::Notizen.frei(r)) continue;
    const std::string& id = zt::Notizen.zelle(r, zt::notiz::nummer);
    if (!ids.insert(id).second) {
      std::cout << "FEHLER: die Nummer " << id << " gibt es zweimal\n";
      return 1;
    }
    if (const std::string& titel = zt::Notizen.zelle(r, zt::notiz::titel); titel.starts_with(kNeu)) {
      neue.insert(titel);
      ++neu;
    } else if (const int n = zt::ZahlAusText(id); n >= 1 && n <= kNotizen)
      ++alte;
  }
  const int anzahl = zt::AnzahlDatensaetze(zt::Tabellenart::Notizen);
  if (alte != kNotizen || neu + alte != anzahl || neu != static_cast<int>(neue.size())) {
    std::cout << "FEHLER: " << anzahl << " Notizen statt " << kNotizen << " und " << neu << " neuen (" << neue.size()
              << " Titel)\n";
    return 1;
  }
  int neuGeprueft = 0;
  bool neuFehlt = false;
  zt::ZeilenDurchlaufen(zt::DateiLesen(NeueZusagen()).value_or(""), [&](std::string_view titel) {
    if (titel.empty() || neuFehlt) return;
    if (!neue.contains(std::string(titel))) {
      std::cout << "FEHLER: die neue Notiz \"" << titel << "\" fehlt\n";
      neuFehlt = true;
    }
    ++neuGeprueft;
  });
  if (neuFehlt) return 1;
  int geprueft = 0;
  for (const auto& [id, schritt] : Zugesagt()) {
    const int r = zt::NotizIndexZuId(std::to_string(id));
    const long da = r > 0 ? Schritt(zt::Notizen.zelle(r, zt::notiz::inhalt)) : -1;
    // A later step is an edit committed after the last one that was promised.
    if (da < schritt) {
      std::cout << "FEHLER: Notiz " << id << " hat Schritt " << da << ", zugesagt war " << schritt << "\n";
      return 1;
    }
    ++geprueft;
  }
  std::cout << "gut: " << geprueft << " Notizen mit zugesagten Änderungen und " << neuGeprueft
            << " neue Notizen, alle da\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  zt::test::TestPlattform plattform;
  zt::setzePlattform(&plattform);
  const std::string modus = argc > 1 ? argv[1] : "";
  const bool neu = argc == 4 && std::string(argv[3]) == "neu";
  if (argc == 3 || neu) {
    ordner = argv[2];
    if (modus == "anlegen") return Anlegen();
    if (modus == "bearbeiten") return Bearbeiten(plattform, neu);
    if (modus == "zeigen") return ZeigenUndSchliessen(plattform, neu);
    if (modus == "pruefen") return Pruefen();
  }
  std::cerr << "zweiprobe anlegen|bearbeiten|zeigen|pruefen ORDNER [neu]\n";
  return 2;
}
