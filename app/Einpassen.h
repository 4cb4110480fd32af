// Captions that fit. The rows of controls at the top of each page of the main window give every
// caption the width it needs while the row has room; when it has not, the widest captions are
// shortened with "…" to an equal width, so that no caption is cut at both ends by a control
// narrower than its text and no row widens its page (or the left pane) beyond the window's share.
#pragma once

#include <QString>

class QBoxLayout;
class QWidget;

namespace zt {

class TFenster;

// Fits a row of controls into `breite` pixels (the width of the row's own rectangle).
void ZeileEinpassen(QBoxLayout* zeile, int breite);
// Fits the rows of `seite`'s own layout into the page's width `breite`.
void SeiteEinpassen(QWidget* seite, int breite);
// The caption a control was given, before any shortening.
QString Vollbeschriftung(const QWidget* w);
// Lets every page of the window fit its rows whenever its width or one of its captions changes.
void EinpassenVerbinden(TFenster& f);

}  // namespace zt
