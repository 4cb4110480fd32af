#include "app/Aktionen.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <atomic>

#include "app/Darstellung.h"
#include "app/Klickbinder.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/Suche.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Datum.h"
#include "store/Ergebnistabelle.h"
#include "store/Kerne.h"
#include "store/Markierungen.h"
#include "store/Meldungen.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"

namespace zt {
namespace {

constexpr int kGanzerText = 1 << 30;

bool Zeigt(QTabWidget* register_, QWidget* seite) { return register_->currentWidget() == seite; }

// The shown record's table and row; false when no record is shown.
bool GezeigterDatensatz(Tabelle*& t, int& zeile) {
  const bool quelle = Modus == Tabellenart::Literatur;
  t = quelle ? &Literatur : &Notizen;
  zeile = quelle ? AktLiteratur : AktNotiz;
  return zeile >= 1 && zeile < t->zeilenzahl() && !t->frei(zeile);
}

// The shown record's text after a marker changed goes into the editor as well, so a key typed
// before the refresh commits the new text, not the old one.
void GezeigtenTextNeuLaden(TFenster& f) {
  EditorWaehlen(f);
  if (EditorInGebrauch == Editor::Markdown) EditorFormatieren(f, 0, kGanzerText, false);
  EditorGeaendert = false;
}

// Commits the shown record and switches `marker` in its text; false when no record is shown.
bool MarkerAmGezeigten(TFenster& f, std::string_view marker, bool& hinzu) {
  f.DatensatzSichern();
  Tabelle* t = nullptr;
  int zeile = 0;
  if (!GezeigterDatensatz(t, zeile)) return false;
  hinzu = MarkerUmschalten((*t)(zeile, 3), marker);
  return true;
}

// The delete icon: a small bin, drawn once.
QPixmap Papierkorb() {
  QPixmap bild(16, 16);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.5));
  p.drawLine(QPointF(3, 4), QPointF(13, 4));
  p.drawLine(QPointF(6, 2), QPointF(10, 2));
  p.drawRect(QRectF(4.5, 5, 7, 9));
  p.drawLine(QPointF(8, 7), QPointF(8, 12));
  return bild;
}

std::string Klein(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower().toStdString();
}

// Whether a note other than the one in row `ausser` has the title `klein` in lower case. Every title
// is put in lower case for this, so the notes are looked through in pieces on all cores.
bool TitelVergeben(const std::string& klein, int ausser) {
  constexpr int kStueck = 4096;
  std::atomic<bool> vergeben{false};
  ZeilenAufKerne(1, std::min(Kapazitaet, Notizen.zeilenzahl() - 1), kStueck, [&](int, int a, int b) {
    for (int z = a; z <= b && !vergeben.load(std::memory_order_relaxed); ++z)
      if (z != ausser && !Notizen.frei(z) && Klein(Notizen.zelle(z, notiz::titel)) == klein) vergeben = true;
  });
  return vergeben;
}

}  // namespace

void AktionenVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  if (Klickbinder::Gebunden(&f, "AktionenFilter")) return;  // connected already
  ui.IconTrash->setPixmap(Papierkorb());
  auto* b = new Klickbinder(&f, "AktionenFilter");
  b->Klick(ui.ImagePin, [&f] { f.aktionen.OptionAnheftenClick(); });
  b->Klick(ui.ImageStern, [&f] { f.aktionen.OptionMarkierenClick(); });
  b->Klick(ui.IconLock, [&f] { f.aktionen.MenueLockClick(); });
  b->Klick(ui.IconErstelldatum, [&f] { f.aktionen.ZeitstempelClick(); });
  b->Klick(ui.ImageCode, [&f] { f.aktionen.ImageCodeClick(); });
  b->Klick(ui.IconTrash, [&f] { f.aktionen.IconPapierkorbLoeschenClick(); });
  b->Ereignis(ui.LabelTitel, [&f](QEvent* e) {
    Ui::TFenster& ui = f.ui;
    // Only a note's title is edited, and from its full text, not from the shortened one.
    if (e->type() == QEvent::FocusIn) {
      ui.LabelTitel->setReadOnly(Modus != Tabellenart::Notizen);
      if (Modus == Tabellenart::Notizen) ui.LabelTitel->bearbeiten(Q(AktTitel));
    }
    if (e->type() == QEvent::FocusOut) f.aktionen.LabelTitelExit();
    if (e->type() == QEvent::KeyRelease) {
      const int taste = static_cast<QKeyEvent*>(e)->key();
      if (taste == Qt::Key_Return || taste == Qt::Key_Enter) f.aktionen.LabelTitelKeyUp();
    }
    return false;
  });
}

Datensatzaktionen::Datensatzaktionen(TFenster& f) : f(f), ui(f.ui) {}

void Datensatzaktionen::OptionAnheftenClick() {
  if (Zeigt(ui.RegisterSuche, ui.SeiteGliederung)) {
    // On the outline page the marker goes into the editor's text and is committed from there.
    Tabelle* t = nullptr;
    int zeile = 0;
    if (!GezeigterDatensatz(t, zeile)) return;
    f.DatensatzSichern();
    MarkerUmschalten((*t)(zeile, 3), kMarkerPin);
    GezeigtenTextNeuLaden(f);
    EditorGeaendert = true;
    NachrichtenVerarbeiten();
    f.DatensatzSichern();
    GeaendertSetzen(Modus);
    TimerEinschalten(f);
    return;
  }
  if (!Zeigt(ui.RegisterSuche, ui.SeiteVolltextsuche)) return;
  bool hinzu = false;
  if (!MarkerAmGezeigten(f, kMarkerPin, hinzu)) return;
  Tabelle* t = nullptr;
  int zeile = 0;
  GezeigterDatensatz(t, zeile);
  (*t)(zeile, 6) = JetztStempel();
  GeaendertSetzen(Modus);
  const int r = ui.Liste->currentRow();
  if (r >= 0 && r < Ergebnistabelle.zeilenzahl()) {
    std::string& key = Ergebnistabelle(r, erg::Zeitsort);
    key = key.rfind("999", 0) == 0 ? "000" : "999";
  }
  GezeigtenTextNeuLaden(f);
  NachrichtenVerarbeiten();
  ui.Liste->viewport()->update();
  TimerNeuStarten(f);
}

void Datensatzaktionen::OptionMarkierenClick() {
  bool hinzu = false;
  if (!MarkerAmGezeigten(f, kMarkerTag, hinzu)) return;
  Tabelle* t = nullptr;
  int zeile = 0;
  GezeigterDatensatz(t, zeile);
  if (hinzu) (*t)(zeile, 6) = JetztStempel();
  GeaendertSetzen(Modus);
  const int r = ui.Liste->currentRow();
  if (r >= 0 && r < Ergebnistabelle.zeilenzahl()) {
    std::string& stern = Ergebnistabelle(r, erg::Stern);
    stern = stern.empty() ? "*" : "";
  }
  GezeigtenTextNeuLaden(f);
  ui.Liste->viewport()->update();
  TimerEinschalten(f);
}

void Datensatzaktionen::MenueLockClick() {
  bool hinzu = false;
  if (!MarkerAmGezeigten(f, kMarkerLock, hinzu)) return;
  GezeigtenTextNeuLaden(f);
  Tabelle* t = nullptr;
  int zeile = 0;
  GezeigterDatensatz(t, zeile);
  f.editor.MarkierungsbilderZeigen(t->zelle(zeile, 3));
  f.DatensatzSichern();
  GeaendertSetzen(Tabellenart::Notizen);
  GeaendertSetzen(Tabellenart::Literatur);
  ui.Liste->viewport()->update();
  TimerNeuStarten(f);
}

void Datensatzaktionen::ImageCodeClick() {
  bool hinzu = false;
  if (!MarkerAmGezeigten(f, kMarkerNoWrap, hinzu)) return;
  GezeigtenTextNeuLaden(f);
  f.DatensatzSichern();
  GeaendertSetzen(Modus);
  TimerNeuStarten(f);
}

void Datensatzaktionen::IconPapierkorbLoeschenClick() {
  Tabelle* t = nullptr;
  int zeile = 0;
  if (!GezeigterDatensatz(t, zeile)) return;
  // Only the "Ja" button deletes; "Nein" (the default), Esc and closing the question keep it.
  const Ergebnis e =
      plattform().frage("Achtung", "Datensatz \"" + S(ui.LabelTitel->text()) + "\" (unwideruflich) löschen?\r\r",
                        Symbol::Frage, {{Ergebnis::Nein, "Ja"}, {Ergebnis::Ja, "Nein"}});
  if (e != Ergebnis::Nein) return;
  const bool quelle = Modus == Tabellenart::Literatur;
  const int letzte = quelle ? 26 : 8;
  for (int c = 1; c <= letzte; ++c) (*t)(zeile, c).clear();
  if (quelle)
    --AnzahlLiteratur;
  else
    --AnzahlNotizen;
  GeaendertSetzen(Modus);
  // Nothing is shown any more, so no commit can write the deleted text into the freed row.
  ui.Feldinhalt->clear();
  ui.AnmerkungenMemo->clear();
  EditorGeaendert = false;
  AktNotizId = "none";
  AktLiteraturId = "none";
  f.liste.AlleAnzeigenClick();
}

void Datensatzaktionen::ZeitstempelClick() {
  Tabelle* t = nullptr;
  int zeile = 0;
  if (!GezeigterDatensatz(t, zeile)) return;
  const std::string antwort =
      plattform().eingabe(t->zelle(zeile, 7) + " Bearbeitungen", "erstellt am:", t->zelle(zeile, 5));
  (*t)(zeile, 5) = antwort;
  (*t)(zeile, 6) = JetztStempel();
  GeaendertSetzen(Modus);
  TimerEinschalten(f);
}

// Leaving the title field or releasing Enter in it renames the note, when the user edited it.
void Datensatzaktionen::LabelTitelExit() {
  if (ui.LabelTitel->isModified()) FeldTitelDblClick();
}

void Datensatzaktionen::LabelTitelKeyUp() {
  if (ui.LabelTitel->isModified()) FeldTitelDblClick();
}

void Datensatzaktionen::FeldTitelDblClick() {
  if (Modus != Tabellenart::Notizen) return;
  const std::string neu = S(ui.LabelTitel->text());
  const std::string alt = AktTitel;
  if (neu.empty() || neu == alt) return;
  if (AktNotiz < 1 || AktNotiz >= Notizen.zeilenzahl() || Notizen.frei(AktNotiz)) return;
  if (TitelVergeben(Klein(neu), AktNotiz)) {
    Meldung("Eine Notiz mit diesem Titel gibt es schon");
    // The field shows the note's title again.
    ui.LabelTitel->bearbeiten(Q(alt));
    ui.LabelTitel->setText(Q(alt));
    ui.LabelTitel->setModified(false);
    return;
  }
  Notizen(AktNotiz, notiz::titel) = neu;
  Notizen(AktNotiz, notiz::datum) = JetztStempel();
  f.DatensatzSichern(true);
  // The commit passes over a note whose editors are both empty: the new title must reach the
  // search text and the next save all the same.
  NotizSuchtext(AktNotiz);
  ErsteGeaenderteNotiz = std::min(ErsteGeaenderteNotiz, AktNotiz);
  NotizenUnsortiert = true;
  GeaendertSetzen(Tabellenart::Notizen);
  AktTitel = neu;
  ui.LabelTitel->setText(Q(neu));
  ui.LabelTitel->setModified(false);
  if (Zeigt(ui.RegisterSuche, ui.SeiteVolltextsuche)) {
    f.liste.AlleAnzeigenClick();
    for (int r = 0; r < ui.Liste->rowCount() && r < Ergebnistabelle.zeilenzahl(); ++r) {
      if (Ergebnistabelle.zelle(r, erg::Anzeige) == neu) {
        ui.Liste->setCurrentCell(r, ui.Liste->currentColumn() < 0 ? 3 : ui.Liste->currentColumn());
        break;
      }
    }
    TimerEinschalten(f);
  }
}

}  // namespace zt
