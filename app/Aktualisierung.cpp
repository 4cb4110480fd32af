#include "app/Aktualisierung.h"

#include <QTimer>
#include <filesystem>
#include <system_error>

#include "app/TFenster.h"
#include "platform/Plattform.h"
#include "store/Dateien.h"
#include "store/Datensatz.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Signatur.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "ui_TFenster.h"

#ifndef ZT_UPDATE_SERVER
#define ZT_UPDATE_SERVER ""
#endif
#ifndef ZT_UPDATE_SCHLUESSEL
#define ZT_UPDATE_SCHLUESSEL ""
#endif
#ifndef ZT_HOMEPAGE_URL
#define ZT_HOMEPAGE_URL ""
#endif
#ifndef ZT_SPENDEN_URL
#define ZT_SPENDEN_URL ""
#endif

namespace zt {

const char* const kHomepage = ZT_HOMEPAGE_URL;
const char* const kSpendenseite = ZT_SPENDEN_URL;

std::string Updateserver = ZT_UPDATE_SERVER;
std::string UpdateSchluessel = ZT_UPDATE_SCHLUESSEL;

void AktualisierungZuruecksetzen() {
  Updateserver = ZT_UPDATE_SERVER;
  UpdateSchluessel = ZT_UPDATE_SCHLUESSEL;
}

namespace {

const Zuruecksetzer kZuruecksetzen(&AktualisierungZuruecksetzen);

// The private folder of one download; it goes with everything in it unless the setup was
// started from it (the setup then still needs its file).
class PrivaterOrdner {
 public:
  PrivaterOrdner() : pfad_(plattform().privatenOrdnerAnlegen()) {}
  ~PrivaterOrdner() {
    if (behalten_ || pfad_.empty()) return;
    std::error_code fehler;
    std::filesystem::remove_all(pfad_, fehler);
  }
  PrivaterOrdner(const PrivaterOrdner&) = delete;
  PrivaterOrdner& operator=(const PrivaterOrdner&) = delete;
  const std::string& pfad() const { return pfad_; }
  void behalten() { behalten_ = true; }

 private:
  std::string pfad_;
  bool behalten_ = false;
};

// The address of a file under "latest/" on the update server.
std::string Downloadadresse(const std::string& datei) {
  std::string server = Updateserver;
  if (server.empty() || server.back() != '/') server += '/';
  return server + "latest/" + datei;
}

// The setup is authentic when its signature, fetched beside it, is the maker's over its exact
// bytes. Without a key or a signature nothing passes; `abruf` tells how the signature's download
// ended.
bool SetupGeprueft(const std::string& setup, const std::string& signaturdatei, Abruf& abruf) {
  if (UpdateSchluessel.empty()) return false;
  abruf = plattform().herunterladen(Downloadadresse(std::string(kSetupprogramm) + kSignaturEndung), signaturdatei);
  if (!abruf.ok) return false;
  const auto daten = DateiLesen(setup);
  const auto signatur = DateiLesen(signaturdatei);
  return daten && signatur && SignaturGueltig(*daten, *signatur, UpdateSchluessel);
}

}  // namespace

Abruf DateiHerunterladen(const std::string& adresse, const std::string& datei) {
  Abruf abruf;
  {
    Sanduhr sanduhr;
    abruf = plattform().herunterladen(adresse, datei);
  }
  if (!abruf.ok) {
    DateiLoeschen(datei);
    // What the user ended needs no report.
    if (!abruf.abgebrochen) Meldung("Der Download ist fehlgeschlagen: " + abruf.fehler);
  }
  return abruf;
}

namespace {
// A close of the window that ended a download is carried out once the command has returned.
void SchliessenNachholen(TFenster& f, const Abruf& abruf) {
  if (abruf.fensterGeschlossen) QTimer::singleShot(0, &f, [&f] { f.close(); });
}
}  // namespace

Aktualisierungsteil::Aktualisierungsteil(TFenster& f) : f(f), ui(f.ui) {}

void AktualisierungVerbinden(TFenster& f) {
  Einstellungsseite* seite = f.ui.OptionenSeite;
  QObject::connect(seite, &Einstellungsseite::aktualisierungVerlangt, &f.aktualisierung,
                   &Aktualisierungsteil::ImageUpdateClick);
  QObject::connect(seite, &Einstellungsseite::spendenseiteVerlangt, &f.aktualisierung,
                   &Aktualisierungsteil::Image4Click);
  QObject::connect(seite, &Einstellungsseite::homepageVerlangt, &f.aktualisierung,
                   &Aktualisierungsteil::URLHomepageClick);
}

void Aktualisierungsteil::Image4Click() { plattform().shellOeffnen(kSpendenseite); }
void Aktualisierungsteil::URLHomepageClick() { plattform().shellOeffnen(kHomepage); }

void Aktualisierungsteil::ImageUpdateClick() {
  // The shut-down below commits nothing: what was typed is committed first.
  if (EditorGeaendert) f.DatensatzSichern();
  DateiSchreiben(Programmpfad + kVersionsdatei, Versionsnummer + "\r\n");
  NachrichtenVerarbeiten();
  // Always a fresh copy, in a folder no one else can write to, so that the file that is checked
  // is the file that is started.
  PrivaterOrdner ordner;
  if (ordner.pfad().empty()) {
    Meldung(std::string("Für den Download konnte kein Ordner angelegt werden."));
    return;
  }
  const std::string setup = ordner.pfad() + "/" + kSetupprogramm;
  const Abruf abruf = DateiHerunterladen(Downloadadresse(kSetupprogramm), setup);
  if (!abruf.ok) {
    SchliessenNachholen(f, abruf);
    return;
  }
  NachrichtenVerarbeiten();
  bool geprueft = false;
  Abruf signatur;
  {
    Sanduhr sanduhr;
    geprueft = SetupGeprueft(setup, setup + kSignaturEndung, signatur);
  }
  if (!geprueft) {
    if (!signatur.abgebrochen) Meldung(kSetupNichtGeprueft);
    SchliessenNachholen(f, signatur);
    return;
  }
  Meldung(kSetupWirdGestartet);
  if (!plattform().programmStarten(setup)) {
    Meldung(kSetupNichtGestartet);
    return;
  }
  ordner.behalten();
  NachrichtenVerarbeiten();
  // Everything is saved as at the end of the logon, and the program ends for the setup.
  f.ApplicationSessionEnded();
}

}  // namespace zt
