/*
 * Connects the new-note dialog and the source-data dialog to the main window. Each dialog is
 * created with the window's list, text and outline colours. The new-note dialog has an edited
 * record saved before a note is created, then has the note listed, selected and focused; the
 * source dialog centres on the window, empties both editors when a new source is saved in
 * literature mode, and has the saved source selected in the full list. NeueKarteClick saves the
 * shown record, switches to full-text search and opens the new-note dialog beside the window.
 */
#include "app/Dialoge.h"

#include <QTextCursor>
#include <algorithm>

#include "app/Darstellung.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "dialogs/TFormNeu.h"
#include "dialogs/TFormTiteldaten.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Meldungen.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"

namespace zt {

namespace {

Fensterfarben FarbenDes(const TFenster& f) {
  Fensterfarben farben;
  farben.listengrund = f.ui.Liste->palette().color(QPalette::Base);
  farben.listenmarkierung = f.ui.Liste->palette().color(QPalette::Highlight);
  farben.schrift = f.ui.Feldinhalt->palette().color(QPalette::Text);
  // The outline colour is read only when a widget named ListeGliederungen exists; otherwise that
  // field keeps its default.
  if (auto* gliederung = f.findChild<QWidget*>("ListeGliederungen"))
    farben.gliederungsgrund = gliederung->palette().color(QPalette::Base);
  return farben;
}

// The new note is listed, selected and shown with the caret in its text.
void NeueNotizZeigen(TFenster& f, const std::string& titel) {
  EditorNurLesen(*f.ui.Feldinhalt, false);
  f.liste.AlleAnzeigenClick();
  // Rows are bounded by both the widget and the result table, so neither is read past its end; the
  // first row whose shown title matches wins, so duplicate titles select the first.
  for (int r = 0; r < f.ui.Liste->rowCount() && r < Ergebnistabelle.zeilenzahl(); ++r) {
    if (Ergebnistabelle.zelle(r, erg::Anzeige) == titel) {
      f.ui.Liste->setCurrentCell(r, listenspalte::Text);
      break;
    }
  }
  if (f.ui.Feldinhalt->isVisible()) {
    f.ui.Feldinhalt->setFocus();
    QTextCursor c = f.ui.Feldinhalt->textCursor();
    // characterCount includes the final paragraph separator, so the last valid position is one
    // less; a text shorter than 1000 characters puts the caret at its end. Only the first 100
    // characters are then rendered.
    c.setPosition(std::min(1000, f.ui.Feldinhalt->document()->characterCount() - 1));
    f.ui.Feldinhalt->setTextCursor(c);
    EditorFormatieren(f, 0, 100, false);
  }
  TimerNeuStarten(f);
  // Focus is set again after the timer restart, falling back to the notes editor when the Markdown
  // editor is hidden.
  if (f.ui.Feldinhalt->isVisible())
    f.ui.Feldinhalt->setFocus();
  else if (f.ui.AnmerkungenMemo->isVisible())
    f.ui.AnmerkungenMemo->setFocus();
}

// The list shows all records again with the saved source selected.
void QuelleZeigen(TFenster& f, int zeile) {
  f.liste.AlleAnzeigenClick();
  // Pending events are processed so the refilled list is in place before its rows are searched.
  NachrichtenVerarbeiten();
  QTableWidget* liste = f.ui.Liste;
  const std::string text = std::to_string(zeile);
  for (int i = 0; i < liste->rowCount(); ++i) {
    // A source row is recognised by kind "L" and its record row stored as text: row 42 matches the
    // cell "42".
    if (Ergebnistabelle.zelle(i, erg::Art) == "L" && Ergebnistabelle.zelle(i, erg::Zeile) == text) {
      liste->setCurrentCell(i, listenspalte::Text);
      TimerEinschalten(f);
      break;
    }
  }
}

}  // namespace

void DialogVerbinden(TFenster& f, TFormNeu& d) {
  d.FormCreate(FarbenDes(f));
  // An edited record is saved first, so typed text reaches the tables before the new note is
  // added.
  QObject::connect(&d, &TFormNeu::vorDemAnlegen, &f, [&f] {
    if (EditorGeaendert) f.DatensatzSichern();
  });
  // The row number the signal carries is ignored; the note is found again by its title.
  QObject::connect(&d, &TFormNeu::gespeichert, &f, [&f](int, const QString& titel) { NeueNotizZeigen(f, S(titel)); });
  QObject::connect(&d, &TFormNeu::neueQuelleGewuenscht, &f.quellen, &Quellenteil::IconNeueQuelleClick);
}

void DialogVerbinden(TFenster& f, TFormTiteldaten& d) {
  d.FormCreate(FarbenDes(f));
  d.ZentrierenAuf(&f);
  // The main editor holds the shown record's text: it must never reach the saved source. A new
  // source becomes the current one only with the editor of a shown source emptied.
  QObject::connect(&d, &TFormTiteldaten::neueQuelleGespeichert, &f, [&f] {
    if (Modus != Tabellenart::Literatur) return;
    f.ui.Feldinhalt->clear();
    f.ui.AnmerkungenMemo->clear();
  });
  QObject::connect(&d, &TFormTiteldaten::gespeichert, &f, [&f](int zeile) { QuelleZeigen(f, zeile); });
}

void Datensatzaktionen::NeueKarteClick() {
  // Nothing happens without the session check passing; the record is saved before anything else.
  if (!SitzungssperrePruefen()) return;
  f.DatensatzSichern();
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  NachrichtenVerarbeiten();
  // With no dialog the switch to full-text search has still happened.
  if (!FormNeu) return;
  FormNeu->move(f.x() + 150, f.y() + 150);
  // The title field is emptied and the link option cleared on each opening, so earlier input does
  // not carry over.
  FormNeu->ui.EingabeTitelNeueNotiz->clear();
  FormNeu->ui.OptionMitVerweis->setChecked(false);
  FormNeu->show();
  FormNeu->ui.EingabeTitelNeueNotiz->setFocus();
}

}  // namespace zt
