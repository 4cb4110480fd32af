// The window's pictures in a light and a dark set: the option switches, the markers of the shown
// record and the list's star and pin. The program draws them, each set in its own colours, and
// every picture is chosen by the scheme flag, never swapped with its counterpart, so no picture of
// the other set can remain after a switch.
#pragma once

#include <QPixmap>

namespace zt {

class TFenster;

enum class Markierung { Pin, Stern, Schloss };

// From this screen scale on, the list's star and pin come from their high-resolution pictures.
inline constexpr double kHochaufloesendAb = 1.5;

QPixmap Schalterbild(bool an, bool dunkel);
QPixmap Markierungsbild(Markierung m, bool voll, bool dunkel);
// The list's star or pin for the scheme and the screen scale.
QPixmap ListenbildZeichnen(Markierung m, bool voll, bool dunkel, double skalierung);
// A printer in the colour given (the outline page's print picture: no font of a plain system has
// a print sign).
QPixmap Druckerbild(const QColor& farbe);

// Gives every picture of the window the set that `OptionDarkMode` chooses; the pictures that show
// a state keep showing it.
void BildsatzAnwenden(TFenster& f);

}  // namespace zt
