/*
 * Makes plattform() answer before any platform is installed, through a built-in fallback that
 * stands in until setzePlattform hands over another one. The fallback throws std::logic_error on
 * every dialog, the clock, the clipboard, the shell, downloads and the system queries. It keeps
 * the window caption in memory, does nothing for event passes, sleeping and the busy cursor,
 * reports Shift as released and no other instance, records end requests, and exits at once on
 * sofortBeenden. setzePlattform(nullptr) goes back to the fallback; an installed platform is not
 * owned and must outlive its use.
 */
#include "platform/Plattform.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace zt {
namespace {

// Used until the program or a test installs its platform: every dialog is a programming error.
class KeinePlattform final : public Plattform {
  // [[noreturn]] lets the value-returning overrides below end in fehlt() without a return
  // statement.
  [[noreturn]] static void fehlt() { throw std::logic_error("Keine Plattform eingerichtet"); }

 public:
  void meldung(const std::string&) override { fehlt(); }
  void fehlerMelden(const std::string&) override { fehlt(); }
  Ergebnis frage(const std::string&, const std::string&, Symbol, const std::vector<Knopf>&) override { fehlt(); }
  std::string eingabe(const std::string&, const std::string&, const std::string&) override { fehlt(); }
  std::string dateiOeffnen(const std::string&, const std::string&, const std::string&, const std::string&) override {
    fehlt();
  }
  std::string ordnerWaehlen(const std::string&) override { fehlt(); }
  bool schriftWaehlen(Schrift&) override { fehlt(); }
  std::string fensterTitel() override { return titel_; }
  void setzeFensterTitel(const std::string& t) override { titel_ = t; }
  void nachrichtenVerarbeiten() override {}
  void schlafen(int) override {}
  Zeitpunkt jetzt() override { fehlt(); }
  std::string zwischenablage() override { fehlt(); }
  void setzeZwischenablage(const std::string&) override { fehlt(); }
  bool shiftGedrueckt() override { return false; }
  void sanduhrAn() override {}
  void sanduhrAus() override {}
  bool shellOeffnen(const std::string&) override { fehlt(); }
  bool andereInstanzLaeuft(const std::string&) override { return false; }
  std::uint64_t laufwerksGroesse(const std::string&) override { fehlt(); }
  std::string anwendungsdatenOrdner() override { fehlt(); }
  std::string neueGuid() override { fehlt(); }
  std::string programmDatei() override { fehlt(); }
  Abruf herunterladen(const std::string&, const std::string&) override { fehlt(); }
  std::string privatenOrdnerAnlegen() override { fehlt(); }
  bool programmStarten(const std::string&) override { fehlt(); }
  void endeAnfordern(int code = 0) override {
    ende_ = true;
    // Keeps the highest code asked for: endeAnfordern(0), then 2, then 1 leaves endeCode() at 2.
    code_ = std::max(code_, code);
  }
  bool endeAngefordert() override { return ende_; }
  int endeCode() override { return code_; }
  // std::_Exit skips atexit handlers and static destructors.
  [[noreturn]] void sofortBeenden(int code) override { std::_Exit(code); }

 private:
  std::string titel_;
  bool ende_ = false;
  int code_ = 0;
};

KeinePlattform keine;
// Never null: setzePlattform maps nullptr back to the fallback object.
Plattform* aktuell = &keine;

}  // namespace

Plattform& plattform() { return *aktuell; }
void setzePlattform(Plattform* p) { aktuell = p ? p : &keine; }

}  // namespace zt
