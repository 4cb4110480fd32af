/*
 * Runs the keyword page and two window commands that sit beside it. `Anbinden` wires the page's
 * controls once and keeps the window in `f_`, and every handler then reaches the editors and the
 * global `Schlagwoerter` list through that pointer. `IconSchlagwortClick` saves the record, sorts
 * the list and fills a three-column matrix from the editor's current text before it shows the
 * page. A key typed in the first-letter field narrows the matrix, and a click on a cell inserts
 * its word at the caret of whichever editor is in use, stores the text and puts the caret after
 * the word. `Panel26Click` and `ImageEinstellungenClick` handle the replace request and the
 * settings toggle.
 */
#include "app/SchlagwortSeite.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidgetItem>
#include <algorithm>

#include "app/Auffrischen.h"
#include "app/Darstellung.h"
#include "app/Editorbefehle.h"
#include "app/Farbschema.h"
#include "app/Klickbinder.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/Schlagwortgitter.h"
#include "app/TFenster.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Schlagwoerter.h"
#include "store/SuchenErsetzen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

namespace {

// `ZellenSetzen` puts cell i at row i / 3, column i % 3, so seven cells fill rows 0 to 2 and leave
// the last row with one cell.
constexpr int kMatrixSpalten = 3;

// The shown record once more, with the text its row holds now.
void GezeigtenDatensatzNeuZeigen() {
  // A literature record is found by its id and a note by its number, and a note is reopened only
  // while its number is positive and not free.
  if (Modus == Tabellenart::Literatur) {
    if (!AktLiteraturId.empty()) QuelleOeffnen(AktLiteraturId);
  } else if (AktNotiz > 0 && !Notizen.frei(AktNotiz)) {
    NotizZeileOeffnen(AktNotiz);
  }
}

// The caret of the editor in use; `auswahlAufheben` drops its selection.
template <class Editor>
int CaretVon(Editor* e, bool auswahlAufheben) {
  // The cursor is a copy, so the cleared selection reaches the editor only through
  // `setTextCursor`.
  QTextCursor c = e->textCursor();
  if (auswahlAufheben) {
    c.clearSelection();
    e->setTextCursor(c);
  }
  return c.position();
}

template <class Editor>
void CaretSetzen(Editor* e, int pos) {
  QTextCursor c = e->textCursor();
  // `characterCount` counts the closing paragraph separator, so the last valid position is one
  // less: in "abc" the count is 4, and a wanted position of 10 becomes 3.
  c.setPosition(std::clamp(pos, 0, e->document()->characterCount() - 1));
  e->setTextCursor(c);
}

}  // namespace

void SchlagwoerterUndErsetzenVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  // `Anbinden` creates the binder under this very name, so any second call stops here before
  // anything is connected twice.
  if (Klickbinder::Gebunden(&f, "SchlagwortSeitenFilter")) return;  // connected already
  ui.SeiteSchlagwort->Anbinden(f);
  SchlagwortgitterVerbinden(f);
  // A replace request from the settings page goes to `Panel26Click`, and that page's close request
  // takes the window back to the main page.
  QObject::connect(ui.OptionenSeite, &Einstellungsseite::ersetzenVerlangt, &f, &TFenster::Panel26Click);
  // The way to the settings page: the settings command; its tab labels connect with the preferences.
  QObject::connect(ui.OptionenSeite, &Einstellungsseite::schliessenVerlangt, &f, &TFenster::ButtonDialogAbbruchClick);
}

SchlagwortSeite::SchlagwortSeite(QWidget* eltern) : QWidget(eltern) { ui.setupUi(this); }

QWidget* SchlagwortSeite::Rasterflaeche() const { return ui.PanelHintergrundSchlagwort; }

void SchlagwortSeite::SchemaAnwenden(const Farbschema& s) {
  FlaecheFaerben(this, s.panel);
  RasterflaecheFaerben(ui.PanelHintergrundSchlagwort, s);
}

void SchlagwortSeite::Anbinden(TFenster& f) {
  // Each handler dereferences `f_`, so none may run before this first call, and later calls change
  // nothing.
  if (f_) return;  // connected already
  f_ = &f;
  // The keys of the first-letter field.
  auto* b = new Klickbinder(&f, "SchlagwortSeitenFilter");
  // The filter returns false, so the field still receives its keys. A press empties the field and
  // the release (not an auto-repeat) filters by what is left, so the filter sees only the one
  // character just typed.
  b->Ereignis(ui.frag, [this](QEvent* e) {
    if (e->type() == QEvent::KeyPress)
      fragKeyDown();
    else if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
      fragKeyUp();
    return false;
  });
  ui.Schlagwortmatrix->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(ui.Alles1, &QToolButton::clicked, this, &SchlagwortSeite::IconSchlagwortClick);
  connect(ui.Schlagwortmatrix, &QTableWidget::cellClicked, this, &SchlagwortSeite::SchlagwortmatrixClick);
  connect(ui.iconaddkeyword, &QToolButton::clicked, this, &SchlagwortSeite::iconaddkeywordClick);
  connect(ui.iconremovekeyword, &QToolButton::clicked, this, &SchlagwortSeite::iconremovekeywordClick);
  // OK and X do the same thing: both leave the page and go back to the search.
  connect(ui.PanelSchlagwortOK, &QPushButton::clicked, &f.gitter, &Schlagwortgitter::AddKeywordsWegClick);
  connect(ui.PanelSchlagwortX, &QPushButton::clicked, &f.gitter, &Schlagwortgitter::AddKeywordsWegClick);
}

void SchlagwortSeite::IconSchlagwortClick() {
  // The record is saved before the editor's text is read, because that text decides which cells
  // the matrix gets.
  f_->DatensatzSichern();
  QTableWidget* m = ui.Schlagwortmatrix;
  m->clearContents();
  // Rows must exist before `setItem` places items, so the count is first made generous (40
  // keywords give 40 / 3 + 10 = 23 rows) and then trimmed to what the cells need.
  m->setRowCount(static_cast<int>(Schlagwoerter.size()) / kMatrixSpalten + 10);
  SchlagwoerterSortieren(Schlagwoerter);
  ui.frag->clear();
  const auto zellen = SchlagwortmatrixZellen(f_->editor.EditorStandLesen().text);
  ZellenSetzen(m, zellen, kMatrixSpalten);
  m->setRowCount(MatrixZeilen(zellen.size(), kMatrixSpalten));
  f_->ui.RegisterSuche->setCurrentWidget(this);
  ui.frag->setFocus();
}

void SchlagwortSeite::fragKeyDown() { ui.frag->clear(); }

void SchlagwortSeite::fragKeyUp() {
  QTableWidget* m = ui.Schlagwortmatrix;
  // The rows are widened even when the field is empty and the method returns early. Such a
  // release, for example of a key that left no text, keeps the matrix as it is.
  m->setRowCount(static_cast<int>(Schlagwoerter.size()) / kMatrixSpalten + 2);
  const std::string buchstabe = S(ui.frag->text());
  if (buchstabe.empty()) return;
  m->clearContents();
  const auto zellen = SchlagwortmatrixZellen(f_->editor.EditorStandLesen().text, buchstabe);
  ZellenSetzen(m, zellen, kMatrixSpalten);
  m->setRowCount(MatrixZeilen(zellen.size(), kMatrixSpalten));
  ui.frag->clear();
  ui.frag->setFocus();
}

void SchlagwortSeite::SchlagwortmatrixClick(int zeile, int spalte) {
  const std::string wort = Zelltext(ui.Schlagwortmatrix, zeile, spalte);
  // Empty cells and one-character texts are ignored. After an insert, the cell shows the word in
  // capitals.
  if (wort.size() > 1) {
    SchlagwortEinfuegen(wort);
    if (QTableWidgetItem* item = ui.Schlagwortmatrix->item(zeile, spalte)) item->setText(Q(Grossbuchstaben(wort)));
  }
  ui.frag->clear();
  ui.frag->setFocus();
}

void SchlagwortSeite::SchlagwortEinfuegen(const std::string& wort) {
  const bool markdown = EditorInGebrauch == Editor::Markdown;
  // The selection is dropped before the insert, and the caret position is read at this point
  // because the new caret position is counted from it.
  const int caret = markdown ? CaretVon(f_->ui.Feldinhalt, true) : CaretVon(f_->ui.AnmerkungenMemo, true);
  if (SchlagwortImText(wort, f_->editor.EditorStandLesen().text)) {
    Meldung(SchlagwortSchonImTextMeldung(wort));
  } else {
    const std::string einfuegen = wort + " ";
    TextEinfuegen(*f_, einfuegen);
    SchlagwortTextSpeichern(f_->editor.EditorStandLesen().text);
    // Pending events are processed so the inserted text is in the editor before the caret is
    // moved.
    NachrichtenVerarbeiten();
    // The offset is counted in `QString` units, as editor positions are: "Straße " moves the caret
    // by 7, not by its 8 UTF-8 bytes.
    const int danach = caret + static_cast<int>(Q(einfuegen).size());
    if (markdown)
      CaretSetzen(f_->ui.Feldinhalt, danach);
    else
      CaretSetzen(f_->ui.AnmerkungenMemo, danach);
  }
  ui.frag->setFocus();
}

void SchlagwortSeite::iconaddkeywordClick() {
  // The matrix is refilled only when the keyword was added. Removal refills it in every case.
  if (SchlagwortHinzufuegen(plattform().eingabe("Schlagwort", "neues Schlagwort:", ""))) IconSchlagwortClick();
}

void SchlagwortSeite::iconremovekeywordClick() {
  SchlagwortEntfernen(plattform().eingabe("Schlagwort aus der Liste nehmen", "Schlagwort:", ""));
  IconSchlagwortClick();
}

// The window's command that shows the keyword page.
void TFenster::IconSchlagwortClick() { ui.SeiteSchlagwort->IconSchlagwortClick(); }

void TFenster::Panel26Click() {
  // Only the outcome `Ersetzt` empties the fields, shows the current record again with its
  // replaced text and returns to the main page. Any other outcome leaves the settings page open.
  if (DatenbankErsetzen(ui.OptionenSeite->ErsetzauftragLesen()).ausgang != Ersetzausgang::Ersetzt) return;
  ui.OptionenSeite->ErsetzfelderLeeren();
  GezeigtenDatensatzNeuZeigen();
  ButtonDialogAbbruchClick();
}

void TFenster::ImageEinstellungenClick() {
  // The command toggles: it closes the settings page when that page is current, and otherwise
  // shows it.
  if (ui.Registerkarten->currentWidget() == ui.OptionenSeite) {
    ButtonDialogAbbruchClick();
    return;
  }
  ui.OptionenSeite->LabelEinstellungenAnzeigeClick();
  ui.Registerkarten->setCurrentWidget(ui.OptionenSeite);
}

}  // namespace zt
