#include "app/Stilseite.h"

#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QSignalBlocker>

#include "app/TFenster.h"
#include "citations/Druck.h"
#include "citations/Literaturangabe.h"
#include "citations/Stil.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

bool StilGeaendert = false;

void StilseiteZuruecksetzen() { StilGeaendert = false; }

namespace {
const Zuruecksetzer kZuruecksetzen(&StilseiteZuruecksetzen);

constexpr const char* kStandardstil = "AER.ztstyle";
constexpr const char* kEndung = ".ztstyle";

std::string StilName() { return EinstellungLesen("ztstyle", kStandardstil); }

std::string Dateiname(const std::string& pfad) {
  std::size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// A style name names a file in the style folder and nothing outside it.
bool StilnameZulaessig(const std::string& name) {
  return !Enthaelt(name, "/") && !Enthaelt(name, "\\") && !Enthaelt(name, "..");
}

int GepruefterTyp(const Ui::TFenster& ui) {
  if (ui.PTypBuch->isChecked()) return stil::Buch;
  if (ui.PTypArtikel->isChecked()) return stil::Artikel;
  if (ui.PTypKapitel->isChecked()) return stil::Kapitel;
  if (ui.PTypWebseite->isChecked()) return stil::Webseite;
  return 0;
}

std::string ZelleLesen(const QTableWidget* t, int zeile, int spalte) {
  const QTableWidgetItem* z = t->item(zeile, spalte);
  return z ? S(z->text()) : std::string();
}

void ZelleSetzen(QTableWidget* t, int zeile, int spalte, const std::string& text) {
  if (QTableWidgetItem* z = t->item(zeile, spalte))
    z->setText(Q(text));
  else
    t->setItem(zeile, spalte, new QTableWidgetItem(Q(text)));
}

void TypZeigen(Ui::TFenster& ui, int t) {
  const QSignalBlocker sperre(ui.Tabelle);
  for (int i = 1; i <= stil::Positionen; ++i)
    for (int j = stil::Format; j <= stil::Suffix; ++j) ZelleSetzen(ui.Tabelle, i - 1, j - 1, Stil[t][j][i]);
}

struct Menuepunkt {
  const char* name;
  const char* text;
  void (TFenster::*slot)();
};

// A popup menu whose items carry the names of their handlers.
QMenu* PopupMenue(TFenster* f, const char* name, std::initializer_list<Menuepunkt> punkte) {
  auto* menu = new QMenu(f);
  menu->setObjectName(name);
  for (const Menuepunkt& p : punkte) {
    QAction* a = menu->addAction(QString::fromUtf8(p.text));
    a->setObjectName(p.name);
    QObject::connect(a, &QAction::triggered, f, p.slot);
  }
  return menu;
}

}  // namespace

std::string StilseiteTypwort() {
  if (!Fenster) return std::string();
  static const char* const kWoerter[] = {"", "Buch", "Artikel", "Kapitel", "Webseite"};
  return kWoerter[GepruefterTyp(Fenster->ui)];
}

void TFenster::StilseiteVerbinden() {
  ui.Tabelle->setHorizontalHeaderLabels({"Format", "Text", "Feld", "Text"});
  MenuFormat = PopupMenue(this, "MenuFormat",
                          {{"FormatNormal", "normal", &TFenster::FormatNormalClick},
                           {"FormatFett", "fett", &TFenster::FormatFettClick},
                           {"FormatKursiv", "kursiv", &TFenster::FormatKursivClick},
                           {"FormatUnterstrichen", "unterstrichen", &TFenster::FormatUnterstrichenClick}});
  MenuFelder = PopupMenue(this, "MenuFelder",
                          {{"FeldAutor", "Autor", &TFenster::FeldAutorClick},
                           {"FeldTitel1", "Titel", &TFenster::FeldTitel1Click},
                           {"FeldUntertitel", "Untertitel", &TFenster::FeldUntertitelClick},
                           {"FeldJahr", "Jahr", &TFenster::FeldJahrClick},
                           {"FeldDatum", "Datum", &TFenster::FeldDatumClick},
                           {"FeldZeitschrift", "Zeitschrift", &TFenster::FeldZeitschriftClick},
                           {"FeldBand", "Band", &TFenster::FeldBandClick},
                           {"FeldNummer1", "Nummer", &TFenster::FeldNummer1Click},
                           {"FeldSeiten", "Seiten", &TFenster::FeldSeitenClick},
                           {"FeldHerausgeber", "Herausgeber", &TFenster::FeldHerausgeberClick},
                           {"FeldSammelband", "Sammelband", &TFenster::FeldSammelbandClick},
                           {"FeldVerlag", "Verlag", &TFenster::FeldVerlagClick},
                           {"FeldOrt", "Ort", &TFenster::FeldOrtClick},
                           {"FeldAuflage", "Auflage", &TFenster::FeldAuflageClick},
                           {"FeldLeer", "-------", &TFenster::FeldLeerClick},
                           {"EditorLeerzeile", "Leerzeile einfügen", &TFenster::EditorLeerzeileClick}});

  connect(ui.MenuLiteraturanhang, &QAction::triggered, this, &TFenster::ImageQuelleClick);
  // The close picture returns to the main page; leaving the page asks about a changed style.
  connect(ui.VorschlagFensterWeg3, &QToolButton::clicked, this, &TFenster::ButtonDialogAbbruchClick);
  connect(ui.Registerkarten, &QTabWidget::currentChanged, this,
          [this, vorher = ui.Registerkarten->currentWidget()](int) mutable {
            QWidget* jetzt = ui.Registerkarten->currentWidget();
            if (vorher == ui.StyleSeite && jetzt != ui.StyleSeite) StyleSeiteExit();
            vorher = jetzt;
            if (jetzt == ui.StyleSeite) StyleSeiteShow();
          });
  connect(ui.PTypBuch, &QRadioButton::toggled, this, [this](bool an) {
    if (an) SeiteBuchShow();
  });
  connect(ui.PTypArtikel, &QRadioButton::toggled, this, [this](bool an) {
    if (an) SeiteArtikelShow();
  });
  connect(ui.PTypKapitel, &QRadioButton::toggled, this, [this](bool an) {
    if (an) SeiteKapitelShow();
  });
  connect(ui.PTypWebseite, &QRadioButton::toggled, this, [this](bool an) {
    if (an) SeiteWebseiteShow();
  });
  connect(ui.Tabelle, &QTableWidget::cellClicked, this, &TFenster::TabelleClick);
  // A cell reaches Stil as soon as its edit ends.
  connect(ui.Tabelle, &QTableWidget::itemChanged, this, &TFenster::TabelleKeyUp);
  connect(ui.NamensFormat, &QComboBox::currentTextChanged, this, &TFenster::NamensFormatChange);
  connect(ui.Herausgeberformat, &QComboBox::currentTextChanged, this, &TFenster::HerausgeberformatChange);
  connect(ui.QuellenHinweisTyp, &QComboBox::currentTextChanged, this, &TFenster::QuellenHinweisTypChange);
  connect(ui.OptionLangesTMPZitat, &QCheckBox::toggled, this, &TFenster::OptionLangesTMPZitatChange);
  connect(ui.Panel27, &QPushButton::clicked, this, &TFenster::Image18Click);
  connect(ui.Panel32, &QPushButton::clicked, this, &TFenster::ButtonspeichernClick);
  connect(ui.Panel31, &QPushButton::clicked, this, &TFenster::ButtonFelderleerenClick);
  connect(ui.Panel34, &QPushButton::clicked, this, &TFenster::ButtonAusgabeClick);
}

void TFenster::ImageQuelleClick() { ui.Registerkarten->setCurrentWidget(ui.StyleSeite); }

void TFenster::StyleSeiteShow() {
  NachrichtenVerarbeiten();
  {
    const QSignalBlocker sperre(ui.PTypBuch);
    ui.PTypBuch->setChecked(true);
  }
  const std::string name = StilName();
  ui.LabelNameRichtlinie->setText(Q("Zitierrichtlinie: " + name));
  if (!name.empty() && DateiExistiert(StilDateiPfad(name))) StilLaden(StilDateiPfad(name));
  ui.Tabelle->setHorizontalHeaderLabels({"Format", "Text", "Feld", "Text"});
  // The controls show the options as they stand; filling them changes none.
  const std::string autorFormat = StilAutorFormat(), hgFormat = StilHgFormat(), hinweis = StilQuellenHinweisTyp();
  ui.NamensFormat->setCurrentText(Q(autorFormat));
  ui.Herausgeberformat->setCurrentText(Q(hgFormat));
  ui.QuellenHinweisTyp->setCurrentText(Q(hinweis));
  ui.NamensTrennzeichen->setText(Q(StilTrenner()));
  ui.LetztNamensTrennzeichen->setText(Q(StilLetzterTrenner()));
  ui.etal->setText(Q(StilEtAl()));
  ui.LetztenNamenUmdrehen->setChecked(StilUmkehren() == "true");
  ui.AnhangAlleAutoren->setChecked(StilAlleAutoren() == "true");
  SeiteBuchShow();
  ui.LabelVorschau->setText(Q(BeispielzitatFormatieren()));
  StilGeaendert = false;
  NachrichtenVerarbeiten();
}

void TFenster::StyleSeiteExit() {
  if (StilGeaendert && FrageJa("Sie haben die Zitierrichtlinie verändert.Sollen die Änderungen gespeichert werden?"))
    ButtonspeichernClick();
}

void TFenster::SeiteBuchShow() { TypZeigen(ui, stil::Buch); }
void TFenster::SeiteArtikelShow() { TypZeigen(ui, stil::Artikel); }
void TFenster::SeiteKapitelShow() { TypZeigen(ui, stil::Kapitel); }
void TFenster::SeiteWebseiteShow() { TypZeigen(ui, stil::Webseite); }

void TFenster::TabelleClick(int, int spalte) {
  if (spalte == stil::Feldname - 1) MenuFelder->popup(QCursor::pos());
  if (spalte == stil::Format - 1) MenuFormat->popup(QCursor::pos());
}

void TFenster::TabelleKeyUp() { RichtLinieInternSpeichernClick(); }

void TFenster::RichtLinieInternSpeichernClick() {
  const int t = GepruefterTyp(ui);
  if (t == 0) return;
  for (int i = 1; i <= stil::Positionen; ++i)
    for (int j = stil::Format; j <= stil::Suffix; ++j) Stil[t][j][i] = ZelleLesen(ui.Tabelle, i - 1, j - 1);
  StilGeaendert = true;
}

namespace {

// Sets a cell of the grid's current row and writes the grid into Stil.
void AktuelleZelleSetzen(TFenster& f, int teil, const std::string& text) {
  const int zeile = f.ui.Tabelle->currentRow();
  if (zeile < 0) return;
  {
    const QSignalBlocker sperre(f.ui.Tabelle);
    ZelleSetzen(f.ui.Tabelle, zeile, teil - 1, text);
  }
  f.RichtLinieInternSpeichernClick();
}

}  // namespace

void TFenster::FeldAutorClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Autor"); }
void TFenster::FeldTitel1Click() { AktuelleZelleSetzen(*this, stil::Feldname, "Titel"); }
void TFenster::FeldUntertitelClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Untertitel"); }
void TFenster::FeldJahrClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Jahr"); }
void TFenster::FeldDatumClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Datum"); }
void TFenster::FeldZeitschriftClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Zeitschrift"); }
void TFenster::FeldBandClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Band"); }
void TFenster::FeldNummer1Click() { AktuelleZelleSetzen(*this, stil::Feldname, "Nummer"); }
void TFenster::FeldSeitenClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Seiten"); }
void TFenster::FeldHerausgeberClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Herausgeber"); }
void TFenster::FeldSammelbandClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Sammelband"); }
void TFenster::FeldVerlagClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Verlag"); }
void TFenster::FeldOrtClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Ort"); }
void TFenster::FeldAuflageClick() { AktuelleZelleSetzen(*this, stil::Feldname, "Auflage"); }
void TFenster::FeldLeerClick() { AktuelleZelleSetzen(*this, stil::Feldname, ""); }
void TFenster::FormatNormalClick() { AktuelleZelleSetzen(*this, stil::Format, ""); }
void TFenster::FormatFettClick() { AktuelleZelleSetzen(*this, stil::Format, "fett"); }
void TFenster::FormatKursivClick() { AktuelleZelleSetzen(*this, stil::Format, "kursiv"); }
void TFenster::FormatUnterstrichenClick() { AktuelleZelleSetzen(*this, stil::Format, "unterstrichen"); }

void TFenster::EditorLeerzeileClick() {
  const int r = ui.Tabelle->currentRow();
  if (r < 0) return;
  {
    const QSignalBlocker sperre(ui.Tabelle);
    for (int i = stil::Positionen - 1; i > r; --i)
      for (int j = 0; j < stil::Suffix; ++j) ZelleSetzen(ui.Tabelle, i, j, ZelleLesen(ui.Tabelle, i - 1, j));
    for (int j = 0; j < stil::Suffix; ++j) ZelleSetzen(ui.Tabelle, r, j, "");
  }
  RichtLinieInternSpeichernClick();
}

void TFenster::NamensFormatChange() { StilAutorFormat() = S(ui.NamensFormat->currentText()); }
void TFenster::HerausgeberformatChange() { StilHgFormat() = S(ui.Herausgeberformat->currentText()); }
void TFenster::QuellenHinweisTypChange() { StilQuellenHinweisTyp() = S(ui.QuellenHinweisTyp->currentText()); }
void TFenster::OptionLangesTMPZitatChange() { LangesTMPZitat = ui.OptionLangesTMPZitat->isChecked(); }

void TFenster::Image18Click() {
  const std::string datei = plattform().dateiOeffnen("Zt. Richtlinien|*.ztstyle", StilDateiPfad(""), "");
  if (datei.empty() || !Enthaelt(datei, kEndung)) return;
  const std::string name = Dateiname(datei);
  const std::string ziel = StilDateiPfad(name);
  // A style from another folder is taken into the style folder, so that the name, the setting
  // and the loaded style agree.
  const QFileInfo von(Q(datei)), nach(Q(ziel));
  if (!nach.exists() || von.canonicalFilePath() != nach.canonicalFilePath()) {
    if (nach.exists() &&
        !FrageJa("Es gibt schon eine Zitierrichtlinie " + name + ". Soll sie durch die gewählte ersetzt werden?"))
      return;
    if (!DateiKopieren(datei, ziel)) {
      Meldung("Die Zitierrichtlinie " + name + " konnte nicht in den Ordner ztstyles kopiert werden.");
      return;
    }
  }
  EinstellungSetzen("ztstyle", name);
  StyleSeiteShow();
}

void TFenster::ButtonspeichernClick() {
  StilQuellenHinweisTyp() = S(ui.QuellenHinweisTyp->currentText());
  StilAutorFormat() = S(ui.NamensFormat->currentText());
  StilTrenner() = S(ui.NamensTrennzeichen->text());
  StilLetzterTrenner() = S(ui.LetztNamensTrennzeichen->text());
  StilUmkehren() = ui.LetztenNamenUmdrehen->isChecked() ? "true" : "false";
  StilEtAl() = S(ui.etal->text());
  StilHgFormat() = S(ui.Herausgeberformat->currentText());
  StilAlleAutoren() = ui.AnhangAlleAutoren->isChecked() ? "true" : "false";
  std::string name = plattform().eingabe("Zitierrichtlinie", "Name:", StilName());
  if (name.empty()) {
    Meldung("Bitte benennen Sie diese Richtlinie");
    name = "noname";
  }
  if (!StilnameZulaessig(name)) {
    Meldung("Der Name einer Zitierrichtlinie darf weder \"/\" noch \"\\\" noch \"..\" enthalten.");
    return;
  }
  if (!Enthaelt(name, kEndung)) name += kEndung;
  try {
    StilSpeichern(StilDateiPfad(name));
  } catch (const Fehler& e) {
    // The setting and the page stay as they were.
    plattform().fehlerMelden(e.what());
    return;
  }
  EinstellungSetzen("ztstyle", name);
  StyleSeiteShow();
}

void TFenster::ButtonFelderleerenClick() {
  {
    const QSignalBlocker sperre(ui.Tabelle);
    for (int i = 0; i < stil::Positionen; ++i)
      for (int j = 0; j < stil::Suffix; ++j) ZelleSetzen(ui.Tabelle, i, j, "");
  }
  ui.LabelNameRichtlinie->setText("Zitierrichtlinie");
  EinstellungSetzen("ztstyle", "");
}

void TFenster::ButtonAusgabeClick() {
  ProbedruckSchreiben(StilseiteTypwort());
  NachrichtenVerarbeiten();
  plattform().shellOeffnen(AnhangDatei());
}

}  // namespace zt
