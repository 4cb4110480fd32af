// The settings page: its tab labels, the option switches of its "Anzeige" tab (menu bar, dark
// mode, Markdown editor) and the print options preset by the page the user came from. The tabs
// of printing, exchange, search and replace and the update keep their own handlers on the window:
// the page tells of their buttons by its signals and offers what their handlers read and set.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <string>

#include "store/SuchenErsetzen.h"
#include "ui_Einstellungsseite.h"

class QLabel;
class QPushButton;

namespace zt {

class TFenster;
struct Farbschema;

class Einstellungsseite : public QWidget {
  Q_OBJECT
  // The tests reach the page's controls through it (tests/app/SeitenFormular.h).
  friend struct SeitenFormular;

 public:
  explicit Einstellungsseite(QWidget* eltern = nullptr);
  // Binds the switches, their captions and the tab labels; the switches act on the window `f`
  // (its menu bar, colour scheme and layout) and the print presets read its left pane. Call once.
  void Verbinden(TFenster& f);

  // What the print tab asks for: the shown record, the list or the outline, and of the list
  // which records, with or without the annotations of sources.
  struct Druckauswahl {
    bool eineSeite = false, liste = false, gliederung = false;
    bool notizen = false, literatur = false, anmerkungen = false;
  };
  Druckauswahl Druckoptionen() const;
  // Shows the print tab.
  void DruckoptionenZeigen();

  // The export format chosen on the exchange tab.
  enum class Exportformat { Keins, Bibtex, Ris, Refer, Word, Obsidian };
  Exportformat Exportwahl() const;

  // The replacement the replace tab asks for, and the search and replacement fields emptied
  // after it was carried out.
  Ersetzauftrag ErsetzauftragLesen() const;
  void ErsetzfelderLeeren();

  // The bibliography appendix format: "bibtex", "rtf", or empty while neither is chosen; setting
  // any other text changes nothing.
  std::string AnhangFormat() const;
  void AnhangFormatSetzen(const std::string& format);

  // The page's head shows the program's version.
  void VersionZeigen(const std::string& version);
  // The program switches the page's tabs itself: their tab bar goes.
  void ReiterVerbergen();

  // The two pictures of a switch, on and off, of the scheme in use; every switch picture of the
  // window is one of them.
  void SchalterbilderSetzen(const QPixmap& an, const QPixmap& aus);
  QPixmap SchalterbildFuer(bool an) const;
  // The page's own switches show their flags.
  enum class Schalter { DarkMode, Menue, Markdown };
  void SchalterZeigen(Schalter schalter, bool an);

  // Paints the page, its tabs and its link in scheme `s`.
  void SchemaAnwenden(const Farbschema& s);

 signals:
  // The buttons of the tabs whose handlers are the window's: print (Panel3), export (Panel25),
  // import (Panel24), new source (Panel23), replace (Panel26), close (ButtonDialogAbbruch), the
  // update (ImageUpdate), the donation page (Image4) and the home page (URLHomepage).
  void druckenVerlangt();
  void exportVerlangt();
  void importVerlangt();
  void neueQuelleVerlangt();
  void ersetzenVerlangt();
  void schliessenVerlangt();
  void aktualisierungVerlangt();
  void spendenseiteVerlangt();
  void homepageVerlangt();

 public slots:
  void LabelEinstellungenAnzeigeClick();
  void LabelEinstellungenDruckenClick();
  void LabelEinstellungenDatenaustauschClick();
  void LabelEinstellungenErsetzeClick();
  void LabelEinstellungenUpdateClick();
  void RegisterOptionenChange();
  void ImageOptionDarkModeClick();
  void ImageOptionMenueClick();
  void ImageOptionMarkDownClick();

 private:
  Ui::Einstellungsseite ui;
  TFenster* fenster_ = nullptr;
  // Shows a tab of the page, presets the print options and marks the chosen label.
  void TabZeigen(const char* seite, QPushButton* label);
};

}  // namespace zt
