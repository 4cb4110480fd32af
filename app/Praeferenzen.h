// The main window's preferences: the option switches of the settings page (menu bar, dark mode,
// Markdown editor) and the light and dark colour schemes the window follows.
#pragma once

#include <QColor>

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

// Connects the option switches and their captions (call once, from the constructor).
void PraeferenzenVerbinden(TFenster& f);

}  // namespace zt
