// The settings page: its tab labels, the option switches of its "Anzeige" tab (menu bar, dark
// mode, Markdown editor) and the print options preset by the page the user came from. The tabs
// of printing, exchange, search and replace and the update keep their own handlers on the window.
#pragma once

#include <QWidget>

#include "ui_Einstellungsseite.h"

class QPushButton;

namespace zt {

class TFenster;

class Einstellungsseite : public QWidget {
  Q_OBJECT
 public:
  explicit Einstellungsseite(QWidget* eltern = nullptr);
  Ui::Einstellungsseite ui;
  // Binds the switches, their captions and the tab labels; the switches act on the window `f`
  // (its menu bar, colour scheme and layout) and the print presets read its left pane. Call once.
  void Verbinden(TFenster& f);

 public slots:
  void LabelEinstellungenAnzeigeClick();
  void LabelEinstellungenDruckenClick();
  void LabelEinstellungenDatenaustauschClick();
  void LabelEinstellungenErsetzeClick();
  void LabelEinstellungenUpdateClick();
  void RegisterOptionenChange();
  void ImageOptionDarkModeClick();
  void ImageOptionMenueClick();
  void ImageOptionMarkDownClick();

 private:
  TFenster* fenster_ = nullptr;
  // Shows a tab of the page, presets the print options and marks the chosen label.
  void TabZeigen(const char* seite, QPushButton* label);
};

}  // namespace zt
