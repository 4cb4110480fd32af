// The main window's colours that the dialogs take on when they are created: they are handed in,
// the dialogs never look into the window.
#pragma once

#include <QColor>

namespace zt {

struct Fensterfarben {
  QColor listengrund;       // the list's background
  QColor listenmarkierung;  // the list's selection
  QColor schrift;           // the editor's text
  QColor gliederungsgrund;  // the outline file list's background; invalid when the window has none
};

}  // namespace zt
