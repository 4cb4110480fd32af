// The window's commands in one table: each row names a command's menu item (its action, the menu
// that shows it and its caption), its keys, its button in the icon row with the button's hint, and
// the window's handler it runs. The menus, the hints and the keyboard map are all built from the
// table, so a new command is one new row.
//
// The keyboard map sees every key of the window before the control with the focus (an
// application-wide filter): the rules are tried in the table's order, and the first whose key,
// modifiers and condition hold runs and, unless it lets the key go on, keeps it from the control.
#pragma once

#include <Qt>
#include <vector>

class QKeyEvent;
class QObject;

namespace zt {

class TFenster;

// When a key rule holds, besides its key and modifiers.
enum class Wann {
  Immer,
  Hauptseite,        // the main page is shown
  LinksSuchseite,    // the left pane shows the search page
  LinksAndereSeite,  // the left pane shows another page than the search page
  AufListe,          // the key goes to the main list
};

struct Taste {
  int taste = 0;
  Qt::KeyboardModifiers mod = Qt::NoModifier;  // compared as a whole, unless jedeMod
  bool jedeMod = false;                        // function keys and Esc ignore the modifiers
  Wann wann = Wann::Immer;
  void (*tun)(TFenster&) = nullptr;  // what the key does where it is not the row's handler
  bool weiter = false;               // the control still gets the key
};

// A function key (or Esc): any modifiers, on any page.
constexpr Taste Fn(int taste) { return {.taste = taste, .jedeMod = true}; }
constexpr Taste Strg(int taste, Wann wann = Wann::Immer) {
  return {.taste = taste, .mod = Qt::ControlModifier, .wann = wann};
}
constexpr Taste StrgUmschalt(int taste, Wann wann = Wann::Immer) {
  return {.taste = taste, .mod = Qt::ControlModifier | Qt::ShiftModifier, .wann = wann};
}

struct Befehl {
  const char* aktion = nullptr;  // objectName of the QAction (the form's, or made for the row)
  const char* menue = nullptr;   // objectName of the menu, menu bar or popup that shows it
  const char* titel = nullptr;   // the menu item's caption
  std::vector<Taste> tasten = {};
  const char* symbol = nullptr;       // objectName of the button in the icon row
  const char* hinweis = nullptr;      // that button's hint
  void (*slot)(TFenster&) = nullptr;  // none: the item only names keys and icons of other rows
  bool inJedemFenster = false;        // the keys work in the program's other windows too
};

// A row's handler: a slot of the window (Ruf<&TFenster::X>) or of one of its parts
// (Ruf<&TFenster::teil, &Teil::X>).
template <auto Slot>
void Ruf(TFenster& f) {
  (f.*Slot)();
}
template <auto Teil, auto Slot>
void Ruf(TFenster& f) {
  ((f.*Teil).*Slot)();
}

// The commands of the main window, in the order of their menu items.
const std::vector<Befehl>& Befehlstabelle();

// Builds the menus, the icon row's hints and bindings and the keyboard map of `f` from `tabelle`.
// Called again, it replaces the keyboard map and the shortcuts and binds the rows it names anew.
// A key's release reaches only the control (or its parents) that the key was pressed in.
void BefehleBinden(TFenster& f, const std::vector<Befehl>& tabelle);

}  // namespace zt
