// The update command of the settings page: the program records its version beside itself,
// downloads the newest setup program into a private folder, starts it once its signature proved
// it authentic, and then saves everything and ends so that the setup can replace it.
#pragma once

#include <string>

#include <QObject>

#include "platform/Plattform.h"

namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;

// The setup program as the server names it, and its signature beside it (name + ".sig").
inline constexpr const char* kSetupprogramm = "ztsetup.run";
inline constexpr const char* kSignaturEndung = ".sig";
// The version file beside the program: the version text and CR LF.
inline constexpr const char* kVersionsdatei = "localwindowsversion.ini";

inline constexpr const char* kSetupWirdGestartet = "Setup-Programm heruntergeladen... wird jetzt gestartet...";
inline constexpr const char* kSetupNichtGeprueft = "Das Setup-Programm konnte nicht geprüft werden";
inline constexpr const char* kSetupNichtGestartet = "Das Setup-Programm konnte nicht gestartet werden";

// Where the setup comes from and the key its signature is checked with: the build's settings,
// which tests replace. The server address ends in "/"; the setup lies under "latest/".
extern std::string Updateserver;
extern std::string UpdateSchluessel;
void AktualisierungZuruecksetzen();

// The maker's home page and donation page (settings of the build).
extern const char* const kHomepage;
extern const char* const kSpendenseite;

// One download of `adresse` into `datei`; a failure is shown to the user (unless the user ended
// it) and leaves no file.
Abruf DateiHerunterladen(const std::string& adresse, const std::string& datei);

// Connects the update button and the two web links (call once, from the constructor).
void AktualisierungVerbinden(TFenster& f);

// The update download of the settings page and its two web links.
class Aktualisierungsteil : public QObject {
  Q_OBJECT
 public:
  explicit Aktualisierungsteil(TFenster& f);

 public slots:
  void ImageUpdateClick();
  void Image4Click();
  void URLHomepageClick();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

}  // namespace zt
