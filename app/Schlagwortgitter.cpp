/*
 * Runs the keyword grid below the main list and provides the cell helpers that the keyword page
 * shares. `SchlagwortgitterVerbinden` wires the grid, its option picture, the assigned-keyword
 * panel and clicks on the bare background, once per window. The option flips
 * `SchlagwortlisteSichtbar` and fills the four-column grid either with every keyword or with the
 * keywords of the current hits. A click on a grid cell appends that keyword to the query, runs the
 * search again and refills the grid. Each fill stores a wanted height in `SchlagwortPanelHoehe`,
 * and `PanelHoeheAnwenden` caps it at half the search page, also after every resize of that page.
 */
#include "app/Schlagwortgitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <algorithm>

#include "app/Auffrischen.h"
#include "app/Darstellung.h"
#include "app/Klickbinder.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Schlagwoerter.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

// A value of 1 is the collapsed panel. It is both the start value and the value the reset
// restores.
int SchlagwortPanelHoehe = 1;

void SchlagwortPanelZuruecksetzen() { SchlagwortPanelHoehe = 1; }

namespace {

// The reset function is handed to a `Zuruecksetzer` so the height can be returned to 1 through it.
const Zuruecksetzer kZuruecksetzen(&SchlagwortPanelZuruecksetzen);

constexpr int kGitterSpalten = 4;

int Zeilenhoehe(QTableWidget* g) { return g->verticalHeader()->defaultSectionSize(); }

// The panel keeps to half of the search page, so that the main list always keeps its room; the
// grid scrolls when it holds more.
void PanelHoeheAnwenden(TFenster& f) {
  // Without `max(1, …)`, a page lower than 2 pixels would give `clamp` an upper bound below its
  // lower bound. With a page height of 300, a wanted height of 400 becomes 150.
  const int haelfte = std::max(1, f.ui.SeiteVolltextsuche->height() / 2);
  f.ui.PanelKombinierterSchlagwoerter->setFixedHeight(std::clamp(SchlagwortPanelHoehe, 1, haelfte));
  ListenhoeheAnpassen(f);
}

void PanelHoeheSetzen(TFenster& f, int hoehe) {
  SchlagwortPanelHoehe = hoehe;
  PanelHoeheAnwenden(f);
}

}  // namespace

// Items are selectable but not editable. Rows must already exist, so every caller sets the row
// count first. With four columns, cell 5 lands at row 1, column 1.
void ZellenSetzen(QTableWidget* g, const std::vector<std::string>& zellen, int spalten) {
  for (std::size_t i = 0; i < zellen.size(); ++i) {
    auto* item = new QTableWidgetItem(Q(zellen[i]));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    g->setItem(static_cast<int>(i) / spalten, static_cast<int>(i) % spalten, item);
  }
}

std::string Zelltext(QTableWidget* g, int zeile, int spalte) {
  QTableWidgetItem* item = g->item(zeile, spalte);
  // A cell without an item, such as one beyond the last word, yields an empty string.
  return item ? S(item->text()) : std::string();
}

Schlagwortgitter::Schlagwortgitter(TFenster& f) : f(f), ui(f.ui) {}

void SchlagwortgitterVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (Klickbinder::Gebunden(&f, "SchlagwortgitterFilter")) return;  // connected already
  // The keyword toggle, the size of the search page that caps the keyword panel, the assigned
  // keywords under the editor and the bare background.
  auto* b = new Klickbinder(&f, "SchlagwortgitterFilter");
  b->Ereignis(ui.SeiteVolltextsuche, [&f](QEvent* e) {
    // Each resize of the search page applies the cap again, so the panel follows the page's new
    // height.
    if (e->type() == QEvent::Resize) PanelHoeheAnwenden(f);
    return false;
  });
  b->Klick({ui.ImageOptionSchlagwortliste, ui.PanelOptionNurMarkierte1}, [&f] { f.gitter.zeigeSchlagwoerterClick(); });
  b->Klick(ui.PanelVergebeneKeywords, [&f] { f.gitter.PanelVergebeneKeywordsClick(); });
  // A click that a control let through to the background is no click on it.
  b->Ereignis(ui.Hintergrund, [&f](QEvent* e) {
    // Only a click on the background itself counts. A click that has a child control under its
    // point is passed on untouched.
    if (!IstKlick(f.ui.Hintergrund, e) || f.ui.Hintergrund->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
      return false;
    f.gitter.AddKeywordsWegClick();
    return true;
  });
  ui.ListeSchlagwortsuche->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  QObject::connect(ui.ListeSchlagwortsuche, &QTableWidget::cellClicked, &f.gitter,
                   &Schlagwortgitter::ListeSchlagwortsucheClick);
  QObject::connect(ui.GrenzeSchlagwortsucheEin, &QPushButton::clicked, &f.gitter,
                   &Schlagwortgitter::GrenzeSchlagwortsucheEinClick);
}

void Schlagwortgitter::PanelVergebeneKeywordsClick() { EditorFormatieren(f, 0, 10000, true); }

void Schlagwortgitter::AddKeywordsWegClick() {
  // The search page is shown before the refresh, and the focus goes back to the search field.
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  f.IconRefreshClick();
  ui.SuchEingabe->setFocus();
}

void Schlagwortgitter::zeigeSchlagwoerterClick() {
  // Hiding collapses the panel to 1. Showing first switches the detail lines off, then fills the
  // grid with the hit keywords when a query is typed, or with all keywords otherwise.
  SchlagwortlisteSichtbar = !SchlagwortlisteSichtbar;
  f.OptionsbildSetzen(ui.ImageOptionSchlagwortliste, SchlagwortlisteSichtbar);
  if (!SchlagwortlisteSichtbar) {
    PanelHoeheSetzen(f, 1);
  } else {
    // The grid takes the room of the detail lines.
    if (OptionListeDetails) f.liste.ImageOptionDetailsClick();
    if (!ui.SuchEingabe->text().isEmpty())
      GrenzeSchlagwortsucheEinClick();
    else
      zeigealleSchlagwoerterClick();
  }
  f.LayoutAnpassen();
}

void Schlagwortgitter::zeigealleSchlagwoerterClick() {
  QTableWidget* g = ui.ListeSchlagwortsuche;
  // The rows are sized for the whole list, but cells are filled only when the query is empty. With
  // a query, the grid stays empty and only the height is set.
  const int zeilen = Viertel(Schlagwoerter.size()) + 1;
  g->clearContents();
  g->setRowCount(zeilen);
  if (ui.SuchEingabe->text().isEmpty()) {
    std::vector<std::string> woerter;
    woerter.reserve(Schlagwoerter.size());
    for (const auto& w : Schlagwoerter) woerter.push_back(ErstesWort(w));
    ZellenSetzen(g, woerter, kGitterSpalten);
  }
  // The 25 extra pixels are added to the rows' height before the cap is applied.
  PanelHoeheSetzen(f, zeilen * Zeilenhoehe(g) + 25);
}

void Schlagwortgitter::GrenzeSchlagwortsucheEinClick() {
  QTableWidget* g = ui.ListeSchlagwortsuche;
  g->clearContents();
  g->setRowCount(Viertel(Schlagwoerter.size()) + 1);
  // The current number of rows in the main list is passed along with the query.
  const auto woerter = SchlagwoerterDerTreffer(S(ui.SuchEingabe->text()), ui.Liste->rowCount());
  ZellenSetzen(g, woerter, kGitterSpalten);
  // At least one word is counted, so an empty result still leaves room for one row in the height
  // and in the row count.
  const std::size_t anzahl = std::max<std::size_t>(woerter.size(), 1);
  PanelHoeheSetzen(f, Zeilenhoehe(g) * (Viertel(anzahl) + 2) + 20);
  // The rows are trimmed only after filling, because the fill needed the larger count to place its
  // items.
  g->setRowCount(Viertel(anzahl) + 1);
  f.LayoutAnpassen();
}

void Schlagwortgitter::ListeSchlagwortsucheClick() {
  QTableWidget* g = ui.ListeSchlagwortsuche;
  const std::string k = Zelltext(g, g->currentRow(), g->currentColumn());
  const std::string anfrage = S(ui.SuchEingabe->text());
  // An empty cell adds a blank: an empty word occurs in no query.
  if (Enthaelt(Kleinbuchstaben(anfrage), Kleinbuchstaben(k))) return;
  ui.SuchEingabe->setText(Q(anfrage + " " + k));
  f.liste.SuchEingabeClick();
  // Pending events are processed so the new search has updated the list before the grid reads its
  // row count.
  NachrichtenVerarbeiten();
  GrenzeSchlagwortsucheEinClick();
}

}  // namespace zt
