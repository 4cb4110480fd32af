/*
 * Provides the citation-style editor page. Each time it is shown, it loads the style named by the
 * "ztstyle" setting from the style folder and shows one publication type's part of the global
 * `Stil` table in a grid, one row per position. Every edited or menu-set cell is copied straight
 * back into `Stil` and sets `StilGeaendert`, so that leaving the page can ask whether to save.
 * Popup menus on the format and field columns fill the current cell. Saving writes the option
 * controls into the style, asks for a file name, writes the file and records the name in the
 * setting. `StilGeaendert` and `LangesTMPZitat` are globals that the registered reset clears.
 */
#include "app/Stilseite.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>

#include "app/Farbschema.h"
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

// Set by any write from the grid into `Stil`, and cleared after every load, so it means "changed
// since shown".
bool StilGeaendert = false;
bool LangesTMPZitat = false;

void StilseiteZuruecksetzen() { StilGeaendert = LangesTMPZitat = false; }

namespace {
const Zuruecksetzer kZuruecksetzen(&StilseiteZuruecksetzen);

constexpr const char* kStandardstil = "AER.ztstyle";
constexpr const char* kEndung = ".ztstyle";

// When no "ztstyle" setting exists, the name falls back to `kStandardstil`.
std::string StilName() { return EinstellungLesen("ztstyle", kStandardstil); }

std::string Dateiname(const std::string& pfad) {
  // Both kinds of separator count: "a/b\\c.ztstyle" gives "c.ztstyle", and a path without any
  // separator is returned whole.
  std::size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// A style name names a file in the style folder and nothing outside it.
bool StilnameZulaessig(const std::string& name) {
  // "sub/x" and "../x" are refused, while a plain "APA" passes.
  return !Enthaelt(name, "/") && !Enthaelt(name, "\\") && !Enthaelt(name, "..");
}

int GepruefterTyp(const Ui::Stilseite& ui) {
  if (ui.PTypBuch->isChecked()) return stil::Buch;
  if (ui.PTypArtikel->isChecked()) return stil::Artikel;
  if (ui.PTypKapitel->isChecked()) return stil::Kapitel;
  if (ui.PTypWebseite->isChecked()) return stil::Webseite;
  // 0 means that no type button is checked, and callers treat it as "no type".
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

void TypZeigen(Ui::Stilseite& ui, int t) {
  // The blocker keeps `itemChanged` silent during the fill. Otherwise each cell set would copy the
  // half-filled grid back into `Stil` and mark it changed.
  const QSignalBlocker sperre(ui.Tabelle);
  for (int i = 1; i <= stil::Positionen; ++i)
    for (int j = stil::Format; j <= stil::Suffix; ++j) ZelleSetzen(ui.Tabelle, i - 1, j - 1, Stil[t][j][i]);
}

struct Menuepunkt {
  const char* name;
  const char* text;
  void (Stilseite::*slot)();
};

// A popup menu whose items carry the names of their handlers.
QMenu* PopupMenue(Stilseite* f, const char* name, std::initializer_list<Menuepunkt> punkte) {
  // Each menu is parented to the page, so Qt deletes it together with the page.
  auto* menu = new QMenu(f);
  menu->setObjectName(name);
  for (const Menuepunkt& p : punkte) {
    QAction* a = menu->addAction(QString::fromUtf8(p.text));
    a->setObjectName(p.name);
    // Each action calls its member slot on the page when triggered.
    QObject::connect(a, &QAction::triggered, f, p.slot);
  }
  return menu;
}

// The wheel over a list box the user has not clicked scrolls the page on, instead of choosing
// another name format or hint unseen while the page is read.
class RadRolltSeite : public QObject {
 public:
  // The scroll area owns the filter, so the filter lives exactly as long as that area.
  explicit RadRolltSeite(QScrollArea* bereich) : QObject(bereich), bereich_(bereich) {}

  void Binden(QComboBox* box) {
    box->setFocusPolicy(Qt::StrongFocus);  // no focus from the wheel alone
    box->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    // A wheel turn over an unfocused box is passed to the page's vertical scroll bar and consumed.
    // A focused box keeps the usual behaviour and changes its choice.
    if (e->type() != QEvent::Wheel || static_cast<QWidget*>(o)->hasFocus()) return false;
    QCoreApplication::sendEvent(bereich_->verticalScrollBar(), e);
    return true;
  }

 private:
  QScrollArea* bereich_;
};

}  // namespace

std::string Stilseite::StilseiteTypwort() const {
  static const char* const kWoerter[] = {"", "Buch", "Artikel", "Kapitel", "Webseite"};
  // When no type is checked, the index is 0 and the word is empty.
  return kWoerter[GepruefterTyp(ui)];
}

Stilseite::Stilseite(QWidget* eltern) : QWidget(eltern) {
  ui.setupUi(this);
  ui.Tabelle->setHorizontalHeaderLabels({"Format", "Text", "Feld", "Text"});
  MenuFormat = PopupMenue(this, "MenuFormat",
                          {{"FormatNormal", "normal", &Stilseite::FormatNormalClick},
                           {"FormatFett", "fett", &Stilseite::FormatFettClick},
                           {"FormatKursiv", "kursiv", &Stilseite::FormatKursivClick},
                           {"FormatUnterstrichen", "unterstrichen", &Stilseite::FormatUnterstrichenClick}});
  MenuFelder = PopupMenue(this, "MenuFelder",
                          {{"FeldAutor", "Autor", &Stilseite::FeldAutorClick},
                           {"FeldTitel1", "Titel", &Stilseite::FeldTitel1Click},
                           {"FeldUntertitel", "Untertitel", &Stilseite::FeldUntertitelClick},
                           {"FeldJahr", "Jahr", &Stilseite::FeldJahrClick},
                           {"FeldDatum", "Datum", &Stilseite::FeldDatumClick},
                           {"FeldZeitschrift", "Zeitschrift", &Stilseite::FeldZeitschriftClick},
                           {"FeldBand", "Band", &Stilseite::FeldBandClick},
                           {"FeldNummer1", "Nummer", &Stilseite::FeldNummer1Click},
                           {"FeldSeiten", "Seiten", &Stilseite::FeldSeitenClick},
                           {"FeldHerausgeber", "Herausgeber", &Stilseite::FeldHerausgeberClick},
                           {"FeldSammelband", "Sammelband", &Stilseite::FeldSammelbandClick},
                           {"FeldVerlag", "Verlag", &Stilseite::FeldVerlagClick},
                           {"FeldOrt", "Ort", &Stilseite::FeldOrtClick},
                           {"FeldAuflage", "Auflage", &Stilseite::FeldAuflageClick},
                           {"FeldLeer", "-------", &Stilseite::FeldLeerClick},
                           {"EditorLeerzeile", "Leerzeile einfügen", &Stilseite::EditorLeerzeileClick}});

  // The close picture returns to the main page.
  connect(ui.VorschlagFensterWeg3, &QToolButton::clicked, this, &Stilseite::zurueck);
  // `toggled` fires for the button that is switched off as well, so only the newly checked type
  // fills the grid.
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
  connect(ui.Tabelle, &QTableWidget::cellClicked, this, &Stilseite::TabelleClick);
  // A cell reaches Stil as soon as its edit ends.
  connect(ui.Tabelle, &QTableWidget::itemChanged, this, &Stilseite::TabelleKeyUp);
  connect(ui.NamensFormat, &QComboBox::currentTextChanged, this, &Stilseite::NamensFormatChange);
  connect(ui.Herausgeberformat, &QComboBox::currentTextChanged, this, &Stilseite::HerausgeberformatChange);
  connect(ui.QuellenHinweisTyp, &QComboBox::currentTextChanged, this, &Stilseite::QuellenHinweisTypChange);
  auto* rad = new RadRolltSeite(ui.RollbereichStyleSeite);
  // One filter serves all three list boxes.
  for (QComboBox* box : {ui.NamensFormat, ui.Herausgeberformat, ui.QuellenHinweisTyp}) rad->Binden(box);
  connect(ui.OptionLangesTMPZitat, &QCheckBox::toggled, this, &Stilseite::OptionLangesTMPZitatChange);
  connect(ui.Panel27, &QPushButton::clicked, this, &Stilseite::Image18Click);
  connect(ui.Panel32, &QPushButton::clicked, this, &Stilseite::ButtonspeichernClick);
  connect(ui.Panel31, &QPushButton::clicked, this, &Stilseite::ButtonFelderleerenClick);
  connect(ui.Panel34, &QPushButton::clicked, this, &Stilseite::ButtonAusgabeClick);
  connect(ui.Panel28, &QPushButton::clicked, this, &Stilseite::manuskriptWaehlen);
  connect(ui.Panel29, &QPushButton::clicked, this, &Stilseite::manuskriptOeffnen);
  connect(ui.Panel30, &QPushButton::clicked, this, &Stilseite::manuskriptKompilieren);
  // This sets a first minimum height, which `showEvent` measures again later.
  TabellenhoeheSetzen();
}

void Stilseite::ManuskriptZeigen(const std::string& pfad) {
  ui.LabelOriginaldatei->setText(Q("Manuskript: " + Dateiname(pfad)));
}

bool Stilseite::LangesTMPZitatGewaehlt() const { return ui.OptionLangesTMPZitat->isChecked(); }
void Stilseite::LangesTMPZitatSetzen(bool an) { ui.OptionLangesTMPZitat->setChecked(an); }

void Stilseite::FortschrittZeigen(int wert) {
  ui.Fortschritt->setValue(wert);
  ui.Fortschritt->show();
}

void Stilseite::FortschrittVerbergen() { ui.Fortschritt->hide(); }

void Stilseite::SchemaAnwenden(const Farbschema& s) {
  FlaecheFaerben(ui.Tabelle, s.hintergrund);
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui.PanelManuskript),
                     static_cast<QWidget*>(ui.PanelStyleName)})
    FlaecheFaerben(w, s.panel);
}

void Stilseite::showEvent(QShowEvent* e) {
  // The font may have changed since the page was last shown.
  TabellenhoeheSetzen();
  QWidget::showEvent(e);
}

void Stilseite::TabellenhoeheSetzen() {
  QTableWidget* t = ui.Tabelle;
  // The minimum height is the header, two frame widths, every row and a visible horizontal scroll
  // bar added together, so the grid shows all its rows without scrolling on its own.
  int hoehe = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth();
  for (int i = 0; i < t->rowCount(); ++i) hoehe += t->verticalHeader()->sectionSize(i);
  if (t->horizontalScrollBar()->isVisible()) hoehe += t->horizontalScrollBar()->sizeHint().height();
  t->setMinimumHeight(hoehe);
}

void Stilseite::StyleSeiteShow() {
  NachrichtenVerarbeiten();
  {
    const QSignalBlocker sperre(ui.PTypBuch);
    // Blocked, so the toggle handler does not fill the grid before the style is loaded.
    // `SeiteBuchShow` below fills it afterwards.
    ui.PTypBuch->setChecked(true);
  }
  const std::string name = StilName();
  ui.LabelNameRichtlinie->setText(Q("Zitierrichtlinie: " + name));
  // A name whose file is missing loads nothing, and `Stil` keeps what it held before.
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
  // Filling the controls fires their change handlers, which write the shown values back into the
  // style. The flag is therefore cleared only after everything is filled.
  StilGeaendert = false;
  NachrichtenVerarbeiten();
}

void Stilseite::StyleSeiteExit() {
  // The question is asked only when a cell has been written since the page was shown.
  if (StilGeaendert && FrageJa("Sie haben die Zitierrichtlinie verändert.Sollen die Änderungen gespeichert werden?"))
    ButtonspeichernClick();
}

void Stilseite::SeiteBuchShow() { TypZeigen(ui, stil::Buch); }
void Stilseite::SeiteArtikelShow() { TypZeigen(ui, stil::Artikel); }
void Stilseite::SeiteKapitelShow() { TypZeigen(ui, stil::Kapitel); }
void Stilseite::SeiteWebseiteShow() { TypZeigen(ui, stil::Webseite); }

void Stilseite::TabelleClick(int, int spalte) {
  // Columns are counted from 0, so the part numbers are shifted by one.
  if (spalte == stil::Feldname - 1) MenuFelder->popup(QCursor::pos());
  if (spalte == stil::Format - 1) MenuFormat->popup(QCursor::pos());
}

void Stilseite::TabelleKeyUp() { RichtLinieInternSpeichernClick(); }

void Stilseite::RichtLinieInternSpeichernClick() {
  const int t = GepruefterTyp(ui);
  // With no type checked, nothing is copied. Otherwise the whole grid replaces that type's entries
  // in `Stil`.
  if (t == 0) return;
  for (int i = 1; i <= stil::Positionen; ++i)
    for (int j = stil::Format; j <= stil::Suffix; ++j) Stil[t][j][i] = ZelleLesen(ui.Tabelle, i - 1, j - 1);
  StilGeaendert = true;
}

void Stilseite::AktuelleZelleSetzen(int teil, const std::string& text) {
  const int zeile = ui.Tabelle->currentRow();
  // Without a current row, a menu choice changes nothing.
  if (zeile < 0) return;
  {
    // The signal is blocked so the grid is copied into `Stil` exactly once, by the call below.
    const QSignalBlocker sperre(ui.Tabelle);
    ZelleSetzen(ui.Tabelle, zeile, teil - 1, text);
  }
  RichtLinieInternSpeichernClick();
}

void Stilseite::FeldAutorClick() { AktuelleZelleSetzen(stil::Feldname, "Autor"); }
void Stilseite::FeldTitel1Click() { AktuelleZelleSetzen(stil::Feldname, "Titel"); }
void Stilseite::FeldUntertitelClick() { AktuelleZelleSetzen(stil::Feldname, "Untertitel"); }
void Stilseite::FeldJahrClick() { AktuelleZelleSetzen(stil::Feldname, "Jahr"); }
void Stilseite::FeldDatumClick() { AktuelleZelleSetzen(stil::Feldname, "Datum"); }
void Stilseite::FeldZeitschriftClick() { AktuelleZelleSetzen(stil::Feldname, "Zeitschrift"); }
void Stilseite::FeldBandClick() { AktuelleZelleSetzen(stil::Feldname, "Band"); }
void Stilseite::FeldNummer1Click() { AktuelleZelleSetzen(stil::Feldname, "Nummer"); }
void Stilseite::FeldSeitenClick() { AktuelleZelleSetzen(stil::Feldname, "Seiten"); }
void Stilseite::FeldHerausgeberClick() { AktuelleZelleSetzen(stil::Feldname, "Herausgeber"); }
void Stilseite::FeldSammelbandClick() { AktuelleZelleSetzen(stil::Feldname, "Sammelband"); }
void Stilseite::FeldVerlagClick() { AktuelleZelleSetzen(stil::Feldname, "Verlag"); }
void Stilseite::FeldOrtClick() { AktuelleZelleSetzen(stil::Feldname, "Ort"); }
void Stilseite::FeldAuflageClick() { AktuelleZelleSetzen(stil::Feldname, "Auflage"); }
void Stilseite::FeldLeerClick() { AktuelleZelleSetzen(stil::Feldname, ""); }
void Stilseite::FormatNormalClick() { AktuelleZelleSetzen(stil::Format, ""); }
void Stilseite::FormatFettClick() { AktuelleZelleSetzen(stil::Format, "fett"); }
void Stilseite::FormatKursivClick() { AktuelleZelleSetzen(stil::Format, "kursiv"); }
void Stilseite::FormatUnterstrichenClick() { AktuelleZelleSetzen(stil::Format, "unterstrichen"); }

void Stilseite::EditorLeerzeileClick() {
  // Opens an empty row at the current row: every row below it moves down by one, and the last
  // row's content is overwritten. The loop runs from the bottom so that each row is read before it
  // is overwritten.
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

// These handlers write the chosen text straight into the style value the accessor returns.
void Stilseite::NamensFormatChange() { StilAutorFormat() = S(ui.NamensFormat->currentText()); }
void Stilseite::HerausgeberformatChange() { StilHgFormat() = S(ui.Herausgeberformat->currentText()); }
void Stilseite::QuellenHinweisTypChange() { StilQuellenHinweisTyp() = S(ui.QuellenHinweisTyp->currentText()); }
void Stilseite::OptionLangesTMPZitatChange() { LangesTMPZitat = ui.OptionLangesTMPZitat->isChecked(); }

void Stilseite::Image18Click() {
  const std::string datei = plattform().dateiOeffnen("Zt. Richtlinien|*.ztstyle", StilDateiPfad(""), "");
  // The chosen path must contain ".ztstyle" somewhere, and a cancelled dialog gives an empty path.
  if (datei.empty() || !Enthaelt(datei, kEndung)) return;
  const std::string name = Dateiname(datei);
  const std::string ziel = StilDateiPfad(name);
  // A style from another folder is taken into the style folder, so that the name, the setting
  // and the loaded style agree.
  const QFileInfo von(Q(datei)), nach(Q(ziel));
  // `canonicalFilePath` is empty for a file that does not exist, so existence is tested first. A
  // file picked inside the style folder is then used in place and not copied onto itself.
  if (!nach.exists() || von.canonicalFilePath() != nach.canonicalFilePath()) {
    if (nach.exists() &&
        !FrageJa("Es gibt schon eine Zitierrichtlinie " + name + ". Soll sie durch die gewählte ersetzt werden?"))
      return;
    if (!DateiKopieren(datei, ziel)) {
      Meldung("Die Zitierrichtlinie " + name + " konnte nicht in den Ordner ztstyles kopiert werden.");
      return;
    }
  }
  // The setting changes only after the file is in the style folder, and the page then reloads the
  // style from there.
  EinstellungSetzen("ztstyle", name);
  StyleSeiteShow();
}

void Stilseite::ButtonspeichernClick() {
  // The controls reach the style before the name is asked, so they stay in it even when the name
  // is refused below.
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
    // An empty name is reported and then saved as "noname", while a refused name ends the save.
    name = "noname";
  }
  if (!StilnameZulaessig(name)) {
    Meldung("Der Name einer Zitierrichtlinie darf weder \"/\" noch \"\\\" noch \"..\" enthalten.");
    return;
  }
  // "APA" is saved as "APA.ztstyle", while a name that already contains the extension is kept as
  // it is.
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

void Stilseite::ButtonFelderleerenClick() {
  {
    // The grid is emptied under the blocker, so `Stil` itself keeps its entries. Only the shown
    // cells and the setting are cleared.
    const QSignalBlocker sperre(ui.Tabelle);
    for (int i = 0; i < stil::Positionen; ++i)
      for (int j = 0; j < stil::Suffix; ++j) ZelleSetzen(ui.Tabelle, i, j, "");
  }
  ui.LabelNameRichtlinie->setText("Zitierrichtlinie");
  EinstellungSetzen("ztstyle", "");
}

void Stilseite::ButtonAusgabeClick() {
  // The sample print uses the checked type's word, and pending events are processed before the
  // appendix file is opened through the shell.
  ProbedruckSchreiben(StilseiteTypwort());
  NachrichtenVerarbeiten();
  plattform().shellOeffnen(AnhangDatei());
}

}  // namespace zt
