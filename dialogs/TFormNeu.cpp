#include "dialogs/TFormNeu.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "app/Darstellung.h"
#include "app/Liste.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Ergebnistabelle.h"
#include "store/Meldungen.h"
#include "store/NeueNotiz.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"

namespace zt {

TFormNeu* FormNeu = nullptr;

TFormNeu::TFormNeu(QWidget* eltern) : QDialog(eltern) {
  ui.setupUi(this);
  FormNeu = this;
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(390, 188);
  setModal(false);
  ui.EingabeTitelNeueNotiz->installEventFilter(this);
  ui.Label1->installEventFilter(this);
  ui.PanelF3->installEventFilter(this);
  connect(ui.Panel2, &QPushButton::clicked, this, &TFormNeu::Panel2Click);
  connect(ui.ButtonDialogNeueNotiz, &QPushButton::clicked, this, &TFormNeu::ButtonDialogNeueNotizClick);
  FormCreate();
}

TFormNeu::~TFormNeu() {
  if (FormNeu == this) FormNeu = nullptr;
}

void TFormNeu::FormCreate() {
  if (!Fenster) return;
  const QColor schrift = Fenster->ui.Feldinhalt->palette().color(QPalette::Text);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Fenster->ui.ListeGliederungen->palette().color(QPalette::Base));
  setPalette(pal);
  for (QWidget* w : std::initializer_list<QWidget*>{ui.EingabeTitelNeueNotiz, ui.PanelF2, ui.PanelF3}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, schrift);
    p.setColor(QPalette::WindowText, schrift);
    w->setPalette(p);
  }
  ui.PanelUnterstrich->setStyleSheet("background-color: " + schrift.name() + ";");
}

bool TFormNeu::eventFilter(QObject* o, QEvent* e) {
  if (o == ui.EingabeTitelNeueNotiz && e->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(e)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      ButtonDialogNeueNotizClick();
      return true;
    }
    if (taste == Qt::Key_Escape) {
      hide();
      return true;
    }
  }
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (o == ui.Label1) Label1Click();
    if (o == ui.PanelF3) PanelF3Click();
  }
  return QDialog::eventFilter(o, e);
}

void TFormNeu::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) hide();
  QDialog::keyReleaseEvent(e);
}

void TFormNeu::Label1Click() { ui.OptionMitVerweis->setChecked(!ui.OptionMitVerweis->isChecked()); }

void TFormNeu::Panel2Click() { hide(); }

void TFormNeu::PanelF3Click() {
  hide();
  if (Fenster) Fenster->IconNeueQuelleClick();
}

void TFormNeu::ButtonDialogNeueNotizClick() {
  // Text typed into the main editor while the dialog was open reaches its record first, so the
  // link appended to that record is not overwritten by a later commit.
  if (EditorGeaendert && Fenster) Fenster->DatensatzSichern();
  const std::string titel = S(ui.EingabeTitelNeueNotiz->text());
  const int zeile = NeueNotizAnlegen(titel, ui.OptionMitVerweis->isChecked());
  if (zeile > 0 && Fenster) {
    TFenster& f = *Fenster;
    f.ui.Feldinhalt->setReadOnly(false);
    f.AlleAnzeigenClick();
    for (int r = 0; r < f.ui.Liste->rowCount() && r < Ergebnistabelle.zeilenzahl(); ++r) {
      if (Ergebnistabelle.zelle(r, erg::Anzeige) == titel) {
        f.ui.Liste->setCurrentCell(r, listenspalte::Text);
        break;
      }
    }
    if (f.ui.Feldinhalt->isVisible()) {
      f.ui.Feldinhalt->setFocus();
      QTextCursor c = f.ui.Feldinhalt->textCursor();
      c.setPosition(std::min(1000, f.ui.Feldinhalt->document()->characterCount() - 1));
      f.ui.Feldinhalt->setTextCursor(c);
      EditorFormatieren(0, 100, false);
    }
    TimerNeuStarten(f);
    if (f.ui.Feldinhalt->isVisible())
      f.ui.Feldinhalt->setFocus();
    else if (f.ui.AnmerkungenMemo->isVisible())
      f.ui.AnmerkungenMemo->setFocus();
  }
  hide();
}

void TFenster::NeueKarteClick() {
  if (!SitzungssperrePruefen()) return;
  DatensatzSichern();
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  NachrichtenVerarbeiten();
  if (!FormNeu) return;
  FormNeu->move(x() + 150, y() + 150);
  FormNeu->ui.EingabeTitelNeueNotiz->clear();
  FormNeu->ui.OptionMitVerweis->setChecked(false);
  FormNeu->show();
  FormNeu->ui.EingabeTitelNeueNotiz->setFocus();
}

}  // namespace zt
