// The update command against a local HTTPS server with a certificate and a signing key made for
// the test: only a setup whose signature is the maker's is started, and only then does the
// program end, saved as at the end of the logon.
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslCertificate>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/Aktualisierung.h"
#include "platform/qt/QtPlattform.h"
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
    p.beimHerunterladen = [this](const std::string& adresse, const std::string& ziel) {
      return QtHerunterladen(http, adresse, ziel, vertraut, zeitlimit);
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
    f.ui.ImageUpdate->click();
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
  f.ui.ImageUpdate->click();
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

TEST_F(Aktualisierung, AFailedStartLeavesTheProgramOpen) {
  p.beimStarten = [](const std::string&) { return false; };
  Aktualisieren("gut");
  NichtsGestartet();
  EXPECT_EQ(p.meldungen, (std::vector<std::string>{kSetupWirdGestartet, kSetupNichtGestartet}));
}

TEST_F(Aktualisierung, TheDonationPictureAndTheHomePageLinkOpenTheirPages) {
  TFenster& f = Starten();
  f.ui.Image4->click();
  f.ui.URLHomepage->click();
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
