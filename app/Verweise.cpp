// Following link texts and backlinks, and linking two records.
#include <QTreeWidget>

#include "app/Darstellung.h"
#include "app/Editorbefehle.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "app/Zitate.h"
#include "citations/Verweise.h"
#include "citations/Zitatmarke.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Meldungen.h"
#include "store/Rueckverweise.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

constexpr int kGanzerText = 1 << 30;

// Shows the source with this Id and brings it to the top of the list; an Id that no source has
// is reported and nothing shown changes.
void QuelleFolgen(TFenster& f, const std::string& id) {
  if (id.empty() || LiteraturIndexZuId(id) < 1) {
    Meldung("Die Literaturquelle existiert nicht (mehr)");
    return;
  }
  AktLiteraturId = id;
  Modus = Tabellenart::Literatur;
  QuelleOeffnen(id);
  NachObenInListe(f, "");
}

// The note with this number, whatever its title is now.
void NotizFolgen(TFenster& f, const std::string& nummer) {
  const int zeile = nummer.empty() ? 0 : NotizIndexZuId(nummer);
  if (zeile < 1) {
    Meldung("Die Notiz existiert nicht (mehr)");
    return;
  }
  NotizZeileOeffnen(zeile);
  NachObenInListe(f, Notizen.zelle(zeile, notiz::titel));
}

// The backlink entry a node of one of the trees shows: by its position over the trees, and when
// the entry there carries another label, the first entry with the node's label.
const Rueckverweis* EintragZuKnoten(QTreeWidget* baum, int davor) {
  QTreeWidgetItem* knoten = baum->currentItem();
  if (!knoten) return nullptr;
  const std::string label = S(knoten->text(0));
  const int nr = baum->indexOfTopLevelItem(knoten) + 1 + davor;
  if (nr >= 1 && nr <= RueckverweisPlaetze && Rueckverweistabelle[nr].label == label && !label.empty())
    return &Rueckverweistabelle[nr];
  for (int i = 1; i <= RueckverweisPlaetze; ++i)
    if (!label.empty() && Rueckverweistabelle[i].label == label) return &Rueckverweistabelle[i];
  return nullptr;
}

}  // namespace

Verweisteil::Verweisteil(TFenster& f) : f(f), ui(f.ui) {}

bool Verweisteil::VerweisFolgen(const std::string& eingabe) {
  f.Timer.stop();
  f.DatensatzSichern();
  const std::string text = TabsEntfernen(eingabe);
  switch (VerweisArtVon(text)) {
    case VerweisArt::Web:
      // Only an http or https address goes to the browser.
      if (WebadresseGueltig(text)) plattform().shellOeffnen(text);
      break;
    case VerweisArt::Datei:
      if (auto ziel = DateiverweisZiel(text))
        plattform().shellOeffnen(*ziel);
      else
        Meldung("Die Datei existiert nicht (mehr)");
      break;
    case VerweisArt::Zitatmarke:
      QuelleFolgen(f, IdAusZitatmarke(text));
      break;
    case VerweisArt::Notiz:
      NotizFolgen(f, NotizVerweisNummer(text));
      break;
    case VerweisArt::Quelle:
      QuelleFolgen(f, QuellVerweisId(text));
      break;
    case VerweisArt::Keiner:
      break;
  }
  NachrichtenVerarbeiten();
  QTextCursor c = ui.Feldinhalt->textCursor();
  c.clearSelection();
  ui.Feldinhalt->setTextCursor(c);
  TimerNeuStarten(f);
  return true;
}

void Verweisteil::BaumVerweiseClick() {
  if (const Rueckverweis* e = EintragZuKnoten(ui.BaumVerweise, 0)) VerweisFolgen(e->ziel);
}

void Verweisteil::BaumVerweise2Click() {
  if (const Rueckverweis* e = EintragZuKnoten(ui.BaumVerweise2, ui.BaumVerweise->topLevelItemCount()))
    VerweisFolgen(e->ziel);
}

void Verweisteil::BaumVerweise3Click() {
  const int davor = ui.BaumVerweise->topLevelItemCount() + ui.BaumVerweise2->topLevelItemCount();
  if (const Rueckverweis* e = EintragZuKnoten(ui.BaumVerweise3, davor)) VerweisFolgen(e->ziel);
}

bool Verweisteil::GegenseitigVerweisen(const std::string& codeA, const std::string& codeB) {
  // What was typed reaches the record first, so the shown text and the new link both stay.
  if (EditorGeaendert) f.DatensatzSichern();
  const Verknuepfung v = zt::GegenseitigVerweisen(codeA, codeB);
  if (!v.gueltig) return true;
  const int gezeigt = Modus == Tabellenart::Literatur ? AktLiteratur : AktNotiz;
  const char art = *Artbuchstabe(Modus);
  const bool neuZeigen =
      (v.aGeaendert && v.artA == art && v.zeileA == gezeigt) || (v.bGeaendert && v.artB == art && v.zeileB == gezeigt);
  if (neuZeigen) {
    EditorWaehlen(f);
    if (EditorInGebrauch == Editor::Markdown) EditorFormatieren(f, 0, kGanzerText, false);
    EditorGeaendert = false;
  }
  return true;
}

void VerweiseVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  QObject::connect(ui.BaumVerweise, &QTreeWidget::itemClicked, &f.verweise, &Verweisteil::BaumVerweiseClick);
  QObject::connect(ui.BaumVerweise2, &QTreeWidget::itemClicked, &f.verweise, &Verweisteil::BaumVerweise2Click);
  QObject::connect(ui.BaumVerweise3, &QTreeWidget::itemClicked, &f.verweise, &Verweisteil::BaumVerweise3Click);
}

}  // namespace zt
