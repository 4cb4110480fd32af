/*
 * Implements the source dialog's controls and event handling. TitelFelder arrays move through
 * FelderLesen and FelderSetzen, which share GeladeneBytes and GezeigteTexte so that untouched
 * fields keep their original bytes. Key presses in the fields are recorded in gedrueckt_ by
 * eventFilter and handed to ZeichenOderEnter, which applies typing rules and takes suggestions on
 * Enter. Releases reach Losgelassen, which asks for suggestions and applies release-time rules;
 * afterwards the record is dropped. fuellt_ marks fills done by the code, so the radios' toggled
 * signal keeps fremderTyp_ during them. TiteldatenZuruecksetzen restores the globals and the modal
 * default.
 */
#include "dialogs/TFormTiteldaten.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>
#include <array>

#include "exchange/QuelleEinfuegen.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Meldungen.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

// Set by the constructor to the last dialog created.
TFormTiteldaten* FormTiteldaten = nullptr;
std::string TiteldatenMarke;
std::string TiteldatenQuelle;

namespace {

// Default for TiteldatenZeigen: exec runs the modal loop until accept or reject.
void ModalZeigen(TFormTiteldaten& d) { d.exec(); }

// The texts the fields were last given and the bytes they came from: a field the user leaves
// alone is saved as its original bytes, also when they are no valid UTF-8.
std::array<std::string, titel::Felder> GeladeneBytes;
// Both arrays are indexed by titel::Feld. FelderSetzen writes them, and FelderLesen compares
// against them.
std::array<QString, titel::Felder> GezeigteTexte;

// Geometry of the suggestion panel and of the year button.
constexpr int kPanelBreite = 304;
// Height of the panel's caption strip; also the side of the square Panel22 at its right end.
constexpr int kKopfHoehe = 22;
// Width of the year button while it offers the current year.
constexpr int kJahreszahlBreite = 100;
// Upper bound for the caret position that amEnde sets.
constexpr int kCaretAmEnde = 1000;

struct Panelplatz {
  int links, oben, hoehe;
};

}  // namespace

std::function<void(TFormTiteldaten&)> TiteldatenZeigen = ModalZeigen;

void TiteldatenZuruecksetzen() {
  TiteldatenMarke.clear();
  TiteldatenQuelle.clear();
  GeladeneBytes = {};
  GezeigteTexte = {};
  // Also undoes any script put in place of the modal showing.
  TiteldatenZeigen = ModalZeigen;
}

namespace {
// The reset routine is handed to a Zuruecksetzer at static initialisation.
const Zuruecksetzer kZuruecksetzen(&TiteldatenZuruecksetzen);
}  // namespace

TFormTiteldaten::TFormTiteldaten(QWidget* eltern) : QDialog(eltern) {
  ui.setupUi(this);
  FormTiteldaten = this;
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The loop relies on titel::Feld running from 0 to Felder - 1, the values Eingabe maps to line
  // edits.
  for (int i = 0; i < titel::Felder; ++i) Eingabe(static_cast<titel::Feld>(i))->installEventFilter(this);
  // These controls are filtered for Escape, the arrow keys, Enter in the list, and label clicks.
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui.ListeVorschlagNamen, ui.RadioBuch, ui.RadioArtikel, ui.RadioKapitel, ui.RadioSammelband, ui.ButtonScholar,
           ui.Button3, ui.Button2, ui.ButtonSpeichern, ui.Label3, ui.Label4, ui.Label7, ui.Label8, ui.Panel22})
    w->installEventFilter(this);
  connect(ui.ButtonSpeichern, &QPushButton::clicked, this, &TFormTiteldaten::ButtonSpeichernClick);
  connect(ui.Button2, &QPushButton::clicked, this, &TFormTiteldaten::Button2Click);
  connect(ui.Button3, &QPushButton::clicked, this, &TFormTiteldaten::Button3Click);
  connect(ui.ButtonScholar, &QPushButton::clicked, this, &TFormTiteldaten::ButtonScholarClick);
  connect(ui.Jahreszahl, &QPushButton::clicked, this, &TFormTiteldaten::JahreszahlClick);
  connect(ui.ListeVorschlagNamen, &QListWidget::itemClicked, this, &TFormTiteldaten::ListeVorschlagNamenClick);
  // A radio changed by the user or by a typing rule: the stored type gives way to the radios.
  for (QRadioButton* r : {ui.RadioBuch, ui.RadioArtikel, ui.RadioKapitel, ui.RadioSammelband})
    connect(r, &QRadioButton::toggled, this, [this] {
      // fuellt_ is true while TiteldatenFuellen or ButtonSpeichernClick set the radios. Only a
      // toggle by the user or a typing rule drops the stored type that the radios cannot show.
      if (!fuellt_) fremderTyp_.reset();
    });
  // Keeps the order in which VorschlaegeSammeln delivers the entries.
  ui.ListeVorschlagNamen->setSortingEnabled(false);
  // Hidden until VorschlagslisteFuellen finds something to show.
  ui.PanelAutoComplete->hide();
}

void TFormTiteldaten::FormCreate(const Fensterfarben& farben) {
  // The main window's colours, as they are at start.
  QPalette p = palette();
  // An invalid colour means the window has no outline list, so the default background stays.
  if (farben.gliederungsgrund.isValid()) p.setColor(QPalette::Window, farben.gliederungsgrund);
  const QColor& schrift = farben.schrift;
  p.setColor(QPalette::WindowText, schrift);
  setPalette(p);
  QPalette l = ui.Labelsyntax->palette();
  l.setColor(QPalette::WindowText, schrift);
  ui.Labelsyntax->setPalette(l);
  // Clears any style sheet, which would otherwise take precedence over the palette colour.
  ui.Labelsyntax->setStyleSheet(QString());
  QPalette panel = ui.PanelAutoComplete->palette();
  // The panel and its caption share the list's selection colour.
  panel.setColor(QPalette::Window, farben.listenmarkierung);
  ui.PanelAutoComplete->setPalette(panel);
  ui.CaptionAutoComplete->setPalette(panel);
}

QLineEdit* TFormTiteldaten::Eingabe(titel::Feld feld) const {
  switch (feld) {
    case titel::Autor:
      return ui.EingabeAutor;
    case titel::Titel:
      return ui.EingabeTitel;
    case titel::Untertitel:
      return ui.EingabeUntertitel;
    case titel::Jahr:
      return ui.EingabeJahr;
    case titel::Datum:
      return ui.EingabeDatum;
    case titel::Zeitschrift:
      return ui.EingabeZeitschrift;
    case titel::Band:
      return ui.EingabeBand;
    case titel::Nummer:
      return ui.EingabeNummer;
    case titel::Seiten:
      return ui.EingabeSeiten;
    case titel::Herausgeber:
      return ui.EingabeHerausgeber;
    case titel::Sammelband:
      return ui.EingabeSammelband;
    case titel::Verlag:
      return ui.EingabeVerlag;
    case titel::Ort:
      return ui.EingabeOrt;
    case titel::Auflage:
      return ui.EingabeAuflage;
    case titel::ISBN:
      return ui.EingabeISBN;
  }
  // Reached only for a value outside the enumeration.
  return nullptr;
}

// Linear search over all fields. Gives nullopt for the list, radios, buttons and labels.
std::optional<titel::Feld> TFormTiteldaten::FeldVon(QObject* o) const {
  for (int i = 0; i < titel::Felder; ++i)
    if (o == Eingabe(static_cast<titel::Feld>(i))) return static_cast<titel::Feld>(i);
  return std::nullopt;
}

TitelFelder TFormTiteldaten::FelderLesen() const {
  TitelFelder f;
  for (int i = 0; i < titel::Felder; ++i) {
    const QString text = Eingabe(static_cast<titel::Feld>(i))->text();
    // An unchanged field returns the bytes it was loaded from. For example, bytes that are not
    // valid UTF-8 and show as replacement characters come back unchanged unless the user edits the
    // field; then S(text) is used.
    f[i] = text == GezeigteTexte[i] ? GeladeneBytes[i] : S(text);
  }
  return f;
}

void TFormTiteldaten::FelderSetzen(const TitelFelder& f) {
  for (int i = 0; i < titel::Felder; ++i) {
    GeladeneBytes[i] = f[i];
    GezeigteTexte[i] = Q(f[i]);
    Eingabe(static_cast<titel::Feld>(i))->setText(GezeigteTexte[i]);
  }
}

// Keiner when no radio is checked, which RadioUmschalten makes possible.
Publikationstyp TFormTiteldaten::Typ() const {
  if (ui.RadioBuch->isChecked()) return Publikationstyp::Buch;
  if (ui.RadioArtikel->isChecked()) return Publikationstyp::Artikel;
  if (ui.RadioKapitel->isChecked()) return Publikationstyp::Kapitel;
  if (ui.RadioSammelband->isChecked()) return Publikationstyp::Sammelband;
  return Publikationstyp::Keiner;
}

void TFormTiteldaten::TypSetzen(Publikationstyp typ) {
  // Returning early leaves the radios untouched, so no toggle resets fremderTyp_.
  if (typ == Typ()) return;
  switch (typ) {
    case Publikationstyp::Buch:
      ui.RadioBuch->setChecked(true);
      break;
    case Publikationstyp::Artikel:
      ui.RadioArtikel->setChecked(true);
      break;
    case Publikationstyp::Kapitel:
      ui.RadioKapitel->setChecked(true);
      break;
    case Publikationstyp::Sammelband:
      ui.RadioSammelband->setChecked(true);
      break;
    case Publikationstyp::Keiner:
      // Keiner unchecks whichever radio is checked, through the auto-exclusive workaround.
      for (QRadioButton* r : {ui.RadioBuch, ui.RadioArtikel, ui.RadioKapitel, ui.RadioSammelband})
        if (r->isChecked()) RadioUmschalten(r);
      break;
  }
}

// Inverts one radio; a selected radio may be deselected, which leaves no type selected.
void TFormTiteldaten::RadioUmschalten(QRadioButton* radio) {
  if (!radio->isChecked()) {
    radio->setChecked(true);
    return;
  }
  // An auto-exclusive radio cannot be unchecked by setChecked(false). Exclusivity is switched off
  // for that one call and restored afterwards.
  radio->setAutoExclusive(false);
  radio->setChecked(false);
  radio->setAutoExclusive(true);
}

// The labels are second click targets. Clicking the label of the checked type unchecks it.
void TFormTiteldaten::Label3Click() { RadioUmschalten(ui.RadioBuch); }
void TFormTiteldaten::Label4Click() { RadioUmschalten(ui.RadioArtikel); }
void TFormTiteldaten::Label7Click() { RadioUmschalten(ui.RadioKapitel); }
void TFormTiteldaten::Label8Click() { RadioUmschalten(ui.RadioSammelband); }

bool TFormTiteldaten::TiteldatenFuellen(const std::string& id) {
  // NurZiffern lets an Id such as "#12" be found; a row below 1 means no source has it.
  const int zeile = LiteraturIndexZuId(NurZiffern(id));
  if (zeile < 1) {
    Meldung(kQuelleFehlt);
    return false;
  }
  fuellt_ = true;
  const std::string& typ = Literatur.zelle(zeile, lit::Typ);
  // Checking Buch first gives TypSetzen a known start. Keiner then unchecks Buch, and any other
  // type moves the check.
  ui.RadioBuch->setChecked(true);
  TypSetzen(TypBeimFuellen(typ));
  FelderSetzen(FelderAusZeile(zeile));
  fuellt_ = false;
  // Set after fuellt_ is false, from the stored type alone.
  fremderTyp_ = FremderTyp(typ) ? std::optional<std::string>(typ) : std::nullopt;
  // A non-empty TiteldatenMarke marks the dialog as holding an existing source.
  TiteldatenMarke = Literatur.zelle(zeile, lit::Id);
  TiteldatenQuelle = TiteldatenMarke;
  setWindowTitle(Q("Titeldaten #" + TiteldatenMarke));
  return true;
}

void TFormTiteldaten::NeueQuelleVorbereiten() {
  setWindowTitle("Titeldaten");
  TiteldatenMarke.clear();
  // "kopieren" in a new source copies the source the main window shows.
  TiteldatenQuelle = Modus == Tabellenart::Literatur ? AktLiteraturId : std::string();
  fremderTyp_.reset();
  // Empty fields also clear GeladeneBytes and GezeigteTexte.
  FelderSetzen(TitelFelder{});
}

// QPointer becomes null when that window is destroyed; FormShow then leaves the position alone.
void TFormTiteldaten::ZentrierenAuf(QWidget* fenster) { zentrum_ = fenster; }

void TFormTiteldaten::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFormTiteldaten::FormShow() {
  // Drops key records from an earlier showing whose release never arrived.
  gedrueckt_.clear();
  // Centred on the main window; the division truncates toward zero.
  if (const QWidget* f = zentrum_) move(f->x() + (f->width() - width()) / 2, f->y() + (f->height() - height()) / 2);
  // An empty year lets the button offer the current year. Otherwise the button shrinks to a flat
  // 1-pixel strip.
  if (ui.EingabeJahr->text().isEmpty()) {
    ui.Jahreszahl->setText(Q(std::to_string(plattform().jetzt().jahr) + " ->"));
    ui.Jahreszahl->resize(kJahreszahlBreite, ui.Jahreszahl->height());
    ui.Jahreszahl->setFlat(false);
  } else {
    JahreszahlZusammenklappen();
  }
  ui.EingabeAutor->setFocus();
}

void TFormTiteldaten::JahreszahlZusammenklappen() {
  ui.Jahreszahl->resize(1, ui.Jahreszahl->height());
  ui.Jahreszahl->setFlat(true);
  ui.Jahreszahl->setText(QString());
}

// One click writes the year and collapses the button.
void TFormTiteldaten::JahreszahlClick() {
  ui.EingabeJahr->setText(Q(std::to_string(plattform().jetzt().jahr)));
  JahreszahlZusammenklappen();
}

void TFormTiteldaten::ButtonSpeichernClick() {
  NachrichtenVerarbeiten();
  int zeile = 0;
  // When this check fails, nothing is saved and zeile stays 0, but the dialog still closes and
  // reports AktLiteratur.
  if (SitzungssperrePruefen()) {
    Titeldatensatz d{FelderLesen(), Typ(), fremderTyp_, TiteldatenMarke};
    // An empty Id means the dialog held a new source.
    const bool neu = d.id.empty();
    zeile = TiteldatenSpeichern(d);
    fuellt_ = true;
    // Fields and type are shown again from d after saving, under fuellt_ so fremderTyp_ is kept.
    FelderSetzen(d.felder);
    TypSetzen(d.typ);
    fuellt_ = false;
    if (zeile > 0) {
      // The main editor holds the shown record's text: it must never reach the saved source.
      // A new source becomes the current one only with the editor of a shown source emptied.
      if (neu) emit neueQuelleGespeichert();
      if (neu) AktLiteratur = zeile;
      EditorGeaendert = false;
    }
  }
  // Computed before accept so the signal carries the saved row, or the current one when nothing
  // was saved.
  const int gesucht = zeile > 0 ? zeile : AktLiteratur;
  accept();
  NachrichtenVerarbeiten();
  emit gespeichert(gesucht);
}

void TFormTiteldaten::Button2Click() { reject(); }

void TFormTiteldaten::Button3Click() {
  // An empty TiteldatenQuelle or an unknown Id does nothing.
  const int zeile = TiteldatenQuelle.empty() ? 0 : LiteraturIndexZuId(TiteldatenQuelle);
  if (zeile < 1) return;
  // Clearing the mark makes a later save create a new source from the copy.
  TiteldatenMarke.clear();
  FelderSetzen(KopieAusZeile(zeile));
}

void TFormTiteldaten::ButtonScholarClick() {
  TitelFelder f = FelderLesen();
  // f starts from the current fields; the paste overwrites what the clipboard record supplies.
  const std::optional<Publikationstyp> typ = QuelleAusZwischenablageEinfuegen(f);
  // The pasted record's type, so that an article is not saved as the chapter shown before.
  if (typ) TypSetzen(*typ);
  const TitelFelder alt = FelderLesen();
  // Only fields that now differ are rewritten, so the others keep their loaded bytes.
  for (int i = 0; i < titel::Felder; ++i)
    if (f[i] != alt[i]) {
      GeladeneBytes[i] = f[i];
      GezeigteTexte[i] = Q(f[i]);
      Eingabe(static_cast<titel::Feld>(i))->setText(GezeigteTexte[i]);
    }
}

// --- keys ----------------------------------------------------------------------------------

bool TFormTiteldaten::FormKeyDown(int taste) {
  // Escape from any filtered control closes the dialog without saving.
  if (taste == Qt::Key_Escape) {
    reject();
    return true;
  }
  // Up or Down moves focus into the visible list unless it already has it.
  if ((taste == Qt::Key_Up || taste == Qt::Key_Down) && !ui.PanelAutoComplete->isHidden() &&
      !ui.ListeVorschlagNamen->hasFocus()) {
    ui.ListeVorschlagNamen->setFocus();
    return true;
  }
  return false;
}

namespace {

bool IstEnter(int taste) { return taste == Qt::Key_Return || taste == Qt::Key_Enter; }

// A key that types a character: a letter, digit, punctuation mark or the blank, and Backspace and
// Enter. Tab, Delete, Escape, the arrows, modifiers and every other control character do not,
// nor does a character typed with Ctrl, Alt or Meta alone (AltGr reports Ctrl and Alt together).
bool IstZeichentaste(const QKeyEvent& e) {
  const QString text = e.text();
  if (text.isEmpty()) return false;
  if (e.key() == Qt::Key_Backspace || IstEnter(e.key())) return true;
  // Example: Ctrl+A leaves m = Ctrl and is rejected; AltGr+Q gives Ctrl|Alt and passes.
  const Qt::KeyboardModifiers m = e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (m != Qt::NoModifier && m != (Qt::ControlModifier | Qt::AltModifier)) return false;
  // Rejects text with a control character, such as the "\t" of Tab.
  return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Only these five fields have a suggestion kind.
std::optional<Vorschlagsart> ArtVon(titel::Feld feld) {
  switch (feld) {
    case titel::Autor:
      return Vorschlagsart::Autoren;
    case titel::Herausgeber:
      return Vorschlagsart::Herausgeber;
    case titel::Zeitschrift:
      return Vorschlagsart::Zeitschriften;
    case titel::Verlag:
      return Vorschlagsart::Verlage;
    case titel::Ort:
      return Vorschlagsart::Ort;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Datum and Seiten have press handlers but no release handlers; the other fields have neither.
bool TFormTiteldaten::FeldKeyPress(titel::Feld feld, const QKeyEvent& e) {
  switch (feld) {
    case titel::Autor:
      return EingabeAutorKeyPress(e);
    case titel::Herausgeber:
      return EingabeHerausgeberKeyPress(e);
    case titel::Zeitschrift:
      return EingabeZeitschriftKeyPress(e);
    case titel::Verlag:
      return EingabeVerlagKeyPress(e);
    case titel::Ort:
      return EingabeOrtKeyPress(e);
    case titel::Datum:
      return EingabeDatumKeyPress(e);
    case titel::Seiten:
      return EingabeSeitenKeyPress(e);
    default:
      return false;
  }
}

void TFormTiteldaten::FeldKeyUp(titel::Feld feld, int taste) {
  switch (feld) {
    case titel::Autor:
      return EingabeAutorKeyUp(taste);
    case titel::Herausgeber:
      return EingabeHerausgeberKeyUp(taste);
    case titel::Zeitschrift:
      return EingabeZeitschriftKeyUp(taste);
    case titel::Verlag:
      return EingabeVerlagKeyUp(taste);
    case titel::Ort:
      return EingabeOrtKeyUp(taste);
    default:
      return;
  }
}

bool TFormTiteldaten::EingabeAutorKeyPress(const QKeyEvent& e) { return ZeichenOderEnter(titel::Autor, e); }
bool TFormTiteldaten::EingabeHerausgeberKeyPress(const QKeyEvent& e) { return ZeichenOderEnter(titel::Herausgeber, e); }
bool TFormTiteldaten::EingabeZeitschriftKeyPress(const QKeyEvent& e) { return ZeichenOderEnter(titel::Zeitschrift, e); }
bool TFormTiteldaten::EingabeVerlagKeyPress(const QKeyEvent& e) { return ZeichenOderEnter(titel::Verlag, e); }
bool TFormTiteldaten::EingabeOrtKeyPress(const QKeyEvent& e) { return ZeichenOderEnter(titel::Ort, e); }
bool TFormTiteldaten::EingabeDatumKeyPress(const QKeyEvent& e) { return ZeichenOderEnter(titel::Datum, e); }
bool TFormTiteldaten::EingabeSeitenKeyPress(const QKeyEvent& e) { return ZeichenOderEnter(titel::Seiten, e); }
void TFormTiteldaten::EingabeAutorKeyUp(int taste) { Losgelassen(titel::Autor, taste); }
void TFormTiteldaten::EingabeHerausgeberKeyUp(int taste) { Losgelassen(titel::Herausgeber, taste); }
void TFormTiteldaten::EingabeZeitschriftKeyUp(int taste) { Losgelassen(titel::Zeitschrift, taste); }
void TFormTiteldaten::EingabeVerlagKeyUp(int taste) { Losgelassen(titel::Verlag, taste); }
void TFormTiteldaten::EingabeOrtKeyUp(int taste) { Losgelassen(titel::Ort, taste); }

bool TFormTiteldaten::ZeichenOderEnter(titel::Feld feld, const QKeyEvent& e) {
  // The typing rule runs before the Enter check, so Enter can change the type too.
  if (IstZeichentaste(e)) TypSetzen(TypNachZeichen(feld, Typ()));
  if (!IstEnter(e.key())) return false;
  const std::optional<Vorschlagsart> art = ArtVon(feld);
  // Enter in Datum or Seiten is not consumed.
  if (!art) return false;
  if (!ui.PanelAutoComplete->isHidden()) {
    VorschlagUebernehmen(*art, true);
  } else if (feld == titel::Autor) {
    ui.EingabeTitel->setFocus();
  } else if (feld == titel::Herausgeber) {
    ui.EingabeSammelband->setFocus();
  }
  return true;
}

void TFormTiteldaten::Losgelassen(titel::Feld feld, int taste) {
  // Enter and the arrows do not refill the list, so it can be navigated and taken.
  const bool fragen = !IstEnter(taste) && taste != Qt::Key_Up && taste != Qt::Key_Down;
  const bool getippt = Getippt(feld, taste);
  // Herausgeber and Zeitschrift apply their rule before the suggestion request; Verlag applies its
  // rule after it.
  if (getippt && (feld == titel::Herausgeber || feld == titel::Zeitschrift))
    TypSetzen(TypNachLoslassen(feld, FelderLesen(), Typ()));
  if (fragen) VorschlaegeAnfragen(feld);
  if (getippt && feld == titel::Verlag) TypSetzen(TypNachLoslassen(feld, FelderLesen(), Typ()));
}

void TFormTiteldaten::TasteGedrueckt(titel::Feld feld, const QKeyEvent& e) {
  // Auto-repeat is not recorded, so vorher stays the text before the first press.
  if (e.isAutoRepeat()) return;
  // Keeps one record per key; a new press replaces the old one.
  std::erase_if(gedrueckt_, [&e](const Tastendruck& d) { return d.taste == e.key(); });
  gedrueckt_.push_back({feld, e.key(), IstZeichentaste(e), Eingabe(feld)->text()});
}

bool TFormTiteldaten::Getippt(titel::Feld feld, int taste) const {
  for (const Tastendruck& d : gedrueckt_)
    if (d.taste == taste) return d.feld == feld && (d.zeichen || Eingabe(feld)->text() != d.vorher);
  return false;
}

void TFormTiteldaten::VorschlaegeAnfragen(titel::Feld feld) {
  const std::optional<Vorschlagsart> art = ArtVon(feld);
  if (!art) return;
  // Nothing happens when Vorschlagstext gives no text to search for.
  if (std::optional<std::string> getippt = Vorschlagstext(*art, S(Eingabe(feld)->text())))
    VorschlagslisteFuellen(*art, *getippt);
}

// --- suggestions ---------------------------------------------------------------------------

void TFormTiteldaten::PanelPlatzieren(Vorschlagsart art) {
  auto unter = [](QWidget* w) { return w->y() + w->height(); };
  Panelplatz p{};
  switch (art) {
    case Vorschlagsart::Autoren:
      p = {ui.EingabeAutor->x() + 25, 100, 250};
      break;
    case Vorschlagsart::Herausgeber:
      p = {ui.EingabeHerausgeber->x() + 25, unter(ui.EingabeHerausgeber), 200};
      break;
    case Vorschlagsart::Zeitschriften:
      p = {ui.EingabeZeitschrift->x() + 180, 300, 200};
      break;
    case Vorschlagsart::Verlage:
      p = {ui.EingabeOrt->x() - 20, 200, 150};
      break;
    case Vorschlagsart::Ort:
      p = {ui.EingabeVerlag->x(), unter(ui.EingabeOrt), 150};
      break;
  }
  // Keeps the 304-pixel panel inside the dialog. A width of 500 allows left at most 196; a dialog
  // narrower than 304 gives 0.
  p.links = std::clamp(p.links, 0, std::max(0, width() - kPanelBreite));
  ui.PanelAutoComplete->setGeometry(p.links, p.oben, kPanelBreite, p.hoehe);
  ui.CaptionAutoComplete->setGeometry(0, 0, kPanelBreite, kKopfHoehe);
  ui.Panel22->setGeometry(kPanelBreite - kKopfHoehe, 0, kKopfHoehe, kKopfHoehe);
  // The list fills the panel below the caption strip: p.hoehe - 22 pixels high.
  ui.ListeVorschlagNamen->setGeometry(0, kKopfHoehe, kPanelBreite, p.hoehe - kKopfHoehe);
}

bool TFormTiteldaten::VorschlagslisteFuellen(Vorschlagsart art, const std::string& getippt) {
  QListWidget* liste = ui.ListeVorschlagNamen;
  liste->clear();
  // The panel is placed before it is filled, whether it ends up shown or hidden.
  PanelPlatzieren(art);
  const Vorschlagsliste v = VorschlaegeSammeln(art, getippt);
  for (const std::string& e : v.eintraege) liste->addItem(Q(e));
  ui.CaptionAutoComplete->setText(Q(VorschlagsartText(art)));
  if (v.zeigen()) {
    // The first row becomes current so Enter can take it at once.
    liste->setCurrentRow(0);
    ui.PanelAutoComplete->raise();
    ui.PanelAutoComplete->show();
  } else {
    ui.PanelAutoComplete->hide();
  }
  return true;
}

bool TFormTiteldaten::OrtZuVerlagSetzen(const std::string& verlag) {
  if (std::optional<std::string> ort = OrtZuVerlag(verlag)) ui.EingabeOrt->setText(Q(*ort));
  return true;
}

void TFormTiteldaten::VorschlagUebernehmen(Vorschlagsart art, bool perEnter) {
  QListWidgetItem* gewaehlt = ui.ListeVorschlagNamen->currentItem();
  // Needs an item that is both current and selected; otherwise the panel stays as it is.
  if (!gewaehlt || !gewaehlt->isSelected()) return;
  const std::string wahl = S(gewaehlt->text());
  auto amEnde = [](QLineEdit* e) {
    e->setFocus();
    e->setCursorPosition(std::min(kCaretAmEnde, static_cast<int>(e->text().size())));
  };
  ui.PanelAutoComplete->hide();
  switch (art) {
    case Vorschlagsart::Autoren:
    case Vorschlagsart::Herausgeber: {
      QLineEdit* e = art == Vorschlagsart::Autoren ? ui.EingabeAutor : ui.EingabeHerausgeber;
      e->setText(Q(NamenslisteMitWahl(S(e->text()), wahl)));
      amEnde(e);
      e->deselect();
      break;
    }
    case Vorschlagsart::Zeitschriften:
      ui.EingabeZeitschrift->setText(Q(wahl));
      // Taken by Enter, focus moves on to Herausgeber; taken by a click, the caret goes to the end
      // of the journal field.
      if (perEnter)
        ui.EingabeHerausgeber->setFocus();
      else
        amEnde(ui.EingabeZeitschrift);
      break;
    case Vorschlagsart::Verlage:
      ui.EingabeVerlag->setText(Q(wahl));
      // A publisher also fills in its place when OrtZuVerlag knows one.
      OrtZuVerlagSetzen(wahl);
      break;
    case Vorschlagsart::Ort:
      ui.EingabeOrt->setText(Q(wahl));
      break;
  }
}

void TFormTiteldaten::ListeVorschlagNamenClick() {
  // The kind is read back from the caption that VorschlagslisteFuellen set, so the caption text
  // must keep mapping back to its kind.
  if (std::optional<Vorschlagsart> art = VorschlagsartAusText(S(ui.CaptionAutoComplete->text())))
    VorschlagUebernehmen(*art, false);
}

void TFormTiteldaten::EingabeAutorEnter() { ui.PanelAutoComplete->hide(); }
void TFormTiteldaten::EingabeTitelEnter() { ui.PanelAutoComplete->hide(); }
void TFormTiteldaten::Panel22Click() { ui.PanelAutoComplete->hide(); }

void TFormTiteldaten::EingabeOrtEnter() {
  if (std::optional<std::string> ort = OrtZuGetipptemVerlag(S(ui.EingabeVerlag->text()), S(ui.EingabeOrt->text())))
    ui.EingabeOrt->setText(Q(*ort));
}

bool TFormTiteldaten::eventFilter(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      // The dialog's own keys are handled first, for every filtered control.
      if (FormKeyDown(k->key())) return true;
      if (std::optional<titel::Feld> feld = FeldVon(o)) {
        // Recorded before the handler runs, so Getippt can compare the text on release.
        TasteGedrueckt(*feld, *k);
        return FeldKeyPress(*feld, *k);
      }
      // Enter in the list takes nothing and must not reach the dialog either.
      if (o == ui.ListeVorschlagNamen && IstEnter(k->key())) return true;
      return false;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(e);
      // Auto-repeat releases are ignored, matching TasteGedrueckt.
      if (k->isAutoRepeat()) return false;
      if (std::optional<titel::Feld> feld = FeldVon(o)) FeldKeyUp(*feld, k->key());
      // Dropped after FeldKeyUp so Losgelassen still sees the record. This happens for any
      // filtered object.
      std::erase_if(gedrueckt_, [k](const Tastendruck& d) { return d.taste == k->key(); });
      return false;
    }
    case QEvent::FocusIn: {
      std::optional<titel::Feld> feld = FeldVon(o);
      if (!feld) return false;
      // Focus into most fields hides the panel, and Ort may fill in a place. Band, Nummer, Seiten,
      // Auflage and ISBN leave everything as it is.
      switch (*feld) {
        case titel::Autor:
          EingabeAutorEnter();
          break;
        case titel::Titel:
        case titel::Untertitel:
        case titel::Jahr:
        case titel::Datum:
        case titel::Zeitschrift:
        case titel::Herausgeber:
        case titel::Sammelband:
        case titel::Verlag:
          EingabeTitelEnter();
          break;
        case titel::Ort:
          EingabeOrtEnter();
          break;
        default:
          break;
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      auto* w = qobject_cast<QWidget*>(o);
      // A release counts as a click only inside the widget's own rectangle.
      if (m->button() != Qt::LeftButton || !w || !w->rect().contains(m->position().toPoint())) return false;
      if (o == ui.Label3)
        Label3Click();
      else if (o == ui.Label4)
        Label4Click();
      else if (o == ui.Label7)
        Label7Click();
      else if (o == ui.Label8)
        Label8Click();
      else if (o == ui.Panel22)
        Panel22Click();
      else
        return false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zt
