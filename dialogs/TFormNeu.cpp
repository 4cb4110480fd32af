/*
 * Implements the non-modal new-note dialog. The constructor sets up event filters and buttons, and
 * FormCreate takes on the window's colours. Keys and clicks arrive through eventFilter.
 * ButtonDialogNeueNotizClick creates the note between the vorDemAnlegen and gespeichert signals,
 * then hides the dialog.
 */
#include "dialogs/TFormNeu.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/NeueNotiz.h"
#include "store/Tabellen.h"

namespace zt {

// Set by the constructor. The destructor clears it only while it still points at the instance
// being destroyed, so destroying an older dialog leaves a newer one's pointer in place.
TFormNeu* FormNeu = nullptr;

TFormNeu::TFormNeu(QWidget* eltern) : QDialog(eltern) {
  ui.setupUi(this);
  FormNeu = this;
  // With CustomizeWindowHint and only WindowTitleHint, the dialog shows a title bar without the
  // usual close or minimise buttons.
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(390, 188);
  setModal(false);
  // The title field gets Enter and Escape handling. Label1 and PanelF3 become clickable through
  // the filter.
  ui.EingabeTitelNeueNotiz->installEventFilter(this);
  ui.Label1->installEventFilter(this);
  ui.PanelF3->installEventFilter(this);
  connect(ui.Panel2, &QPushButton::clicked, this, &TFormNeu::Panel2Click);
  connect(ui.ButtonDialogNeueNotiz, &QPushButton::clicked, this, &TFormNeu::ButtonDialogNeueNotizClick);
}

TFormNeu::~TFormNeu() {
  if (FormNeu == this) FormNeu = nullptr;
}

void TFormNeu::FormCreate(const Fensterfarben& farben) {
  const QColor& schrift = farben.schrift;
  QPalette pal = palette();
  if (farben.gliederungsgrund.isValid()) pal.setColor(QPalette::Window, farben.gliederungsgrund);
  setPalette(pal);
  for (QWidget* w : std::initializer_list<QWidget*>{ui.EingabeTitelNeueNotiz, ui.PanelF2, ui.PanelF3}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, schrift);
    p.setColor(QPalette::WindowText, schrift);
    w->setPalette(p);
  }
  // The underline panel is painted in the text colour through a style sheet.
  ui.PanelUnterstrich->setStyleSheet("background-color: " + schrift.name() + ";");
}

bool TFormNeu::eventFilter(QObject* o, QEvent* e) {
  if (o == ui.EingabeTitelNeueNotiz && e->type() == QEvent::KeyPress) {
    const int taste = static_cast<QKeyEvent*>(e)->key();
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
      ButtonDialogNeueNotizClick();
      // Returning true consumes the key, so neither the line edit nor the dialog handles it again.
      return true;
    }
    if (taste == Qt::Key_Escape) {
      hide();
      return true;
    }
  }
  // A left-button release over Label1 or PanelF3 acts as a click. The event is still passed on
  // afterwards.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (o == ui.Label1) Label1Click();
    if (o == ui.PanelF3) PanelF3Click();
  }
  return QDialog::eventFilter(o, e);
}

void TFormNeu::keyReleaseEvent(QKeyEvent* e) {
  // Escape released anywhere in the dialog hides it. In the title field, the press already hid it.
  if (e->key() == Qt::Key_Escape) hide();
  QDialog::keyReleaseEvent(e);
}

void TFormNeu::Label1Click() { ui.OptionMitVerweis->setChecked(!ui.OptionMitVerweis->isChecked()); }

void TFormNeu::Panel2Click() { hide(); }

void TFormNeu::PanelF3Click() {
  hide();
  emit neueQuelleGewuenscht();
}

void TFormNeu::ButtonDialogNeueNotizClick() {
  // Text typed into the main editor while the dialog was open reaches its record first, so the
  // link appended to that record is not overwritten by a later commit.
  emit vorDemAnlegen();
  const std::string titel = S(ui.EingabeTitelNeueNotiz->text());
  const int zeile = NeueNotizAnlegen(titel, ui.OptionMitVerweis->isChecked());
  // Only a positive row is reported; either way the dialog hides.
  if (zeile > 0) emit gespeichert(zeile, Q(titel));
  hide();
}

}  // namespace zt
