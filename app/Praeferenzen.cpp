#include "app/Praeferenzen.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

#include "app/Bildsatz.h"
#include "app/Klickbinder.h"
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

using Controls = std::initializer_list<QWidget*>;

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
  SchemaFarbenSetzen(f, FarbschemaFuer(false));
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

QString ListenStilblatt(const Farbschema& s) {
  // The list has a style sheet (its grid), which would paint over the palette: it takes the
  // scheme's colours as well.
  return QStringLiteral(
             "QTableWidget { gridline-color: %1; background-color: %2; color: %3; "
             "selection-background-color: %1; selection-color: %3; } "
             "QHeaderView::section { background-color: %1; }")
      .arg(s.raster.name(), s.hintergrund.name(), s.text.name());
}

void SchemaFarbenSetzen(TFenster& f, const Farbschema& s) {
  Ui::TFenster& ui = f.ui;
  // The window's own palette: background, text, button faces, selection and links for every
  // control on it.
  QPalette p = f.palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Window, s.hintergrund);
    p.setColor(g, QPalette::Base, s.hintergrund);
    p.setColor(g, QPalette::AlternateBase, s.panel);
    p.setColor(g, QPalette::Button, s.panel);
    p.setColor(g, QPalette::WindowText, s.text);
    p.setColor(g, QPalette::Text, s.text);
    p.setColor(g, QPalette::ButtonText, s.text);
    p.setColor(g, QPalette::BrightText, s.text);
    p.setColor(g, QPalette::Highlight, s.raster);
    p.setColor(g, QPalette::HighlightedText, s.text);
    p.setColor(g, QPalette::Link, s.links);
    p.setColor(g, QPalette::LinkVisited, s.links);
  }
  f.setPalette(p);
  // The menu bar and its menus are drawn on their own: they follow the window's palette.
  f.menuBar()->setPalette(p);
  for (QWidget* w : Controls{ui.Hintergrund, ui.Tabelle, ui.PanelInhalt, ui.PanelUnterDemText, ui.PanelVollzitat2,
                             ui.LabelVollzitat, ui.LabelFussnote, ui.IdeenSeite})
    Flaeche(w, s.hintergrund);
  for (QWidget* w :
       Controls{ui.SeiteVolltextsuche, ui.SeiteGliederung, ui.SeiteSchlagwort, ui.SeiteQuerverweis, ui.OptionenSeite,
                ui.SeiteAllgemein, ui.SeiteOptionenDrucken, ui.SeiteOptionenDatenaustausch, ui.SeiteErsetze,
                ui.SeiteUpdate, ui.StyleSeite, ui.PanelManuskript, ui.PanelStyleName})
    Flaeche(w, s.panel);
  for (QWidget* w : Controls{ui.SeiteGliederung->ui.ListeGliederungen, ui.SeiteGliederung->ui.PanelNotizGliedern})
    Flaeche(w, s.gliederungsliste);
  // On the grid colour the scheme's text would be too faint in the dark scheme (3.4:1): its
  // captions take the dark background's colour, its fields and grids keep the dark background.
  const bool dunkel = s.text.lightness() > s.hintergrund.lightness();
  for (QWidget* w :
       Controls{ui.SeiteSchlagwort->ui.PanelHintergrundSchlagwort, ui.SeiteQuerverweis->ui.PanelHintergrundLink}) {
    Flaeche(w, s.raster);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, dunkel ? s.hintergrund : s.text);
    p.setColor(QPalette::Base, dunkel ? s.hintergrund : s.raster);
    w->setPalette(p);
  }
  for (QWidget* w : Controls{ui.BaumVerweise, ui.BaumVerweise2, ui.BaumVerweise3, ui.URLHomepage})
    Textfarbe(w, s.links);
  // The editors and the main list: their own background and text, the list's selection.
  for (QWidget* w : Controls{ui.Feldinhalt, ui.AnmerkungenMemo, ui.Liste}) {
    Flaeche(w, s.hintergrund);
    Textfarbe(w, s.text);
  }
  QPalette lp = ui.Liste->palette();
  lp.setColor(QPalette::Highlight, s.raster);
  ui.Liste->setPalette(lp);
  ui.Liste->setStyleSheet(ListenStilblatt(s));
}

// The colours come from the scheme the flag chooses, never from the colours the window has now,
// so a second switch always lands on the other scheme whole.
void TFenster::FarbSchemaClick() {
  SchemaFarbenSetzen(*this, FarbschemaFuer(OptionDarkMode));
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
