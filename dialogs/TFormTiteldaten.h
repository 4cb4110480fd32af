// The source dialog: one literature source created or edited field by field. Its rules live in
// store/Titeldaten.h; this class reads and writes its controls, turns keys and clicks into those
// rules and shows the suggestion panel. The main window opens it modally (app/Quelldialog.cpp) and
// hears by signals what was saved (app/Dialoge.cpp connects them).
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/Fensterfarben.h"
#include "store/Titeldaten.h"
#include "ui_TFormTiteldaten.h"

class QKeyEvent;
class QLineEdit;

namespace zt {

// Non-empty (the source's Id) while the dialog holds an existing source; empty for a new one.
extern std::string TiteldatenMarke;
// The Id of the source the dialog was last filled from: "kopieren" copies it.
extern std::string TiteldatenQuelle;

class TFormTiteldaten : public QDialog {
  Q_OBJECT
 public:
  explicit TFormTiteldaten(QWidget* eltern = nullptr);
  Ui::TFormTiteldaten ui;

  // Fills the dialog from the source with this Id; false (and the user is told) when no source
  // has it.
  bool TiteldatenFuellen(const std::string& id);
  // Caption, mark and fields for a new source; the type radios keep their state.
  void NeueQuelleVorbereiten();
  // The window the dialog is centred on when it is shown (none: it stays where it is).
  void ZentrierenAuf(QWidget* fenster);

  TitelFelder FelderLesen() const;
  void FelderSetzen(const TitelFelder& f);
  Publikationstyp Typ() const;
  void TypSetzen(Publikationstyp typ);
  QLineEdit* Eingabe(titel::Feld feld) const;

  // Collects the suggestions and shows or hides the panel.
  bool VorschlagslisteFuellen(Vorschlagsart art, const std::string& getippt);
  bool OrtZuVerlagSetzen(const std::string& verlag);
  // Takes the selected suggestion into the field of its kind; `perEnter` when Enter took it.
  void VorschlagUebernehmen(Vorschlagsart art, bool perEnter);

  // The dialog's own key handling, before the focused control: true when the key was handled.
  bool FormKeyDown(int taste);
  // Key press and release in one of the fields, handed to the field's handler below: true when
  // the press was consumed.
  bool FeldKeyPress(titel::Feld feld, const QKeyEvent& e);
  void FeldKeyUp(titel::Feld feld, int taste);

  // The fields' key handlers: typed characters let the type follow, Enter takes a suggestion;
  // a released key asks for suggestions.
  bool EingabeAutorKeyPress(const QKeyEvent& e);
  bool EingabeHerausgeberKeyPress(const QKeyEvent& e);
  bool EingabeZeitschriftKeyPress(const QKeyEvent& e);
  bool EingabeVerlagKeyPress(const QKeyEvent& e);
  bool EingabeOrtKeyPress(const QKeyEvent& e);
  bool EingabeDatumKeyPress(const QKeyEvent& e);
  bool EingabeSeitenKeyPress(const QKeyEvent& e);
  void EingabeAutorKeyUp(int taste);
  void EingabeHerausgeberKeyUp(int taste);
  void EingabeZeitschriftKeyUp(int taste);
  void EingabeVerlagKeyUp(int taste);
  void EingabeOrtKeyUp(int taste);

 public slots:
  void FormCreate(const Fensterfarben& farben);
  void FormShow();
  void ButtonSpeichernClick();
  void Button2Click();
  void Button3Click();
  void ButtonScholarClick();
  void JahreszahlClick();
  void Label3Click();
  void Label4Click();
  void Label7Click();
  void Label8Click();
  void ListeVorschlagNamenClick();
  void EingabeAutorEnter();
  void EingabeTitelEnter();
  void EingabeOrtEnter();
  void Panel22Click();

 signals:
  // A new source was saved: the main editor must no longer hold the shown record's text.
  void neueQuelleGespeichert();
  // The dialog closed after "Speichern"; `zeile` is the saved source's row in Literatur (the
  // current source's when nothing was saved).
  void gespeichert(int zeile);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void RadioUmschalten(QRadioButton* radio);
  void JahreszahlZusammenklappen();
  bool ZeichenOderEnter(titel::Feld feld, const QKeyEvent& e);
  void Losgelassen(titel::Feld feld, int taste);
  void VorschlaegeAnfragen(titel::Feld feld);
  void PanelPlatzieren(Vorschlagsart art);
  std::optional<titel::Feld> FeldVon(QObject* o) const;
  void TasteGedrueckt(titel::Feld feld, const QKeyEvent& e);
  bool Getippt(titel::Feld feld, int taste) const;
  // A stored type the radios cannot show, kept while no radio changes.
  std::optional<std::string> fremderTyp_;
  bool fuellt_ = false;
  QPointer<QWidget> zentrum_;
  // The keys held down in a field, with the field's text before each: a released key typed into
  // its field when its press was a character key or changed the text there. A Tab is pressed in
  // one field and released in the next, and changes neither.
  struct Tastendruck {
    titel::Feld feld;
    int taste;
    bool zeichen;
    QString vorher;
  };
  std::vector<Tastendruck> gedrueckt_;
};

extern TFormTiteldaten* FormTiteldaten;

// Shows the dialog modally; tests put a script in its place that works the dialog and closes it.
extern std::function<void(TFormTiteldaten&)> TiteldatenZeigen;

// Back to the state before start-up (for tests).
void TiteldatenZuruecksetzen();

}  // namespace zt
