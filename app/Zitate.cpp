/*
 * Connects the main window's citation controls to Quellenteil and carries out their commands. The
 * shown source's mark or its full reference goes to the clipboard. The manuscript named by the
 * setting Manuskriptdatei is chosen, opened or compiled. ZitateVerbinden also calls the link and
 * action wiring, so this one call connects all three parts.
 */
#include "app/Zitate.h"

#include <algorithm>

#include "app/Aktionen.h"
#include "app/Klickbinder.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "citations/Manuskript.h"
#include "citations/Zitatmarke.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Einstellungen.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

// Upper bound for the progress bar; a larger position from the compiler is clamped to it.
constexpr int kFortschrittVoll = 100;

}  // namespace

void ZitateVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  // Every connect below comes after this check, so a second call binds no control twice.
  if (Klickbinder::Gebunden(&f, "FussnotenKlick")) return;  // connected already
  (new Klickbinder(&f, "FussnotenKlick"))->Klick(ui.LabelFussnote, [&f] {
    f.quellen.IconPictureQuellenhinweisClick();
  });
  QObject::connect(ui.IconPictureZitat, &QToolButton::clicked, &f.quellen, &Quellenteil::LabelVollzitatClick);
  QObject::connect(ui.StyleSeite, &Stilseite::manuskriptWaehlen, &f.quellen, &Quellenteil::Button27Click);
  QObject::connect(ui.StyleSeite, &Stilseite::manuskriptOeffnen, &f.quellen, &Quellenteil::Label96Click);
  QObject::connect(ui.StyleSeite, &Stilseite::manuskriptKompilieren, &f.quellen, &Quellenteil::Button31Click);
  VerweiseVerbinden(f);
  AktionenVerbinden(f);
}

Quellenteil::Quellenteil(TFenster& f) : f(f), ui(f.ui) {}

void Quellenteil::IconPictureQuellenhinweisClick() {
  // Only a source that is shown has a mark.
  if (Modus != Tabellenart::Literatur || AktLiteratur < 1 || Literatur.frei(AktLiteratur)) return;
  // With the bibtex appendix format, the citation key is copied instead of a mark built from the
  // row.
  const std::string text =
      ui.OptionenSeite->AnhangFormat() == "bibtex" ? CiteSchluessel : ZitatmarkeBilden(AktLiteratur);
  plattform().setzeZwischenablage(text);
  TitelMeldung(text + " in die Zwischenablage kopiert", 1);
}

void Quellenteil::LabelVollzitatClick() {
  TitelMeldung("Zitat in die Zwischenablage kopiert", 1);
  plattform().setzeZwischenablage(S(ui.LabelVollzitat->text()));
}

void Quellenteil::Button27Click() {
  const std::string pfad = plattform().dateiOeffnen("Rich Text Format|*.rtf|LyX|*.lyx|LaTeX|*.tex", Datenpfad, "");
  // An empty path, from a cancelled dialog, leaves the page and both settings unchanged.
  if (pfad.empty()) return;
  ui.StyleSeite->ManuskriptZeigen(pfad);
  // Label96Click and Button31Click both read Manuskriptdatei.
  EinstellungSetzen("Manuskriptdatei", pfad);
  EinstellungSetzen("letztesmanuskript", pfad);
}

void Quellenteil::Label96Click() {
  const std::string pfad = EinstellungLesen("Manuskriptdatei", "");
  if (DateiExistiert(pfad))
    plattform().shellOeffnen(pfad);
  else
    Meldung("Die Manuskriptdatei " + pfad + " existiert nicht.");
}

void Quellenteil::Button31Click() {
  const std::string pfad = EinstellungLesen("Manuskriptdatei", "");
  Sanduhr sanduhr;
  Stilseite* seite = ui.StyleSeite;
  seite->FortschrittZeigen(1);
  // The progress bar goes when the command ends, also through an error.
  struct Verbergen {
    Stilseite* seite;
    ~Verbergen() { seite->FortschrittVerbergen(); }
  } verbergen{seite};
  const KompilierErgebnis e = ManuskriptKompilieren(
      pfad, [seite](int position) { seite->FortschrittZeigen(std::min(position, kFortschrittVoll)); });
  // The copy and the appendix open only when the compile wrote them.
  if (!e.geschrieben) return;
  plattform().shellOeffnen(e.kopie);
  plattform().shellOeffnen(e.anhang);
}

}  // namespace zt
