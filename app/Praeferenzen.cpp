#include "app/Praeferenzen.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/Klickbinder.h"
#include "app/TFenster.h"

namespace zt {

Einstellungsseite::Einstellungsseite(QWidget* eltern) : QWidget(eltern) { ui.setupUi(this); }

void Einstellungsseite::Verbinden(TFenster& f) {
  if (Klickbinder::Gebunden(this, "Schalterbinder")) return;  // connected already
  fenster_ = &f;
  // A click on a switch picture or on its caption beside it.
  auto* b = new Klickbinder(this, "Schalterbinder");
  b->Klick({ui.ImageOptionDarkMode, ui.LabelOptionDarkMode}, [this] { ImageOptionDarkModeClick(); });
  b->Klick({ui.ImageOptionMenue, ui.LabelOptionMenue}, [this] { ImageOptionMenueClick(); });
  b->Klick({ui.ImageOptionMarkDown, ui.LabelOptionMarkDown}, [this] { ImageOptionMarkDownClick(); });
  connect(ui.LabelEinstellungenAnzeige, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenAnzeigeClick);
  connect(ui.LabelEinstellungenDrucken, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenDruckenClick);
  connect(ui.LabelEinstellungenDatenaustausch, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenDatenaustauschClick);
  connect(ui.LabelEinstellungenErsetze, &QPushButton::clicked, this,
          &Einstellungsseite::LabelEinstellungenErsetzeClick);
  connect(ui.LabelEinstellungenUpdate, &QPushButton::clicked, this, &Einstellungsseite::LabelEinstellungenUpdateClick);
}

// A tab not on the form yet leaves the page as it is.
void Einstellungsseite::TabZeigen(const char* seite, QPushButton* label) {
  if (auto* w = ui.RegisterOptionen->findChild<QWidget*>(QString::fromLatin1(seite)))
    ui.RegisterOptionen->setCurrentWidget(w);
  RegisterOptionenChange();
  QFont s = label->font();
  s.setBold(true);
  s.setUnderline(true);
  label->setFont(s);
}

void Einstellungsseite::LabelEinstellungenAnzeigeClick() { TabZeigen("SeiteAllgemein", ui.LabelEinstellungenAnzeige); }
void Einstellungsseite::LabelEinstellungenDruckenClick() {
  TabZeigen("SeiteOptionenDrucken", ui.LabelEinstellungenDrucken);
}
void Einstellungsseite::LabelEinstellungenDatenaustauschClick() {
  TabZeigen("SeiteOptionenDatenaustausch", ui.LabelEinstellungenDatenaustausch);
}
void Einstellungsseite::LabelEinstellungenErsetzeClick() { TabZeigen("SeiteErsetze", ui.LabelEinstellungenErsetze); }
void Einstellungsseite::LabelEinstellungenUpdateClick() { TabZeigen("SeiteUpdate", ui.LabelEinstellungenUpdate); }

void Einstellungsseite::RegisterOptionenChange() {
  // Printing from the outline prints the outline, from the search page the shown note; both with
  // notes, sources and annotations.
  const QWidget* links = fenster_ ? fenster_->ui.RegisterSuche->currentWidget() : nullptr;
  QRadioButton* vorwahl = !links                                     ? nullptr
                          : links == fenster_->ui.SeiteGliederung    ? ui.OptionGliederungDrucken
                          : links == fenster_->ui.SeiteVolltextsuche ? ui.OptionEineSeiteDrucken
                                                                     : nullptr;
  if (vorwahl) {
    vorwahl->setChecked(true);
    for (QCheckBox* c : {ui.OptionNotizenDrucken, ui.OptionLiteraturDrucken, ui.OptionAnmerkungenDrucken})
      c->setChecked(true);
  }
  for (QPushButton* l :
       {ui.LabelEinstellungenAnzeige, ui.LabelEinstellungenDrucken, ui.LabelEinstellungenDatenaustausch,
        ui.LabelEinstellungenErsetze, ui.LabelEinstellungenUpdate}) {
    QFont s = l->font();
    s.setBold(false);
    s.setUnderline(false);
    l->setFont(s);
  }
}

void Einstellungsseite::ImageOptionDarkModeClick() {
  OptionDarkMode = !OptionDarkMode;
  if (fenster_) fenster_->FarbSchemaClick();
}

void Einstellungsseite::ImageOptionMenueClick() {
  OptionMenue = !OptionMenue;
  if (!fenster_) return;
  fenster_->MenueAnwenden();
  fenster_->LayoutAnpassen();
}

void Einstellungsseite::ImageOptionMarkDownClick() {
  OptionMarkdown = !OptionMarkdown;
  if (fenster_) fenster_->OptionsbildSetzen(ui.ImageOptionMarkDown, OptionMarkdown);
}

}  // namespace zt
