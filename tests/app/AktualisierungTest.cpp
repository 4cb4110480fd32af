// The update command against a local HTTPS server with a certificate and a signing key made for
// the test: only a setup whose signature is the maker's is started, and only then does the
// program end, saved as at the end of the logon.
#include <QApplication>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSslCertificate>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/Aktualisierung.h"
#include "platform/qt/QtPlattform.h"
#include "tests/app/SeitenFormular.h"
#include "tests/app/StartHilfe.h"

namespace zt::test {
namespace {

// Runs a shell command; the test fails when it fails.
void Befehl(const std::string& befehl) { ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl; }

std::string Hex(const std::string& roh) {
  static const char* z = "0123456789abcdef";
  std::string h;
  for (unsigned char c : roh) {
    h += z[c >> 4];
    h += z[c & 15];
  }
  return h;
}

bool Warten(const std::function<bool()>& bedingung) {
  for (int i = 0; i < 200; ++i) {
    if (bedingung()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return bedingung();
}

// The certificates, the maker's key, the files the server serves and the server itself: made once
// for all cases.
struct Server {
  TempOrdner t;
  QProcess prozess;
  int port = 0;
  std::string schluessel;  // the maker's public key as the build holds it
  std::string marke;       // the file the started setup writes

  Server() {
    const std::string o = t.ordner;
    marke = o + "/gestartet";
    Befehl("cd " + o + " && mkdir -p www/gut/latest www/manipuliert/latest www/ohnesig/latest www/fehlt" +
           " && for n in server fremd; do openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1" +
           " -nodes -keyout $n.key -out $n.pem -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1" +
           " 2>/dev/null || exit 1; done && openssl genpkey -algorithm ed25519 -out signier.pem" +
           " && openssl pkey -in signier.pem -pubout -outform DER -out signier.der");
    const std::string setup = "#!/bin/sh\necho gestartet > '" + marke + "'\n";
    DateiSchreiben(o + "/www/gut/latest/ztsetup.run", setup);
    Befehl("cd " + o + "/www && openssl pkeyutl -sign -inkey ../signier.pem -rawin -in gut/latest/ztsetup.run" +
           " -out gut/latest/ztsetup.run.sig");
    std::string manipuliert = setup;
    manipuliert[manipuliert.size() - 2] = 'X';
    DateiSchreiben(o + "/www/manipuliert/latest/ztsetup.run", manipuliert);
    Befehl("cp " + o + "/www/gut/latest/ztsetup.run.sig " + o + "/www/manipuliert/latest/");
    DateiSchreiben(o + "/www/ohnesig/latest/ztsetup.run", setup);
    const std::string der = *DateiLesen(o + "/signier.der");
    schluessel = Hex(der.substr(der.size() - 32));
    prozess.start("python3", {ZT_QUELLORDNER "/tests/support/updateserver.py", Q(o + "/www"), Q(o + "/server.pem"),
                              Q(o + "/server.key")});
    if (prozess.waitForReadyRead(10000)) port = prozess.readLine().trimmed().toInt();
  }
  ~Server() {
    prozess.kill();
    prozess.waitForFinished(5000);
  }
  std::string adresse(const std::string& fall) const {
    return "https://127.0.0.1:" + std::to_string(port) + "/" + fall + "/";
  }
  QList<QSslCertificate> zertifikat(const std::string& name) const {
    return QSslCertificate::fromPath(Q(t.pfad(name + ".pem")));
  }
};

class Aktualisierung : public Programmordner {
 protected:
  static void SetUpTestSuite() { server = new Server; }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    Programmordner::SetUp();
    ASSERT_GT(server->port, 0);
    DateiLoeschen(server->marke);
    vertraut = server->zertifikat("server");
    // As the program downloads: with its progress window over the main window.
    p.beimHerunterladen = [this](const std::string& adresse, const std::string& ziel) {
      Downloadgrenzen g = grenzen;
      g.fenster = Fenster;
      return QtHerunterladen(http, adresse, ziel, vertraut, zeitlimit, g);
    };
    p.beimStarten = QtProgrammStarten;
  }

  // Starts the program with a note typed but not committed, and runs the update command from the
  // server's folder `fall`.
  TFenster& Aktualisieren(const std::string& fall) {
    Datenbanken(1, 2);
    TFenster& f = Starten();
    NotizTippen(f, NotizIndexZuTitel("Notiz 1"), "Vor dem Update getippt");
    // The address as the build may give it, with or without the closing "/".
    Updateserver = server->adresse(fall);
    if (fall == "gut") Updateserver.pop_back();
    UpdateSchluessel = server->schluessel;
    Formular(f.ui.OptionenSeite).ImageUpdate->click();
    return f;
  }

  // Nothing was started, no setup is left, and the program runs on.
  void NichtsGestartet() {
    EXPECT_FALSE(p.ende);
    EXPECT_FALSE(DateiExistiert(pfad(kSetupprogramm)));
    ASSERT_EQ(p.privateOrdner.size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(p.privateOrdner[0]));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(DateiExistiert(server->marke));
    EXPECT_EQ(p.sanduhrTiefe, 0);
  }

  static Server* server;
  QNetworkAccessManager http;
  QList<QSslCertificate> vertraut;
  int zeitlimit = kDownloadZeitlimitMs;
  Downloadgrenzen grenzen;
};

Server* Aktualisierung::server = nullptr;

TEST_F(Aktualisierung, SignedSetupIsStartedAndTheProgramEndsSaved) {
  Aktualisieren("gut");
  EXPECT_EQ(lesen(kVersionsdatei), "2025.01\r\n");
  EXPECT_EQ(p.meldungen, std::vector<std::string>{kSetupWirdGestartet});
  EXPECT_TRUE(Warten([&] { return DateiExistiert(server->marke); }));
  EXPECT_EQ(DateiLesen(server->marke).value_or(""), "gestartet\n");
  EXPECT_TRUE(p.ende);
  EXPECT_EQ(p.endecode, 0);
  // Saved as at the end of the logon: the typed text, the settings, the released lock.
  EXPECT_NE(lesen("ideen.xml").find("Vor dem Update getippt"), std::string::npos);
  EXPECT_NE(lesen(einstellungsdatei()), "<fehlt>");
  EXPECT_EQ(lesen("sessionid.lock"), "0\r\n");
  // The started copy is the checked one, in its private folder, never beside the program.
  ASSERT_EQ(p.gestartet.size(), 1U);
  EXPECT_EQ(p.gestartet[0], p.privateOrdner[0] + "/ztsetup.run");
  EXPECT_FALSE(DateiExistiert(pfad(kSetupprogramm)));
}

struct Fehlschlag {
  const char* fall;
  const char* meldung;  // the start of the last message
};

void PrintTo(const Fehlschlag& f, std::ostream* os) { *os << f.fall; }

class AktualisierungFehlschlag : public Aktualisierung, public ::testing::WithParamInterface<Fehlschlag> {};

TEST_P(AktualisierungFehlschlag, LeavesTheProgramOpenAndStartsNothing) {
  Aktualisieren(GetParam().fall);
  NichtsGestartet();
  ASSERT_FALSE(p.meldungen.empty());
  EXPECT_EQ(p.meldungen.back().rfind(GetParam().meldung, 0), 0U) << p.meldungen.back();
  EXPECT_EQ(std::count(p.meldungen.begin(), p.meldungen.end(), std::string(kSetupWirdGestartet)), 0);
  EXPECT_EQ(lesen(kVersionsdatei), "2025.01\r\n");
  EXPECT_EQ(lesen("ideen.xml").find("Vor dem Update getippt"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faelle, AktualisierungFehlschlag,
                         ::testing::Values(Fehlschlag{"manipuliert", kSetupNichtGeprueft},
                                           Fehlschlag{"ohnesig", kSetupNichtGeprueft},
                                           Fehlschlag{"fehlt", "Der Download ist fehlgeschlagen: "},
                                           Fehlschlag{"abbruch", "Der Download ist fehlgeschlagen: "},
                                           Fehlschlag{"umleitung", "Der Download ist fehlgeschlagen: "}),
                         [](const auto& info) { return std::string(info.param.fall); });

TEST_F(Aktualisierung, UntrustedCertificateFailsTheDownload) {
  vertraut = server->zertifikat("fremd");
  Aktualisieren("gut");
  NichtsGestartet();
  ASSERT_EQ(p.meldungen.size(), 1U);
  EXPECT_EQ(p.meldungen[0].rfind("Der Download ist fehlgeschlagen: ", 0), 0U);
  EXPECT_TRUE(p.gestartet.empty());
}

TEST_F(Aktualisierung, WithoutTheMakersKeyNothingStarts) {
  Datenbanken(1, 2);
  TFenster& f = Starten();
  Updateserver = server->adresse("gut");
  UpdateSchluessel = "";
  Formular(f.ui.OptionenSeite).ImageUpdate->click();
  NichtsGestartet();
  EXPECT_EQ(p.meldungen, std::vector<std::string>{kSetupNichtGeprueft});
}

TEST_F(Aktualisierung, AServerThatFallsSilentEndsTheDownload) {
  zeitlimit = 500;
  Aktualisieren("stumm");
  NichtsGestartet();
  ASSERT_EQ(p.meldungen.size(), 1U);
  EXPECT_NE(p.meldungen[0].find("keine Daten"), std::string::npos) << p.meldungen[0];
}

// The peak of the process's resident memory in kB, and its reset (where the system allows it).
long SpitzeKb() {
  std::ifstream status("/proc/self/status");
  for (std::string zeile; std::getline(status, zeile);)
    if (zeile.rfind("VmHWM:", 0) == 0) return std::stol(zeile.substr(6));
  return 0;
}
void SpitzeZuruecksetzen() { std::ofstream("/proc/self/clear_refs") << "5"; }

constexpr qint64 kTestHoechstens = 64LL * 1024 * 1024;
// What the download may add to the peak: a few buffers; under the address sanitizer also its
// quarantine of freed blocks (256 MB by default) and their shadow.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kZusatzKb = 640L * 1024;
#else
constexpr long kZusatzKb = 32L * 1024;
#endif

// A body without end is cut at the bound, and one announced beyond it is not even begun; the
// body goes to the disk, never into memory.
TEST_F(Aktualisierung, EndlessAndOversizedBodiesEndAtTheBoundInBoundedMemory) {
  grenzen.hoechstens = kTestHoechstens;
  SpitzeZuruecksetzen();
  const long vorher = SpitzeKb();
  Aktualisieren("endlos");
  EXPECT_LT(SpitzeKb() - vorher, kZusatzKb) << "kB mehr beim endlosen Download";
  NichtsGestartet();
  ASSERT_EQ(p.meldungen.size(), 1U);
  EXPECT_EQ(p.meldungen[0], "Der Download ist fehlgeschlagen: Die Datei ist größer als die erlaubten 64 MB.");

  const auto anfang = std::chrono::steady_clock::now();
  const Abruf a = QtHerunterladen(http, server->adresse("riesig") + "latest/ztsetup.run", t.pfad("riesig"), vertraut,
                                  zeitlimit, grenzen);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.fehler, "Der Server kündigte 953675 MB an, mehr als die erlaubten 64 MB.");
  EXPECT_FALSE(DateiExistiert(t.pfad("riesig")));
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(10));
  // The program's own bound is a few hundred MB, far above any setup program.
  EXPECT_EQ(Downloadgrenzen{}.hoechstens, 300LL * 1024 * 1024);
}

// A server that sends one byte at a time: the download ends at its overall limit; meanwhile the
// window's timers run and its paint goes on, but a click into it waits (no second command runs).
TEST_F(Aktualisierung, ATricklingBodyEndsAtTheOverallLimitAndTheWindowStaysResponsive) {
  grenzen.gesamtMs = 1500;
  Datenbanken(1, 2);
  TFenster& f = Starten();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  Updateserver = server->adresse("tropfen");
  UpdateSchluessel = server->schluessel;
  int takte = 0;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] { ++takte; });
  takt.start(50);
  bool fortschrittGezeigt = false;
  QTimer::singleShot(400, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) fortschrittGezeigt = true;
    QTest::mouseClick(Formular(f.ui.OptionenSeite).ImageUpdate, Qt::LeftButton);
  });
  const auto anfang = std::chrono::steady_clock::now();
  Formular(f.ui.OptionenSeite).ImageUpdate->click();
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  EXPECT_GE(dauer, std::chrono::milliseconds(1400));
  EXPECT_LT(dauer, std::chrono::seconds(8));
  EXPECT_TRUE(fortschrittGezeigt);
  EXPECT_GE(takte, 15);
  EXPECT_EQ(p.abrufe.size(), 1U);
  NichtsGestartet();
  EXPECT_EQ(p.meldungen,
            std::vector<std::string>{
                "Der Download ist fehlgeschlagen: Der Download dauerte länger als 2 Sekunden und wurde beendet."});
}

// The progress window's cancel button and a close of the main window end the download at once;
// the close is then carried out as any close (the typed note is saved).
TEST_F(Aktualisierung, CancelAndCloseEndTheDownload) {
  for (const bool schliessen : {false, true}) {
    SCOPED_TRACE(schliessen ? "schliessen" : "abbrechen");
    Datenbanken(1, 2);
    TFenster& f = Starten();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    NotizTippen(f, NotizIndexZuTitel("Notiz 1"), "Vor dem Update getippt");
    Updateserver = server->adresse("tropfen");
    UpdateSchluessel = server->schluessel;
    QTimer::singleShot(400, [&] {
      if (schliessen) {
        EXPECT_FALSE(f.close());
        return;
      }
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
          if (auto* knopf = d->findChild<QPushButton*>()) QTest::mouseClick(knopf, Qt::LeftButton);
    });
    const auto anfang = std::chrono::steady_clock::now();
    Formular(f.ui.OptionenSeite).ImageUpdate->click();
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(5));
    EXPECT_TRUE(p.meldungen.empty()) << p.meldungen.front();
    EXPECT_FALSE(DateiExistiert(pfad(kSetupprogramm)));
    QTest::qWait(100);
    EXPECT_EQ(f.isVisible(), !schliessen);
    EXPECT_EQ(lesen("ideen.xml").find("Vor dem Update getippt") != std::string::npos, schliessen);
    fenster.reset();
    ProgrammZuruecksetzen();
    p.privateOrdner.clear();
    p.abrufe.clear();
  }
  EXPECT_FALSE(DateiExistiert(server->marke));
}

TEST_F(Aktualisierung, AFailedStartLeavesTheProgramOpen) {
  p.beimStarten = [](const std::string&) { return false; };
  Aktualisieren("gut");
  NichtsGestartet();
  EXPECT_EQ(p.meldungen, (std::vector<std::string>{kSetupWirdGestartet, kSetupNichtGestartet}));
}

TEST_F(Aktualisierung, TheDonationPictureAndTheHomePageLinkOpenTheirPages) {
  TFenster& f = Starten();
  Formular(f.ui.OptionenSeite).Image4->click();
  Formular(f.ui.OptionenSeite).URLHomepage->click();
  EXPECT_EQ(p.geoeffnet, (std::vector<std::string>{kSpendenseite, kHomepage}));
  EXPECT_EQ(std::string(kHomepage).rfind("https://", 0), 0U);
  EXPECT_TRUE(p.abrufe.empty());
}

TEST_F(Aktualisierung, OnlyHttpsAddressesAreFetched) {
  const Abruf a = QtHerunterladen(http, "http://127.0.0.1:" + std::to_string(server->port) + "/gut/latest/ztsetup.run",
                                  t.pfad("x"), vertraut);
  EXPECT_FALSE(a.ok);
  EXPECT_FALSE(DateiExistiert(t.pfad("x")));
}

}  // namespace
}  // namespace zt::test
