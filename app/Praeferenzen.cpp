#include "app/Praeferenzen.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

#include "app/Bildsatz.h"
#include "app/Suche.h"
#include "app/TFenster.h"
#include "ui_TFenster.h"

namespace zt {

Farbschema FarbschemaFuer(bool dunkel) {
  if (dunkel)
    return {QColor(0x12, 0x12, 0x12), QColor(0x3F, 0x3F, 0x3F), QColor(0x71, 0x71, 0x71),
            QColor(0x8B, 0x8B, 0x8B), QColor(0xFF, 0xFF, 0xFF), QColor(0xC0, 0xC0, 0xC0)};
  return {QColor(0xFF, 0xFF, 0xFF), QColor(0xF9, 0xF8, 0xF7), QColor(0xE3, 0xED, 0xEC),
          QColor(0xA4, 0xA4, 0xA4), QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0xFF)};
}

namespace {

using Namen = std::initializer_list<const char*>;

// The controls each colour is given to, by name: a control that is not on the form (yet) is
// skipped, so pages added later only need their names here.
const Namen kHintergrund{"centralwidget", "Hintergrund",    "FensterEditor", "PanelFeldInhalt",
                         "LabelVerweise", "LabelVollzitat", "LabelFussnote"};
const Namen kPanel{"HintergrundVolltext",
                   "HintergrundGliederung",
                   "PanelIdeenLinks",
                   "PanelEinstellungen",
                   "PanelOptionenAnzeige",
                   "PanelOptionenDrucken",
                   "PanelOptionenDatenaustausch",
                   "PanelOptionensuche",
                   "PanelOptionenUpdate",
                   "PanelZitierrichtlinie",
                   "PanelFormatierung",
                   "PanelManuskript",
                   "PanelCombobox1",
                   "SeiteVolltextsuche",
                   "SeiteAllgemein",
                   "SeiteErsetze",
                   "SeiteOptionenDrucken"};
const Namen kGliederungsliste{"ListeGliederungen", "PanelNotizGliedern"};
const Namen kRaster{"PanelHintergrundSchlagwort", "PanelHintergrundLink"};
const Namen kTextBalken{"PanelUnterstrichSuche", "PanelUnterstrichSuche1", "PanelUnterstrichTitel", "Panel12",
                        "Panel15"};
const Namen kLinks{"BaumVerweise", "BaumVerweise2", "BaumVerweise3", "URLHomepage"};

void Flaeche(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void Textfarbe(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

template <typename F>
void Jedes(TFenster& f, const Namen& namen, F tun) {
  for (const char* n : namen)
    if (auto* w = f.findChild<QWidget*>(QString::fromLatin1(n))) tun(w);
}

// Clicks on a switch picture or on its caption beside it.
class Schalterfilter : public QObject {
 public:
  explicit Schalterfilter(TFenster& f) : QObject(&f), f_(f) { setObjectName("Schalterfilter"); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!IstKlick(o, e)) return false;
    Ui::TFenster& ui = f_.ui;
    if (o == ui.ImageOptionDarkMode || o == ui.LabelOptionDarkMode)
      f_.ImageOptionDarkModeClick();
    else if (o == ui.ImageOptionMenue || o == ui.LabelOptionMenue)
      f_.ImageOptionMenueClick();
    else if (o == ui.ImageOptionMarkDown || o == ui.LabelOptionMarkDown)
      f_.ImageOptionMarkDownClick();
    else
      return false;
    return true;
  }

 private:
  TFenster& f_;
};

}  // namespace

void PraeferenzenVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (f.findChild<QObject*>("Schalterfilter", Qt::FindDirectChildrenOnly)) return;  // connected already
  auto* filter = new Schalterfilter(f);
  for (QObject* o :
       std::initializer_list<QObject*>{ui.ImageOptionDarkMode, ui.LabelOptionDarkMode, ui.ImageOptionMenue,
                                       ui.LabelOptionMenue, ui.ImageOptionMarkDown, ui.LabelOptionMarkDown})
    o->installEventFilter(filter);
  QObject::connect(ui.LabelEinstellungenAnzeige, &QPushButton::clicked, &f, &TFenster::LabelEinstellungenAnzeigeClick);
  QObject::connect(ui.LabelEinstellungenDrucken, &QPushButton::clicked, &f, &TFenster::LabelEinstellungenDruckenClick);
  QObject::connect(ui.LabelEinstellungenDatenaustausch, &QPushButton::clicked, &f,
                   &TFenster::LabelEinstellungenDatenaustauschClick);
  QObject::connect(ui.LabelEinstellungenErsetze, &QPushButton::clicked, &f, &TFenster::LabelEinstellungenErsetzeClick);
  QObject::connect(ui.LabelEinstellungenUpdate, &QPushButton::clicked, &f, &TFenster::LabelEinstellungenUpdateClick);
}

namespace {

// Shows a tab of the settings page (a tab not on the form yet leaves the page as it is), presets
// the print options and marks the chosen label.
void TabZeigen(TFenster& f, const char* seite, QPushButton* label) {
  if (auto* w = f.ui.RegisterOptionen->findChild<QWidget*>(QString::fromLatin1(seite)))
    f.ui.RegisterOptionen->setCurrentWidget(w);
  f.RegisterOptionenChange();
  QFont s = label->font();
  s.setBold(true);
  s.setUnderline(true);
  label->setFont(s);
}

}  // namespace

void TFenster::LabelEinstellungenAnzeigeClick() { TabZeigen(*this, "SeiteAllgemein", ui.LabelEinstellungenAnzeige); }
void TFenster::LabelEinstellungenDruckenClick() {
  TabZeigen(*this, "SeiteOptionenDrucken", ui.LabelEinstellungenDrucken);
}
void TFenster::LabelEinstellungenDatenaustauschClick() {
  TabZeigen(*this, "SeiteOptionenDatenaustausch", ui.LabelEinstellungenDatenaustausch);
}
void TFenster::LabelEinstellungenErsetzeClick() { TabZeigen(*this, "SeiteErsetze", ui.LabelEinstellungenErsetze); }
void TFenster::LabelEinstellungenUpdateClick() { TabZeigen(*this, "SeiteUpdate", ui.LabelEinstellungenUpdate); }

void TFenster::RegisterOptionenChange() {
  // Printing from the outline prints the outline, from the search page the shown note; both with
  // notes, sources and annotations.
  const QWidget* links = ui.RegisterSuche->currentWidget();
  QRadioButton* vorwahl = links == ui.SeiteGliederung      ? ui.OptionGliederungDrucken
                          : links == ui.SeiteVolltextsuche ? ui.OptionEineSeiteDrucken
                                                           : nullptr;
  if (vorwahl) {
    vorwahl->setChecked(true);
    for (QCheckBox* c : {ui.OptionNotizenDrucken, ui.OptionLiteraturDrucken, ui.OptionAnmerkungenDrucken})
      c->setChecked(true);
  }
  for (QPushButton* l :
       {ui.LabelEinstellungenAnzeige, ui.LabelEinstellungenDrucken, ui.LabelEinstellungenDatenaustausch,
        ui.LabelEinstellungenErsetze, ui.LabelEinstellungenUpdate}) {
    QFont s = l->font();
    s.setBold(false);
    s.setUnderline(false);
    l->setFont(s);
  }
}

void TFenster::ImageOptionDarkModeClick() {
  OptionDarkMode = !OptionDarkMode;
  FarbSchemaClick();
}

void TFenster::ImageOptionMenueClick() {
  OptionMenue = !OptionMenue;
  MenueAnwenden();
  LayoutAnpassen();
}

void TFenster::ImageOptionMarkDownClick() {
  OptionMarkdown = !OptionMarkdown;
  OptionsbildSetzen(ui.ImageOptionMarkDown, OptionMarkdown);
}

// The colours come from the scheme the flag chooses, never from the colours the window has now,
// so a second switch always lands on the other scheme whole.
void TFenster::FarbSchemaClick() {
  const Farbschema s = FarbschemaFuer(OptionDarkMode);
  // The window's own palette: background, text, selection and links for every control on it.
  QPalette p = palette();
  p.setColor(QPalette::Window, s.hintergrund);
  p.setColor(QPalette::Base, s.hintergrund);
  p.setColor(QPalette::WindowText, s.text);
  p.setColor(QPalette::Text, s.text);
  p.setColor(QPalette::ButtonText, s.text);
  p.setColor(QPalette::Highlight, s.raster);
  p.setColor(QPalette::Link, s.links);
  setPalette(p);
  Jedes(*this, kHintergrund, [&](QWidget* w) { Flaeche(w, s.hintergrund); });
  Jedes(*this, kPanel, [&](QWidget* w) { Flaeche(w, s.panel); });
  Jedes(*this, kGliederungsliste, [&](QWidget* w) { Flaeche(w, s.gliederungsliste); });
  Jedes(*this, kRaster, [&](QWidget* w) { Flaeche(w, s.raster); });
  Jedes(*this, kTextBalken, [&](QWidget* w) { Flaeche(w, s.text); });
  Jedes(*this, kLinks, [&](QWidget* w) { Textfarbe(w, s.links); });
  // The editors and the main list: their own background and text, the list's selection.
  for (QWidget* w : std::initializer_list<QWidget*>{ui.Feldinhalt, ui.AnmerkungenMemo, ui.Liste}) {
    Flaeche(w, s.hintergrund);
    Textfarbe(w, s.text);
  }
  QPalette lp = ui.Liste->palette();
  lp.setColor(QPalette::Highlight, s.raster);
  ui.Liste->setPalette(lp);
  // The list has a style sheet (its grid), which would paint over the palette: it takes the
  // scheme's colours as well.
  ui.Liste->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; background-color: %2; color: %3; "
                                         "selection-background-color: %1; } "
                                         "QHeaderView::section { background-color: %1; }")
                              .arg(s.raster.name(), s.hintergrund.name(), s.text.name()));
  // The pictures of the set the flag chooses; every switch shows its flag.
  BildsatzAnwenden(*this);
  OptionsbildSetzen(ui.ImageOptionDetails, OptionListeDetails);
  OptionsbildSetzen(ui.ImageOptionDarkMode, OptionDarkMode);
  OptionsbildSetzen(ui.ImageOptionAlphaSort, OptionAlphaSort);
  OptionsbildSetzen(ui.ImageOptionNurMarkierte, NurMarkierte);
  OptionsbildSetzen(ui.ImageOptionMenue, OptionMenue);
  OptionsbildSetzen(ui.ImageOptionMarkDown, OptionMarkdown);
  OptionsbildSetzen(ui.ImageOptionSchlagwortliste, SchlagwortlisteSichtbar);
}

}  // namespace zt
