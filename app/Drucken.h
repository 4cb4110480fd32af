// The print command of the settings page and the outline as the print reads it.
#pragma once

#include <QObject>
#include <vector>

#include "citations/Druck.h"

class QTreeView;
namespace Ui {
class TFenster;
}

namespace zt {

class TFenster;

// The print command of the settings page and the print command of the outline page's head.
class Druckteil : public QObject {
  Q_OBJECT
 public:
  explicit Druckteil(TFenster& f);
  // The wiring of the print controls.
  void DruckenVerbinden();

 public slots:
  void IconDruckenClick();
  void PanelGliederungKopfClick();

 private:
  TFenster& f;
  Ui::TFenster& ui;
};

// The nodes of an outline tree in tree order with their depth; none for no tree.
std::vector<GliederungsKnoten> GliederungsKnotenLesen(const QTreeView* baum);

}  // namespace zt
