/*
 * Connects the main window's search field, show-all button and three list options to their
 * Hauptliste handlers, and runs the full-text search into the list. A key press in the field stops
 * the window's timer and may move the list's current row or start the search; its release switches
 * the timer on again. A search takes its query from the search field or from the outline page's
 * note search. Each option toggle flips a global flag, updates its picture and, except for
 * Details, searches again.
 */
#include "app/Suche.h"

#include <QEvent>
#include <QKeyEvent>

#include "app/Klickbinder.h"
#include "app/Liste.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Volltextsuche.h"

namespace zt {

namespace {

bool Zeigt(QTabWidget* register_, QWidget* seite) { return register_->currentWidget() == seite; }

}  // namespace

void ListeUndSucheVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (Klickbinder::Gebunden(&f, "SuchSeitenFilter")) return;  // connected already
  // Keys pass on to the search field after their handler ran.
  auto* b = new Klickbinder(&f, "SuchSeitenFilter");
  b->Ereignis(ui.SuchEingabe, [&f](QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
      f.liste.SuchEingabeKeyDown(static_cast<QKeyEvent*>(e)->key());
    } else if (e->type() == QEvent::KeyRelease) {
      // Auto-repeated releases are skipped, so a held key switches the timer on only once it is
      // let go.
      if (!static_cast<QKeyEvent*>(e)->isAutoRepeat()) f.liste.SuchEingabeKeyUp();
    } else if (IstKlick(f.ui.SuchEingabe, e)) {
      f.liste.SuchEingabeClick();
    }
    return false;
  });
  b->Klick({ui.ImageOptionAlphaSort, ui.PanelOptionAlphaSort}, [&f] { f.liste.ImageOptionAlphaSortClick(); });
  b->Klick({ui.ImageOptionDetails, ui.PanelOptionDetails}, [&f] { f.liste.ImageOptionDetailsClick(); });
  b->Klick({ui.ImageOptionNurMarkierte, ui.PanelOptionNurMarkierte}, [&f] { f.liste.ImageOptionNurMarkierteClick(); });
  QObject::connect(ui.Alles, &QPushButton::clicked, &f.liste, &Hauptliste::AlleAnzeigenClick);
}

void Hauptliste::SuchEingabeClick() {
  std::string anfrage;
  if (Zeigt(ui.RegisterSuche, ui.SeiteVolltextsuche))
    anfrage = S(ui.SuchEingabe->text());
  else if (Zeigt(ui.RegisterSuche, ui.SeiteGliederung))
    anfrage = ui.SeiteGliederung->Notizsuchtext();
  // A query shorter than two characters, or a page that is neither search page, searches nothing
  // and leaves the list as it is.
  if (anfrage.size() < 2) return;

  ui.Liste->setRowCount(501);
  int r = VolltextSuchen(anfrage, NurMarkierte, OptionAlphaSort);
  NachrichtenVerarbeiten();
  // Rows 0 to r - 1: the hits, and the empty row that the sort moved behind them.
  ListenzeilenZeigen(f, r);
  ui.Liste->setRowCount(r + 1);
  LeereZeilenEntfernen(f);
  if (Zeigt(ui.Registerkarten, ui.IdeenSeite)) TrefferzahlAnzeigen(f);
  if (SchlagwortlisteSichtbar) f.gitter.GrenzeSchlagwortsucheEinClick();
  ui.SeiteGliederung->ListeNotizGliedernFuellen(ui.Liste->rowCount());
}

void Hauptliste::AlleAnzeigenClick() {
  // Unsaved editor text is saved before the field is cleared and the list is filled with the
  // newest records.
  if (EditorGeaendert) f.DatensatzSichern();
  ui.SuchEingabe->clear();
  TrefferzahlAnzeigen(f);
  ListeMitNeuestenFuellen(f);
  NachrichtenVerarbeiten();
  if (Zeigt(ui.Registerkarten, ui.IdeenSeite) && Zeigt(ui.RegisterSuche, ui.SeiteVolltextsuche)) {
    ui.SuchEingabe->setFocus();
    LetzterFokus = "SuchEingabe";
  }
  if (SchlagwortlisteSichtbar) f.gitter.zeigealleSchlagwoerterClick();
  f.LayoutAnpassen();
  TimerNeuStarten(f);
}

void Hauptliste::SuchEingabeKeyDown(int taste) {
  // Stopped on every key press; SuchEingabeKeyUp switches it on again when the key is released.
  f.Timer.stop();
  if (!Zeigt(ui.Registerkarten, ui.IdeenSeite)) TitelMeldung("Suchanfrage --> Wechsel zur Registerkarte \"Start\"", 1);
  QTableWidget* liste = ui.Liste;
  if (taste == Qt::Key_Down || taste == Qt::Key_Up) {
    // Up from row 0 gives -1 and Down from the last row gives rowCount(); both fall outside the
    // list and leave the current row unchanged.
    int z = liste->currentRow() + (taste == Qt::Key_Down ? 1 : -1);
    if (z >= 0 && z < liste->rowCount()) liste->setCurrentCell(z, listenspalte::Text);
  }
  // Enter searches only with at least two characters, the same limit SuchEingabeClick keeps.
  if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && S(ui.SuchEingabe->text()).size() >= 2) SuchEingabeClick();
  LetzterFokus = "SuchEingabe";
}

void Hauptliste::SuchEingabeKeyUp() { TimerEinschalten(f); }

void Hauptliste::SuchEingabe2KeyUp() {
  SuchEingabeClick();
  NachrichtenVerarbeiten();
  TimerNeuStarten(f);
}

void Hauptliste::ImageOptionAlphaSortClick() {
  OptionAlphaSort = !OptionAlphaSort;
  f.OptionsbildSetzen(ui.ImageOptionAlphaSort, OptionAlphaSort);
  // The search reruns in the new order; with a query under two characters it returns and the list
  // stays as it was.
  SuchEingabeClick();
}

void Hauptliste::ImageOptionNurMarkierteClick() {
  NurMarkierte = !NurMarkierte;
  f.OptionsbildSetzen(ui.ImageOptionNurMarkierte, NurMarkierte);
  SuchEingabeClick();
}

void Hauptliste::ImageOptionDetailsClick() {
  OptionListeDetails = !OptionListeDetails;
  f.OptionsbildSetzen(ui.ImageOptionDetails, OptionListeDetails);
  // Details change only the layout, so no search runs.
  f.LayoutAnpassen();
  TimerEinschalten(f);
  ui.SuchEingabe->setFocus();
}

}  // namespace zt
