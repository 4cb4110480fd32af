#include "app/Drucken.h"

#include <QTreeView>

#include "app/Gliederungsmodell.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Ergebnistabelle.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// The list print asks first when it would print very many pages; closing the question prints, a
// question that could not be shown does not.
bool VieleSeitenDrucken() {
  const Ergebnis e =
      plattform().frage("Achtung", "Sie sind im Begriff, sehr viele Seiten zu drucken. Wollen Sie das wirklich",
                        Symbol::Frage, {{Ergebnis::Nein, "nein"}, {Ergebnis::Ja, "ja"}});
  return e == Ergebnis::Ja || e == Ergebnis::Abbrechen;
}

}  // namespace

std::vector<GliederungsKnoten> GliederungsKnotenLesen(const QTreeView* baum) {
  const auto* modell = baum ? qobject_cast<const Gliederungsmodell*>(baum->model()) : nullptr;
  return modell ? modell->Punkte() : std::vector<GliederungsKnoten>{};
}

Druckteil::Druckteil(TFenster& f) : f(f), ui(f.ui) {}

void Druckteil::DruckenVerbinden() {
  connect(ui.OptionenSeite, &Einstellungsseite::druckenVerlangt, this, &Druckteil::IconDruckenClick);
}

void Druckteil::IconDruckenClick() {
  const Einstellungsseite::Druckauswahl wahl = ui.OptionenSeite->Druckoptionen();
  const bool liste = wahl.liste, gliederung = wahl.gliederung, anmerkungen = wahl.anmerkungen;
  // The list and the outline print read the tables: what was typed reaches them first.
  if ((liste || gliederung) && EditorGeaendert) f.DatensatzSichern();
  const int n = ui.Liste->rowCount() - 1;
  if (liste && n > druck::ListeOhneFrage && !VieleSeitenDrucken()) return;
  VollzitateBilden(Kapazitaet);
  RtfAusgabe aus;
  if (wahl.eineSeite) {
    if (Modus == Tabellenart::Notizen)
      aus.notiz(AktTitel, f.editor.EditorStandLesen().text);
    else if (Modus == Tabellenart::Literatur)
      aus.quelle(AktLiteratur, anmerkungen);
  } else if (liste) {
    int letzteNotiz = 0;
    for (int i = 0; i <= n; ++i) {
      const std::string& art = Ergebnistabelle.zelle(i, erg::Art);
      const int zeile = ErgebniszeileZuDatensatz(i);
      if (art == "N" && wahl.notizen) {
        aus.notiz(Notizen.zelle(zeile, notiz::titel), Notizen.zelle(zeile, notiz::inhalt));
        letzteNotiz = zeile;
      } else if (art == "L" && wahl.literatur) {
        aus.quelle(zeile, anmerkungen);
      }
    }
    // The notes print from their rows; the last printed note is the one shown afterwards.
    if (letzteNotiz > 0) NotizZeileOeffnen(letzteNotiz);
  } else if (gliederung) {
    const int quelle = GliederungDrucken(aus, GliederungsKnotenLesen(f.findChild<QTreeView*>("Gliederung")));
    // The last source of a citation node is the one shown afterwards.
    if (quelle > 0) QuelleOeffnen(Literatur(quelle, lit::Id));
  }
  DateiSchreiben(AusgabeDatei(), aus.schliessen());
  plattform().shellOeffnen(AusgabeDatei());
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
}

void Druckteil::PanelGliederungKopfClick() {
  f.ImageEinstellungenClick();
  ui.OptionenSeite->DruckoptionenZeigen();
}

}  // namespace zt
