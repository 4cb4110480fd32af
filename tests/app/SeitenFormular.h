// The controls of a page's form, for the tests: the program's files use what a page offers and
// never its form (each page makes SeitenFormular its friend for this).
#pragma once

namespace zt {

struct SeitenFormular {
  template <class Seite>
  static auto& Von(Seite* seite) {
    return seite->ui;
  }
};

// The form of page `seite`: Formular(f.ui.OptionenSeite).OptionBibTeX.
template <class Seite>
auto& Formular(Seite* seite) {
  return SeitenFormular::Von(seite);
}

}  // namespace zt
