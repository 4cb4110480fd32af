// File links from the dialog and from files dropped onto the main window: the file goes into the
// folder "files" (store/Dateiverweis.h) and its link into the shown record at the caret.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/Editorbefehle.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Dateiverweis.h"
#include "store/Einstellungen.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Schlagwoerter.h"

namespace zt {

void Verweisteil::DateiVerweisEinfuegen(const std::string& pfad) {
  const std::string verweis = DateiVerweisBilden(pfad);
  if (verweis.empty()) return;
  EditorNurLesen(*ui.Feldinhalt, false);
  TextEinfuegen(f, verweis);
  // Text, change stamp and search text of the record, so that the search finds the link at once.
  SchlagwortTextSpeichern(f.editor.EditorStandLesen().text);
  TimerNeuStarten(f);
  NachrichtenVerarbeiten();
}

void Verweisteil::DateiverweisClick() {
  OrdnerAnlegen(Datenpfad + "files");
  const std::string ordner = EinstellungLesen("letztesverzeichnis", DateienOrdner());
  const std::string datei = plattform().dateiOeffnen("*.*|*.*", ordner, "", "Dateiverweis");
  if (datei.empty()) return;
  DateiVerweisEinfuegen(datei);
  const std::size_t i = datei.find_last_of('/');
  EinstellungSetzen("letztesverzeichnis", i == std::string::npos ? ordner : datei.substr(0, i + 1));
}

void Verweisteil::FormDropFiles(const std::vector<std::string>& dateien) {
  if (dateien.empty()) return;
  if (ui.Registerkarten->currentWidget() != ui.IdeenSeite) ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  DateiVerweisEinfuegen(dateien.front());
  f.editor.EditorFokussieren();
  NachrichtenVerarbeiten();
  f.raise();
  f.activateWindow();
}

void TFenster::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TFenster::dropEvent(QDropEvent* e) {
  std::vector<std::string> dateien;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) dateien.push_back(S(url.toLocalFile()));
  e->acceptProposedAction();
  verweise.FormDropFiles(dateien);
}

}  // namespace zt
