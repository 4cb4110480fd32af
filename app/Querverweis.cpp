/*
 * Implements the cross-reference page and the window's command that opens it. Opening empties the
 * filter and the list, enters the newest candidates since Listenstichtag into QListeTabelle and
 * shows them by time. Each released key in QSuche filters the candidates and shows all of them in
 * the chosen order. QListe always holds QListeTabelle's entries in order, so list row i is table
 * entry i, which ButtonAnlegenClick relies on when it inserts the chosen candidate's link at the
 * caret, saves and reformats. NachrichtenVerarbeiten is called between these steps.
 */
#include "app/Querverweis.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "app/Darstellung.h"
#include "app/Editorbefehle.h"
#include "app/Farbschema.h"
#include "app/Klickbinder.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Querverweise.h"
#include "store/Tabellen.h"

namespace zt {

namespace {

// Set as an item style only once, when the page's list still has no style sheet.
constexpr int kZeilenhoehe = 16;  // the list's item height once a filter has run
// With start 0, the length EditorFormatieren is given to reformat after an insert.
constexpr int kGanzerText = 10000;

// The caret of the editor in use: where an insert goes (the start of a selection, which the
// insert replaces), and setting it, clamped to the text.
int EinfuegeStelle(const TFenster& f) {
  // With a selection the result is its start, else the caret itself; a selection from 10 to 15
  // gives 10.
  const QTextCursor c =
      EditorInGebrauch == Editor::Markdown ? f.ui.Feldinhalt->textCursor() : f.ui.AnmerkungenMemo->textCursor();
  return c.selectionStart();
}
void CaretSetzen(TFenster& f, int pos) {
  if (EditorInGebrauch == Editor::Markdown) {
    QTextCursor c = f.ui.Feldinhalt->textCursor();
    // The document counts a final paragraph separator, so the last position is characterCount
    // minus 1; an empty document has count 1 and every position is clamped to 0.
    c.setPosition(std::clamp(pos, 0, f.ui.Feldinhalt->document()->characterCount() - 1));
    f.ui.Feldinhalt->setTextCursor(c);
  } else {
    QTextCursor c = f.ui.AnmerkungenMemo->textCursor();
    c.setPosition(std::clamp(pos, 0, f.ui.AnmerkungenMemo->document()->characterCount() - 1));
    f.ui.AnmerkungenMemo->setTextCursor(c);
  }
}

}  // namespace

QuerverweisSeite::QuerverweisSeite(QWidget* eltern) : QWidget(eltern) { ui.setupUi(this); }

QWidget* QuerverweisSeite::Rasterflaeche() const { return ui.PanelHintergrundLink; }

void QuerverweisSeite::SchemaAnwenden(const Farbschema& s) {
  FlaecheFaerben(this, s.panel);
  RasterflaecheFaerben(ui.PanelHintergrundLink, s);
}

void QuerverweisSeite::Anbinden(TFenster& f) {
  // A second call returns before anything is connected twice; f_ keeps the first window.
  if (f_) return;  // connected already
  f_ = &f;
  // Key releases in the filter field.
  auto* b = new Klickbinder(&f, "QuerverweisSeitenFilter");
  b->Ereignis(ui.QSuche, [this](QEvent* e) {
    // Auto-repeat releases are skipped, so holding a key filters once, at its last release;
    // returning false lets the field still get every key.
    if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) QSucheKeyUp();
    return false;
  });
  connect(ui.QuerverweisAllesZeigen, &QToolButton::clicked, this, &QuerverweisSeite::QuerverweisAllesZeigenClick);
  connect(ui.ButtonAnlegen, &QPushButton::clicked, this, &QuerverweisSeite::ButtonAnlegenClick);
  // A double-click inserts just as the button does.
  connect(ui.QListe, &QListWidget::itemDoubleClicked, this, &QuerverweisSeite::ButtonAnlegenClick);
  connect(ui.PanelQuerverweisOK, &QPushButton::clicked, &f.gitter, &Schlagwortgitter::AddKeywordsWegClick);
  connect(ui.PanelQuerverweisX, &QPushButton::clicked, &f.gitter, &Schlagwortgitter::AddKeywordsWegClick);
}

void Verweisteil::VerweisErstellenClick() {
  // The page is made current before it is filled, so later key releases in QSuche pass
  // QSucheKeyUp's page check.
  ui.RegisterSuche->setCurrentWidget(ui.SeiteQuerverweis);
  ui.SeiteQuerverweis->QuerverweisAllesZeigenClick();
}

void QuerverweisSeite::QuerverweisAllesZeigenClick() {
  NachrichtenVerarbeiten();
  ui.QSuche->clear();
  ui.QListe->clear();
  NachrichtenVerarbeiten();
  // Returns how many candidates were entered; only those are sorted and shown.
  const int n = NeuesteKandidatenEintragen(Listenstichtag);
  NachrichtenVerarbeiten();
  // Opening the page always lists by time; "A-Z" counts from the next key in the filter field.
  QListeSortieren(n, "zeit");
  NachrichtenVerarbeiten();
  ui.QSuche->setFocus();
}

void QuerverweisSeite::QSucheKeyUp() {
  // Key releases while another page is shown on the left do nothing.
  if (f_->ui.RegisterSuche->currentWidget() != this) return;
  // When the filter reports false, the list stays as it was.
  if (!KandidatenFiltern(S(ui.QSuche->text()))) return;
  if (ui.QListe->styleSheet().isEmpty())
    ui.QListe->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(kZeilenhoehe));
  QListeSortieren(static_cast<int>(QListeTabelle.size()), ui.OptionSortAlphabet->isChecked() ? "az" : "zeit");
}

void QuerverweisSeite::QListeSortieren(int anzahl, const std::string& modus) {
  ui.QListe->clear();
  // Example: with five entries in QListeTabelle, 8 becomes 5 and -1 becomes 0, so the loop never
  // reads past the table.
  anzahl = std::clamp(anzahl, 0, static_cast<int>(QListeTabelle.size()));
  KandidatenSortieren(anzahl, modus != "zeit");
  QStringList texte;
  texte.reserve(anzahl);
  for (int i = 0; i < anzahl; ++i) texte << Q(QListeTabelle[static_cast<std::size_t>(i)].anzeige);
  ui.QListe->addItems(texte);
  NachrichtenVerarbeiten();
  // The list scrolls to the row LeereAnzeigenAmAnfang gives; when that row is not in the list, for
  // instance when the list is empty, it does not scroll.
  const int oben = LeereAnzeigenAmAnfang(anzahl);
  if (oben < ui.QListe->count()) ui.QListe->scrollToItem(ui.QListe->item(oben), QAbstractItemView::PositionAtTop);
}

void QuerverweisSeite::ButtonAnlegenClick() {
  const int i = ui.QListe->currentRow();
  // Returns when there is no current row, when the current row has lost its selection (the
  // clearSelection below leaves the row current but unselected), or when the row lies beyond the
  // table.
  if (i < 0 || !ui.QListe->currentItem()->isSelected() || i >= static_cast<int>(QListeTabelle.size())) return;
  // Read before the insert, since the caret set at the end is computed from this position and the
  // inserted text's length.
  const int caret = EinfuegeStelle(*f_);
  const std::string text = QuerverweisText(QListeTabelle[static_cast<std::size_t>(i)]);
  TextEinfuegen(*f_, text);
  // The insert is flagged as an edit before the record is saved.
  EditorGeaendert = true;
  f_->DatensatzSichern();
  NachrichtenVerarbeiten();
  EditorFormatieren(*f_, 0, kGanzerText, false);
  NachrichtenVerarbeiten();
  ui.QListe->clearSelection();
  // The editor counts UTF-16 code units: an umlaut in the label is one, not two bytes.
  CaretSetzen(*f_, caret + static_cast<int>(Q(text).size()));
}

}  // namespace zt
