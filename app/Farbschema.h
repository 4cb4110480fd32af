// The light and dark colour schemes the main window follows, and their application to the window,
// its pages and its controls.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace zt {

class TFenster;

// The colours of one scheme, by the role they play in the window.
struct Farbschema {
  QColor hintergrund;       // window, editors, the shown source
  QColor panel;             // left pane, settings and style page panels
  QColor gliederungsliste;  // the outline file list
  QColor raster;            // list selection, keyword and cross-reference pages
  QColor text;
  QColor links;
};

// The scheme the flag chooses: dark when it is set, light otherwise.
Farbschema FarbschemaFuer(bool dunkel);

// Gives the window and its controls the colours of scheme `s` (text, faces of buttons and
// panels, selection, links). Every colour either scheme sets is set by both, so that a switch
// back gives the colours of the start again: the form starts in the light scheme's colours.
void SchemaFarbenSetzen(TFenster& f, const Farbschema& s);
// The ways a control takes a colour of the scheme, for the window and for its pages, which paint
// themselves: a face (its background and the base of its fields), its texts, and a panel on the
// grid colour.
void FlaecheFaerben(QWidget* w, const QColor& c);
void TextFaerben(QWidget* w, const QColor& c);
void RasterflaecheFaerben(QWidget* w, const Farbschema& s);
// The main list's style sheet in scheme `s` (its grid and selection).
QString ListenStilblatt(const Farbschema& s);

}  // namespace zt
