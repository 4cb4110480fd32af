// Scripted platform for tests: dialogs take queued answers, the clock stands still unless a test or
// a sleep moves it, and everything the program shows is recorded.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Plattform.h"

namespace zt::test {

// Thrown by sofortBeenden, so that a test can see the end of the program and its code.
// Not derived from std::exception, so that no handler of the program catches it.
struct ProgrammBeendet {
  int code;
  explicit ProgrammBeendet(int c) : code(c) {}
};

struct GestellteFrage {
  std::string titel, text;
  Symbol symbol;
  std::vector<Knopf> knoepfe;
};

class TestPlattform : public Plattform {
 public:
  // Answers, consumed in order. A question without a queued answer fails the test
  // (it throws), so that no test passes by accident on an unexpected question.
  std::deque<Ergebnis> antworten;
  std::deque<std::string> eingaben, dateien, ordner;

  std::vector<std::string> meldungen;
  std::vector<std::string> fehler;  // standard error reports
  std::vector<GestellteFrage> fragen;
  std::vector<std::string> titelVerlauf;  // every caption set, in order
  std::vector<int> schlafzeiten;          // every sleep, in milliseconds
  int pumpen = 0;                         // passes over pending events
  std::function<void()> beimPumpen;       // runs at each pass, as other handlers would
  std::vector<std::string> geoeffnet;     // shell opens
  std::vector<std::string> dateiDialoge;  // the open-file dialogs shown: caption, filter and folder

  Zeitpunkt uhr{2026, 12, 15, 10, 30, 0, 0};
  bool sleepsMoveClock = true;
  std::string titel;
  std::string ablage;
  bool shift = false;
  bool andereInstanz = false;
  std::uint64_t laufwerk = 256060514304ULL;
  std::string appDaten = "/tmp/zt-appdaten";
  std::string exe = "/tmp/zettora/zettora";
  int guidZaehler = 0;
  int sanduhrTiefe = 0;
  bool ende = false;
  int endecode = 0;
  std::string instanzOrdner;  // the data folder the single-instance check was asked for

  // Downloads: the body each address serves (an address not listed fails with "nicht gefunden");
  // every address asked for, in order. `beimHerunterladen`, when set, downloads instead (tests
  // that drive the real client).
  std::map<std::string, std::string> server;
  std::vector<std::string> abrufe;
  std::function<Abruf(const std::string&, const std::string&)> beimHerunterladen;
  // Programs started, in order; `beimStarten`, when set, starts them for real.
  std::vector<std::string> gestartet;
  std::function<bool(const std::string&)> beimStarten;
  // The private folders made; removed with the platform.
  std::vector<std::string> privateOrdner;

  void meldung(const std::string& text) override;
  void fehlerMelden(const std::string& text) override { fehler.push_back(text); }
  Ergebnis frage(const std::string& titel, const std::string& text, Symbol symbol,
                 const std::vector<Knopf>& knoepfe) override;
  std::string eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe) override;
  std::string dateiOeffnen(const std::string& filter, const std::string& ordner, const std::string& dateiname,
                           const std::string& titel) override;
  std::string ordnerWaehlen(const std::string& ordner) override;
  bool schriftWaehlen(Schrift& schrift) override;
  std::string fensterTitel() override { return titel; }
  void setzeFensterTitel(const std::string& t) override;
  void nachrichtenVerarbeiten() override;
  void schlafen(int ms) override;
  Zeitpunkt jetzt() override { return uhr; }
  std::string zwischenablage() override { return ablage; }
  void setzeZwischenablage(const std::string& t) override { ablage = t; }
  bool shiftGedrueckt() override { return shift; }
  void sanduhrAn() override { ++sanduhrTiefe; }
  void sanduhrAus() override { --sanduhrTiefe; }
  bool shellOeffnen(const std::string& ziel) override;
  bool andereInstanzLaeuft(const std::string& datenordner) override {
    instanzOrdner = datenordner;
    return andereInstanz;
  }
  std::uint64_t laufwerksGroesse(const std::string&) override { return laufwerk; }
  std::string anwendungsdatenOrdner() override { return appDaten; }
  std::string neueGuid() override;
  std::string programmDatei() override { return exe; }
  Abruf herunterladen(const std::string& adresse, const std::string& zieldatei) override;
  std::string privatenOrdnerAnlegen() override;
  bool programmStarten(const std::string& datei) override;
  ~TestPlattform() override;
  void endeAnfordern(int code = 0) override {
    ende = true;
    endecode = std::max(endecode, code);
  }
  bool endeAngefordert() override { return ende; }
  int endeCode() override { return endecode; }
  [[noreturn]] void sofortBeenden(int code) override { throw ProgrammBeendet(code); }

  // Moves the fixed clock forward by whole milliseconds (calendar-correct).
  void uhrVorstellen(long long millisekunden);
};

// Installs a fresh TestPlattform for the scope of a test.
class PlattformRahmen {
 public:
  PlattformRahmen() { setzePlattform(&p); }
  ~PlattformRahmen() { setzePlattform(nullptr); }
  TestPlattform p;
};

}  // namespace zt::test
