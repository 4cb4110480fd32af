/*
 * Implements the settings page. The constructor forwards nine buttons' clicks as the page's
 * signals, which the window's own handlers take, and the getters read the radio buttons and check
 * boxes of the print, exchange and replace tabs. Verbinden binds the switch pictures, their
 * captions and the five tab labels. A label click shows its tab through TabZeigen, which lets
 * RegisterOptionenChange preset the print options from the window's left pane and clear every
 * label's marking before the chosen label is marked. The switch handlers flip the global flags
 * OptionDarkMode, OptionMenue and OptionMarkdown; until Verbinden has run, fenster_ is null and
 * they only flip the flag.
 */
#include "app/Praeferenzen.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <initializer_list>
#include <utility>

#include "app/Farbschema.h"
#include "app/Klickbinder.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"

namespace zt {

Einstellungsseite::Einstellungsseite(QWidget* eltern) : QWidget(eltern) {
  ui.setupUi(this);
  // Each pair connects a button's clicked to a signal given as a member pointer; the signals take
  // no arguments, so clicked's checked flag is dropped.
  for (auto [knopf, signal] : std::initializer_list<std::pair<QPushButton*, void (Einstellungsseite::*)()>>{
           {ui.Panel3, &Einstellungsseite::druckenVerlangt},
           {ui.Panel25, &Einstellungsseite::exportVerlangt},
           {ui.Panel24, &Einstellungsseite::importVerlangt},
           {ui.Panel23, &Einstellungsseite::neueQuelleVerlangt},
           {ui.Panel26, &Einstellungsseite::ersetzenVerlangt},
           {ui.ButtonDialogAbbruch, &Einstellungsseite::schliessenVerlangt},
           {ui.ImageUpdate, &Einstellungsseite::aktualisierungVerlangt},
           {ui.Image4, &Einstellungsseite::spendenseiteVerlangt},
           {ui.URLHomepage, &Einstellungsseite::homepageVerlangt}})
    connect(knopf, &QPushButton::clicked, this, signal);
}

// Each flag is read from its own control, none derived from another, so the caller gets the radio
// buttons and the three check boxes exactly as they stand.
Einstellungsseite::Druckauswahl Einstellungsseite::Druckoptionen() const {
  Druckauswahl d;
  d.eineSeite = ui.OptionEineSeiteDrucken->isChecked();
  d.liste = ui.OptionAlleSeiten->isChecked();
  d.gliederung = ui.OptionGliederungDrucken->isChecked();
  d.notizen = ui.OptionNotizenDrucken->isChecked();
  d.literatur = ui.OptionLiteraturDrucken->isChecked();
  d.anmerkungen = ui.OptionAnmerkungenDrucken->isChecked();
  return d;
}

void Einstellungsseite::DruckoptionenZeigen() { ui.RegisterOptionen->setCurrentWidget(ui.SeiteOptionenDrucken); }

// The buttons are tested in a fixed order and the first checked one wins; with none checked the
// result is Keins.
Einstellungsseite::Exportformat Einstellungsseite::Exportwahl() const {
  if (ui.OptionBibtexExport->isChecked()) return Exportformat::Bibtex;
  if (ui.OptionRISExport->isChecked()) return Exportformat::Ris;
  if (ui.OptionReferExport->isChecked()) return Exportformat::Refer;
  if (ui.OptionWordExport->isChecked()) return Exportformat::Word;
  if (ui.OptionObsidianExport->isChecked()) return Exportformat::Obsidian;
  return Exportformat::Keins;
}

// The fields fill Ersetzauftrag in order: search text, replacement, whether notes and sources are
// searched, and the chosen field's text, each QString turned into std::string by S.
Ersetzauftrag Einstellungsseite::ErsetzauftragLesen() const {
  return {S(ui.FeldSuchText->text()), S(ui.ErsatzText->text()), ui.OptionSucheNotizen->isChecked(),
          ui.OptionSucheLiteratur->isChecked(), S(ui.AuswahlFeld->currentText())};
}

void Einstellungsseite::ErsetzfelderLeeren() {
  ui.FeldSuchText->clear();
  ui.ErsatzText->clear();
}

// BibTeX is tested first; with neither button checked the result is the empty string.
std::string Einstellungsseite::AnhangFormat() const {
  if (ui.OptionBibTeX->isChecked()) return "bibtex";
  if (ui.OptionRTF->isChecked()) return "rtf";
  return "";
}

// Only ever checks a button and never unchecks one here.
void Einstellungsseite::AnhangFormatSetzen(const std::string& format) {
  if (format == "bibtex") ui.OptionBibTeX->setChecked(true);
  if (format == "rtf") ui.OptionRTF->setChecked(true);
}

void Einstellungsseite::VersionZeigen(const std::string& version) {
  // The leading blanks indent the text within the page's head.
  ui.AnzeigeVersion->setText(Q("     Einstellungen   (Version: " + version + ")"));
}

// With the bar hidden, tabs change only through setCurrentWidget, in DruckoptionenZeigen and
// TabZeigen.
void Einstellungsseite::ReiterVerbergen() { ui.RegisterOptionen->tabBar()->hide(); }

// The two labels hold the scheme's pictures, so SchalterbildFuer reads them back from there and
// the page keeps no pixmap fields of its own.
void Einstellungsseite::SchalterbilderSetzen(const QPixmap& an, const QPixmap& aus) {
  ui.imageToggleon->setPixmap(an);
  ui.imageToggleoff->setPixmap(aus);
}

QPixmap Einstellungsseite::SchalterbildFuer(bool an) const {
  return (an ? ui.imageToggleon : ui.imageToggleoff)->pixmap();
}

// Any value other than DarkMode and Menue picks the Markdown switch's label.
void Einstellungsseite::SchalterZeigen(Schalter schalter, bool an) {
  QLabel* bild = schalter == Schalter::DarkMode ? ui.ImageOptionDarkMode
                 : schalter == Schalter::Menue  ? ui.ImageOptionMenue
                                                : ui.ImageOptionMarkDown;
  bild->setPixmap(SchalterbildFuer(an));
}

void Einstellungsseite::SchemaAnwenden(const Farbschema& s) {
  // The page and its five tab pages all take the panel colour.
  for (QWidget* w : {static_cast<QWidget*>(this), ui.SeiteAllgemein, ui.SeiteOptionenDrucken,
                     ui.SeiteOptionenDatenaustausch, ui.SeiteErsetze, ui.SeiteUpdate})
    FlaecheFaerben(w, s.panel);
  TextFaerben(ui.URLHomepage, s.links);
}

void Einstellungsseite::Verbinden(TFenster& f) {
  // The binder's name marks the page as bound, so a second call returns before fenster_ is set
  // again and a later window is ignored.
  if (Klickbinder::Gebunden(this, "Schalterbinder")) return;  // connected already
  fenster_ = &f;
  // A click on a switch picture or on its caption beside it.
  auto* b = new Klickbinder(this, "Schalterbinder");
  // Both the picture and its caption run the same handler.
  b->Klick({ui.ImageOptionDarkMode, ui.LabelOptionDarkMode}, [this] { ImageOptionDarkModeClick(); });
  b->Klick({ui.ImageOptionMenue, ui.LabelOptionMenue}, [this] { ImageOptionMenueClick(); });
  b->Klick({ui.ImageOptionMarkDown, ui.LabelOptionMarkDown}, [this] { ImageOptionMarkDownClick(); });
  connect(ui.LabelEinstellungenAnzeige, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenAnzeigeClick);
  connect(ui.LabelEinstellungenDrucken, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenDruckenClick);
  connect(ui.LabelEinstellungenDatenaustausch, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenDatenaustauschClick);
  connect(ui.LabelEinstellungenErsetze, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenErsetzeClick);
  connect(ui.LabelEinstellungenUpdate, &QPushButton::clicked, this, &Einstellungsseite::LabelEinstellungenUpdateClick);
}

// A tab not on the form yet leaves the page as it is.
void Einstellungsseite::TabZeigen(const char* seite, QPushButton* label) {
  // findChild looks up the tab by its object name among the tab widget's descendants; without a
  // match the current tab stays.
  if (auto* w = ui.RegisterOptionen->findChild<QWidget*>(QString::fromLatin1(seite)))
    ui.RegisterOptionen->setCurrentWidget(w);
  // The reset of all labels must come first: marking the chosen label before it would have its
  // bold and underline cleared at once.
  RegisterOptionenChange();
  // The font is copied, changed and set back, since QWidget::font returns a copy.
  QFont s = label->font();
  s.setBold(true);
  s.setUnderline(true);
  label->setFont(s);
}

// Each label names its tab by object name; the string must match the form's name or the click only
// changes the marking.
void Einstellungsseite::LabelEinstellungenAnzeigeClick() { TabZeigen("SeiteAllgemein", ui.LabelEinstellungenAnzeige); }
void Einstellungsseite::LabelEinstellungenDruckenClick() {
  TabZeigen("SeiteOptionenDrucken", ui.LabelEinstellungenDrucken);
}
void Einstellungsseite::LabelEinstellungenDatenaustauschClick() {
  TabZeigen("SeiteOptionenDatenaustausch", ui.LabelEinstellungenDatenaustausch);
}
void Einstellungsseite::LabelEinstellungenErsetzeClick() { TabZeigen("SeiteErsetze", ui.LabelEinstellungenErsetze); }
void Einstellungsseite::LabelEinstellungenUpdateClick() { TabZeigen("SeiteUpdate", ui.LabelEinstellungenUpdate); }

void Einstellungsseite::RegisterOptionenChange() {
  // Printing from the outline prints the outline, from the search page the shown note; both with
  // notes, sources and annotations.
  const QWidget* links = fenster_ ? fenster_->ui.RegisterSuche->currentWidget() : nullptr;
  // Example: with the outline page shown on the left, the outline radio button is checked; with
  // the full-text search page, the single-page one; with any other page, or before Verbinden,
  // nothing is preset.
  QRadioButton* vorwahl = !links                                     ? nullptr
                          : links == fenster_->ui.SeiteGliederung    ? ui.OptionGliederungDrucken
                          : links == fenster_->ui.SeiteVolltextsuche ? ui.OptionEineSeiteDrucken
                                                                     : nullptr;
  if (vorwahl) {
    vorwahl->setChecked(true);
    // A preset also checks notes, sources and annotations, whatever the user chose there before.
    for (QCheckBox* c : {ui.OptionNotizenDrucken, ui.OptionLiteraturDrucken, ui.OptionAnmerkungenDrucken})
      c->setChecked(true);
  }
  // All five labels lose bold and underline, so at most the one TabZeigen marks afterwards stands
  // out.
  for (QPushButton* l :
       {ui.LabelEinstellungenAnzeige, ui.LabelEinstellungenDrucken, ui.LabelEinstellungenDatenaustausch,
        ui.LabelEinstellungenErsetze, ui.LabelEinstellungenUpdate}) {
    QFont s = l->font();
    s.setBold(false);
    s.setUnderline(false);
    l->setFont(s);
  }
}

void Einstellungsseite::ImageOptionDarkModeClick() {
  // Only the flag flips here; applying and showing the new scheme is left to the window's
  // FarbSchemaClick.
  OptionDarkMode = !OptionDarkMode;
  if (fenster_) fenster_->FarbSchemaClick();
}

void Einstellungsseite::ImageOptionMenueClick() {
  OptionMenue = !OptionMenue;
  if (!fenster_) return;
  // The menu is applied before the layout is fitted, so LayoutAnpassen works with the menu state
  // just set.
  fenster_->MenueAnwenden();
  fenster_->LayoutAnpassen();
}

void Einstellungsseite::ImageOptionMarkDownClick() {
  // This switch's picture is updated only once the page is bound; nothing is reloaded in the
  // editors here.
  OptionMarkdown = !OptionMarkdown;
  if (fenster_) SchalterZeigen(Schalter::Markdown, OptionMarkdown);
}

}  // namespace zt
