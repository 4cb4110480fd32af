#include "app/Auffrischen.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/Darstellung.h"
#include "app/Editorbefehle.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "citations/Literaturangabe.h"
#include "dialogs/TFormNeu.h"
#include "dialogs/TFormTiteldaten.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Meldungen.h"
#include "store/Rueckverweise.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Volltextsuche.h"

namespace zt {

namespace {

int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

bool Zeigt(QTabWidget* register_, QWidget* seite) { return register_->currentWidget() == seite; }

// The reference panel is small for a short reference and large from this length on.
constexpr std::size_t kLangeAngabe = 90;
constexpr int kBaumZeilen = 3;

void BaumFuellen(QTreeWidget* baum, const std::vector<std::string>& texte) {
  baum->clear();
  for (const auto& t : texte) baum->addTopLevelItem(new QTreeWidgetItem(QStringList{Q(t)}));
}

bool FormNeuSichtbar() { return FormNeu && FormNeu->isVisible(); }

}  // namespace

double AuffrischSkalierung() {
  QScreen* s = QGuiApplication::primaryScreen();
  return (s ? s->logicalDotsPerInch() : 96.0) / 100.0;
}

int Zeilenhoehe(bool details, int schriftgroesse, double skalierung) {
  int h = details ? 65 : 2 * schriftgroesse;
  h = std::max(h, 25);
  return Trunc(h * skalierung);
}

std::string VergebeneSchlagwoerter(const std::vector<std::string>& schlagwoerter, const std::string& schlagworttext) {
  std::string text;
  for (const auto& w : schlagwoerter)
    if (Enthaelt(schlagworttext, Kleinbuchstaben(w))) text += w + " ";
  return text;
}

std::string VergebeneSchlagwoerter(const std::vector<std::string>& schlagwoerter, const Tabelle& t, int zeile) {
  Suchtextsicht sicht(t);
  sicht.zeile(zeile);
  std::string text;
  for (const auto& w : schlagwoerter) {
    Suchmuster muster(Kleinbuchstaben(w));
    if (sicht.enthaelt(muster, ImKleinenErhalten(muster.nadel()))) text += w + " ";
  }
  return text;
}

bool SuchfeldFokussieren(const FokusLage& l) {
  const bool eines = l.ideenSeite || l.suchfeldHatFokus || l.letzterFokusListe;
  const bool keines = !(l.suchfeldVersteckt || l.formNeuSichtbar || l.listeHatFokus || l.andereSuchseite || l.textLeer);
  return eines && keines;
}

bool SucheFaellig(const std::string& eingabe, const std::string& letzteSuche) {
  return Zeichenzahl(eingabe) > 2 && Kleinbuchstaben(eingabe) != Kleinbuchstaben(letzteSuche);
}

void EditorUndAuffrischenVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  QObject::connect(&f.Timer, &QTimer::timeout, &f, &TFenster::TimerTimer);
  // Texts of records never widen the window: these controls take the width they are given.
  for (QWidget* w : std::initializer_list<QWidget*>{ui.LabelTitel, ui.LabelVollzitat, ui.PanelVergebeneKeywords})
    w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
  // Nor does the content of the main page: a new text or the undo icon never resizes the window,
  // which would re-arm the refresh while the user types.
  ui.Registerkarten->setMinimumSize(300, 200);
  // The left pane keeps its share of the window: its rows shorten their captions, and the list
  // (a whole number of rows high) follows the pane's height, so neither holds the pane wider or
  // the window taller than it was.
  ui.RegisterSuche->setMinimumSize(200, 200);
  QSizePolicy undo = ui.IconUndo->sizePolicy();
  undo.setRetainSizeWhenHidden(true);
  ui.IconUndo->setSizePolicy(undo);
  EditorbefehleVerbinden(f);
}

void TFenster::TimerTimer() {
  Timer.stop();
  Timer.setInterval(500);
  const double s = AuffrischSkalierung();

  // Typed text is committed before the refresh changes the shown record.
  if (EditorGeaendert) DatensatzSichern();

  const std::string eingabe = S(ui.SuchEingabe->text());
  if (SucheFaellig(eingabe, LetzteSuche)) {
    liste.SuchEingabeClick();
    UndoText.clear();
  }

  const bool gliederung = Zeigt(ui.RegisterSuche, ui.SeiteGliederung);
  int notizZeile = -1;
  std::string quellenId;
  if (!gliederung) {
    if (ui.Liste->width() - ui.Liste->columnWidth(3) > 100) LayoutAnpassen();
    const int r = std::max(ui.Liste->currentRow(), 0);
    const std::string& art = Ergebnistabelle.zelle(r, erg::Art);
    if (art == "N") {
      notizZeile = ErgebniszeileZuDatensatz(r);
    } else if (art == "L") {
      quellenId = Ergebnistabelle.zelle(r, erg::Nummer);
    }
    NachrichtenVerarbeiten();
  }

  if (Zeigt(ui.Registerkarten, ui.IdeenSeite)) HauptseiteAuffrischen(notizZeile, quellenId, s);
  if (gliederung) {
    ui.SeiteGliederung->GliederungNeuZeichnen();
    ui.SeiteGliederung->ListeNotizGliedernFuellen(ui.Liste->rowCount());
  }

  // Where it is kept: a large note is not copied for a look at its markers.
  const std::string& text = editor.EditorText();
  editor.MarkierungsbilderZeigen(text);
  const bool markdown = EditorInGebrauch == Editor::Markdown;

  FokusLage lage;
  lage.ideenSeite = Zeigt(ui.Registerkarten, ui.IdeenSeite);
  lage.suchfeldHatFokus = ui.SuchEingabe->hasFocus();
  lage.letzterFokusListe = LetzterFokus == "Liste";
  lage.suchfeldVersteckt = ui.SuchEingabe->isHidden();
  lage.formNeuSichtbar = FormNeuSichtbar();
  lage.listeHatFokus = ui.Liste->hasFocus();
  lage.andereSuchseite = !Zeigt(ui.RegisterSuche, ui.SeiteVolltextsuche);
  lage.textLeer = text.empty();
  if (SuchfeldFokussieren(lage)) {
    ui.SuchEingabe->setFocus();
    ui.SuchEingabe->setCursorPosition(1000);
  } else if (gliederung && ui.SeiteGliederung->NotizwahlOffen()) {
    ui.SeiteGliederung->NotizsucheFokussieren();
  } else if (LetzterFokus == "FeldInhalt") {
    editor.EditorFokussieren();
  }

  SuchtexteAufbauen(1000);
  if (markdown) {
    QTextCursor c = ui.Feldinhalt->textCursor();
    c.setPosition(0);
    ui.Feldinhalt->setTextCursor(c);
  }
}

// The record chosen in the list on the main page: opened, rendered, its backlinks laid out and
// its keywords shown.
void TFenster::HauptseiteAuffrischen(int notizZeile, const std::string& quellenId, double s) {
  ui.BaumVerweise->clear();
  NachrichtenVerarbeiten();

  // The keywords are looked for in the shown record's search text where it is stored: put
  // together, that of a large note would be a copy of twice its size.
  const Tabelle* schlagworttabelle = nullptr;
  int schlagwortzeile = 0;
  // Nothing chosen (outline mode, an empty row): the record shown so far stays.
  const bool nichtsGewaehlt = notizZeile < 0 && quellenId.empty();
  if (notizZeile >= 0 || (nichtsGewaehlt && Modus == Tabellenart::Notizen)) {
    if (notizZeile >= 0) NotizZeileOeffnen(notizZeile);
    ui.PanelVollzitat2->hide();
    schlagworttabelle = &Notizen;
    schlagwortzeile = AktNotiz;
    NachrichtenVerarbeiten();
  } else if (!quellenId.empty() || (nichtsGewaehlt && Modus == Tabellenart::Literatur && !AktLiteraturId.empty())) {
    if (!quellenId.empty()) QuelleOeffnen(quellenId);
    if (Modus == Tabellenart::Literatur) {
      QLabel* vz = ui.LabelVollzitat;
      QFont schrift(Q(EditorSchriftart), EditorSchriftgroesse);
      vz->setFont(schrift);
      const std::string angabe = LiteraturangabeFormatieren(false);
      vz->setTextFormat(Qt::PlainText);
      vz->setText(Q(angabe));
      QPalette pal = vz->palette();
      pal.setColor(QPalette::WindowText, ui.Feldinhalt->palette().color(QPalette::Text));
      vz->setPalette(pal);
      const int hoehe = Zeichenzahl(angabe) < static_cast<int>(kLangeAngabe) ? Trunc(110 * s) : Trunc(150 * s);
      ui.PanelVollzitat2->setFixedHeight(hoehe);
      ui.PanelVollzitat2->show();
      ui.LabelFussnote->setTextFormat(Qt::PlainText);
      ui.LabelFussnote->setText(Q("[=" + AktLiteraturId + "=]"));
      schlagworttabelle = &Literatur;
      schlagwortzeile = AktLiteratur;
    }
  }

  NachrichtenVerarbeiten();
  const bool markdown = EditorInGebrauch == Editor::Markdown;
  if (markdown) EditorFormatieren(*this, 0, 10000, false);
  UndoText = FeldinhaltTextLesen(*ui.Feldinhalt);
  ui.IconUndo->hide();
  EditorGeaendert = false;

  editor.MarkierungsbilderZeigen(editor.EditorText());
  if (markdown && ui.Feldinhalt->document()->characterCount() - 1 < 450) {
    QTextCursor c = ui.Feldinhalt->textCursor();
    c.movePosition(QTextCursor::End);
    ui.Feldinhalt->setTextCursor(c);
  }

  QWidget* editor = this->editor.EditorWidget();
  const RueckverweisLayout plan = RueckverweiseAnordnen(editor->width(), s);
  QTreeWidget* baeume[kBaumZeilen] = {ui.BaumVerweise, ui.BaumVerweise2, ui.BaumVerweise3};
  for (int i = 0; i < kBaumZeilen; ++i) {
    BaumFuellen(baeume[i], plan.baeume[i]);
    // Each column takes the width computed for it (the spacer beside them takes only the rest);
    // the widths add up to at most the editor's, so the trees never widen the window. A column
    // without nodes is not shown, so no width of an earlier record stays.
    if (plan.breiten[i] >= 0) baeume[i]->setFixedWidth(std::max(plan.breiten[i], 0));
    baeume[i]->setVisible(!plan.baeume[i].empty());
  }
  ui.PanelUnterDemText->setFixedHeight(plan.panelHoehe);
  ui.IconResizeVerweise->setFrameShape(plan.leisteGezeichnet ? QFrame::HLine : QFrame::NoFrame);

  const std::string vergeben =
      schlagworttabelle ? VergebeneSchlagwoerter(Schlagwoerter, *schlagworttabelle, schlagwortzeile) : std::string();
  ui.PanelVergebeneKeywords->setTextFormat(Qt::PlainText);
  ui.PanelVergebeneKeywords->setText(Q(vergeben));
  ui.PanelVergebeneKeywords->setVisible(!vergeben.empty());
}

void Editorbereich::MarkierungsbilderZeigen(const std::string& text) {
  ui.ImagePin->setPixmap((Enthaelt(text, "#pin#") ? ui.ImagePinVoll : ui.ImagePinLeer)->pixmap());
  ui.IconLock->setPixmap((Enthaelt(text, "#lock#") ? ui.ImageLocked : ui.ImageUnlocked)->pixmap());
  ui.ImageStern->setPixmap((Enthaelt(text, "#tag#") ? ui.ImageSternVoll : ui.ImageSternLeer)->pixmap());
}

void ListenhoeheAnpassen(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  QTableWidget* liste = ui.Liste;
  QBoxLayout* seite = ui.LayoutSeiteVolltextsuche;
  const QMargins r = seite->contentsMargins();
  int a = ui.SeiteVolltextsuche->height() - r.top() - r.bottom();
  for (int i = 0; i < seite->count(); ++i) {
    QLayoutItem* item = seite->itemAt(i);
    if (item->widget() != liste && !item->spacerItem() && !item->isEmpty()) a -= item->sizeHint().height();
    a -= std::max(seite->spacing(), 0);
  }
  const int h = std::max(liste->verticalHeader()->defaultSectionSize(), 1);
  const int rahmen = 2 * liste->frameWidth();
  const int zeilen = std::max((a - rahmen) / h - 1, 1);  // whole rows, one row spare
  liste->setFixedHeight(zeilen * h + rahmen);
}

void TFenster::LayoutAnpassen() {
  QTableWidget* liste = ui.Liste;
  // The left pane takes a third of the window, whatever it showed before.
  const int links = Trunc(width() / 3.0);
  ui.Teiler->setSizes({links, std::max(ui.Teiler->width() - ui.Teiler->handleWidth() - links, 1)});

  const int h = Zeilenhoehe(OptionListeDetails, liste->font().pointSize(), Skalierung);
  liste->verticalHeader()->setDefaultSectionSize(h);
  ListenhoeheAnpassen(*this);

  // The title of the shown record, shortened to the title panel.
  std::string titel;
  if (Modus == Tabellenart::Notizen) {
    titel = Notizen.zelle(AktNotiz, notiz::titel);
  } else if (Modus == Tabellenart::Literatur) {
    titel = Literatur.zelle(AktLiteratur, lit::Erstautor) + " (" + Literatur.zelle(AktLiteratur, lit::Jahr) + ") " +
            Literatur.zelle(AktLiteratur, lit::Titel);
  }
  const double zeichenbreite = std::max(1, ui.LabelTitel->font().pointSize() - 3) * Skalierung;
  const int hoechstens = Trunc(ui.PanelTitel->width() / zeichenbreite);
  titel = TextKuerzen(titel, [&](const std::string& t) { return Zeichenzahl(t) > hoechstens; });
  ui.LabelTitel->setTextFormat(Qt::PlainText);
  ui.LabelTitel->setText(Q(titel));

  const int rest = liste->viewport()->width() - liste->columnWidth(0) - liste->columnWidth(1) - liste->columnWidth(2);
  if (rest > 0) liste->setColumnWidth(3, rest);

  if (editor.EditorWidget()->width() < 500) {
    ui.LabelErstelltAm->hide();
  } else {
    ui.IconErstelldatum->hide();
    ui.IconErstelldatum->show();
    ui.LabelErstelltAm->show();
  }

  if (ui.BaumVerweise2->topLevelItemCount() > 1 && !isMinimized() && Zeigt(ui.Registerkarten, ui.IdeenSeite))
    TimerEinschalten(*this);
}

void TFenster::FormChangeBounds() {
  if (FormTiteldaten && FormTiteldaten->isVisible()) {
    FormTiteldaten->move(x() + Trunc((width() - FormTiteldaten->width()) * 0.5),
                         y() + Trunc((height() - FormTiteldaten->height()) * 0.5));
  }
  LayoutAnpassen();
}

void TFenster::moveEvent(QMoveEvent* e) {
  QMainWindow::moveEvent(e);
  FormChangeBounds();
}

}  // namespace zt
