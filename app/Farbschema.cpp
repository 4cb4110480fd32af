#include "app/Farbschema.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMenuBar>
#include <QPalette>
#include <QRadioButton>
#include <initializer_list>

#include "app/Bildsatz.h"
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
// In the dark scheme the boxes are outlined in a light grey: Window, which the style darkens for
// the outline, is the text colour a little darker (per cent).
constexpr int kRahmenDunkler = 115;
// How much of the text colour a field's hint ("Suche") shows, of 255.
constexpr int kHinweisDeckung = 160;

// Check boxes and radio buttons draw their box in Base, outlined a shade darker than Window: on
// the dark panels both were the panel's colour, and only the captions could be seen.
void AuswahlFaerben(QWidget* fenster, const Farbschema& s) {
  const bool dunkel = s.text.lightness() > s.hintergrund.lightness();
  for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b)) continue;
    QPalette p = b->palette();
    p.setColor(QPalette::Base, s.hintergrund);
    p.setColor(QPalette::Window, dunkel ? s.text.darker(kRahmenDunkler) : s.panel);
    b->setPalette(p);
  }
}

}  // namespace

void FlaecheFaerben(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

void TextFaerben(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  w->setPalette(p);
}

void RasterflaecheFaerben(QWidget* w, const Farbschema& s) {
  // On the grid colour the scheme's text would be too faint in the dark scheme (3.4:1): its
  // captions take the dark background's colour, its fields and grids keep the dark background.
  const bool dunkel = s.text.lightness() > s.hintergrund.lightness();
  FlaecheFaerben(w, s.raster);
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, dunkel ? s.hintergrund : s.text);
  p.setColor(QPalette::Base, dunkel ? s.hintergrund : s.raster);
  w->setPalette(p);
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
    // A field's hint in the text colour, partly covered, as the style makes it from its own text.
    QColor hinweis = s.text;
    hinweis.setAlpha(kHinweisDeckung);
    p.setColor(g, QPalette::PlaceholderText, hinweis);
  }
  f.setPalette(p);
  // The menu bar and its menus are drawn on their own: they follow the window's palette.
  f.menuBar()->setPalette(p);
  for (QWidget* w : Controls{ui.Hintergrund, ui.PanelInhalt, ui.PanelUnterDemText, ui.PanelVollzitat2,
                             ui.LabelVollzitat, ui.LabelFussnote, ui.IdeenSeite})
    FlaecheFaerben(w, s.hintergrund);
  FlaecheFaerben(ui.SeiteVolltextsuche, s.panel);
  // The pages paint themselves, each in the order of its own controls.
  ui.SeiteGliederung->SchemaAnwenden(s);
  ui.SeiteSchlagwort->SchemaAnwenden(s);
  ui.SeiteQuerverweis->SchemaAnwenden(s);
  ui.OptionenSeite->SchemaAnwenden(s);
  ui.StyleSeite->SchemaAnwenden(s);
  for (QWidget* w : Controls{ui.BaumVerweise, ui.BaumVerweise2, ui.BaumVerweise3}) TextFaerben(w, s.links);
  // The editors and the main list: their own background and text, the list's selection.
  for (QWidget* w : Controls{ui.Feldinhalt, ui.AnmerkungenMemo, ui.Liste}) {
    FlaecheFaerben(w, s.hintergrund);
    TextFaerben(w, s.text);
  }
  QPalette lp = ui.Liste->palette();
  lp.setColor(QPalette::Highlight, s.raster);
  ui.Liste->setPalette(lp);
  ui.Liste->setStyleSheet(ListenStilblatt(s));
  AuswahlFaerben(&f, s);
}

// The colours come from the scheme the flag chooses, never from the colours the window has now,
// so a second switch always lands on the other scheme whole.
void TFenster::FarbSchemaClick() {
  SchemaFarbenSetzen(*this, FarbschemaFuer(OptionDarkMode));
  // The pictures of the set the flag chooses; every switch shows its flag.
  BildsatzAnwenden(*this);
  OptionsbildSetzen(ui.ImageOptionDetails, OptionListeDetails);
  ui.OptionenSeite->SchalterZeigen(Einstellungsseite::Schalter::DarkMode, OptionDarkMode);
  OptionsbildSetzen(ui.ImageOptionAlphaSort, OptionAlphaSort);
  OptionsbildSetzen(ui.ImageOptionNurMarkierte, NurMarkierte);
  ui.OptionenSeite->SchalterZeigen(Einstellungsseite::Schalter::Menue, OptionMenue);
  ui.OptionenSeite->SchalterZeigen(Einstellungsseite::Schalter::Markdown, OptionMarkdown);
  OptionsbildSetzen(ui.ImageOptionSchlagwortliste, SchlagwortlisteSichtbar);
}

}  // namespace zt
