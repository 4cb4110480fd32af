#include "app/TFenster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QTabBar>
#include <algorithm>

#include "app/Aktualisierung.h"
#include "app/Auffrischen.h"
#include "app/Befehle.h"
#include "app/Bildsatz.h"
#include "app/Datenaustausch.h"
#include "app/Einpassen.h"
#include "app/Farbschema.h"
#include "app/Gliederung.h"
#include "app/Liste.h"
#include "app/ListeAnzeige.h"
#include "app/Oeffnen.h"
#include "app/Quelldialog.h"
#include "app/SchlagwortSeite.h"
#include "app/Seitenwechsel.h"
#include "app/Suche.h"
#include "app/Zitate.h"
#include "citations/Stil.h"
#include "exchange/Export.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Datenbanken.h"
#include "store/Datenbankschutz.h"
#include "store/Datensatz.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Nummern.h"
#include "store/Pfade.h"
#include "store/Schlagwoerter.h"
#include "store/Sitzungssperre.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Vorlauf.h"
#include "store/Wiederholen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

TFenster* Fenster = nullptr;

const char* const kTrotzdemBeenden =
    "Die Daten konnten nicht gespeichert werden.\n\r"
    "Wenn Sie \"Ja\" klicken, wird das Programm trotzdem beendet, ohne weiter zu speichern: was Sie bis "
    "zuletzt in eine Notiz oder Quelle übernommen haben, bleibt in den Sicherungsdateien und wird beim "
    "nächsten Start wiederhergestellt.\n\rBei \"Nein\" bleibt das Programm offen.\n\rTrotzdem beenden?";

std::string TrotzdemBeendenFrage() {
  if (JournaleFehlend.empty()) return kTrotzdemBeenden;
  std::string liste;
  for (const FehlendesJournal& f : JournaleFehlend)
    liste += std::string(f.ordner == JournalordnerLiteratur ? "Quelle" : "Notiz") + " \"" + f.titel + "\"\n\r";
  return "Die Daten konnten nicht gespeichert werden.\n\r"
         "Diese Änderungen stehen in keiner Datei, auch in keiner Sicherungsdatei, und gehen verloren, wenn Sie "
         "\"Ja\" klicken:\n\r" +
         liste + "Bei \"Nein\" bleibt das Programm offen, und die Änderungen bleiben erhalten.\n\rTrotzdem beenden?";
}

std::string NeueNummernMeldung() {
  std::string text = "Diese Datensätze hatten keine eigene Nummer und haben eine neue bekommen:\n\r";
  for (const NeueNummer& n : NeuNummeriert)
    text += std::string(n.quelle ? "Quelle" : "Notiz") + " \"" + n.titel + "\": Nummer " + n.id + "\n\r";
  return text;
}

std::string JournaleAusMeldung() {
  const std::string t = Pfadtrenner(OS);
  std::string ordner = "tmp";
  if (EchterOrdner(Programmpfad + "tmp"))
    ordner += t + (JournalordnerGueltig(JournalordnerNotizen) ? "literatur" : "ideen");
  return "Der Ordner " + ordner +
         " im Datenordner ist kein Ordner (vielleicht ein Verweis oder eine Datei). Bis er ein Ordner ist, "
         "schreibt Zettora keine Sicherungsdateien: nach einem Absturz ist verloren, was seit dem letzten "
         "Speichern geändert wurde.";
}

const char* const kVersionMeldung =
    "Diese Datenbank ist mit einer neueren Version von Zettora erstellt worden und enthält Informationen, "
    "die mit dieser (älteren) Version verloren gehen würden. Bitte aktualisieren Sie die Installation";

void DateibefundMelden(const Dateibefund& befund, const char* beschaedigtMeldung) {
  if (befund.neuereVersion) {
    Meldung(kVersionMeldung);
    plattform().endeAnfordern();
  }
  if (befund.beschaedigt) {
    Meldung(beschaedigtMeldung);
    plattform().sofortBeenden(kEndeMitFehler);
  }
}

bool OptionMenue = true, OptionMarkdown = false, OptionAlphaSort = false, OptionListeDetails = true,
     OptionDarkMode = false;
bool NurMarkierte = false, SchlagwortlisteSichtbar = false;
int EditorSchriftgroesse = 12;
std::string EditorSchriftart = "Arial";
double Skalierung = 1;
std::string LetzterFokus = "SuchEingabe";
std::string Listenstichtag;
std::string AktGliederungsdatei = "ideen.tree";
std::string Versionsnummer = "2025.01";
Editor EditorInGebrauch = Editor::Memo;

void FensterZustandZuruecksetzen() {
  OptionMenue = true;
  OptionMarkdown = OptionAlphaSort = false;
  OptionListeDetails = true;
  OptionDarkMode = NurMarkierte = SchlagwortlisteSichtbar = false;
  EditorSchriftgroesse = 12;
  EditorSchriftart = "Arial";
  Skalierung = 1;
  LetzterFokus = "SuchEingabe";
  Listenstichtag.clear();
  AktGliederungsdatei = "ideen.tree";
  EditorInGebrauch = Editor::Memo;
}

namespace {
const Zuruecksetzer kZuruecksetzen(&FensterZustandZuruecksetzen);
}  // namespace

namespace {

constexpr int kProzentGanz = 100;
// How long after the placement the window manager has put the window where it stays.
constexpr int kLageMerkenMs = 1000;

// A database file that is missing comes from its template; one that is there but no file (a
// folder, a device) or a template that cannot be copied ends the start with a message naming it.
void DatenbankBereitstellen(const std::string& datei, const std::string& vorlage) {
  if (KeineDatei(datei)) throw Fehler("Die Datenbank " + datei + " ist keine lesbare Datei.");
  if (DateiExistiert(datei)) return;
  if (!DateiKopieren(vorlage, datei))
    throw Fehler("Die Datenbank " + datei + " fehlt, und die Vorlage " + vorlage +
                 " konnte nicht an ihre Stelle kopiert werden.");
}

// The count found no record: the message, and unless the file is an empty database of the
// program's own form, a copy of it is kept before it is first written over.
void BeschaedigtMelden(const std::string& datei, const std::string& meldung, std::string_view inhalt,
                       std::string_view endzeile) {
  Meldung(meldung);
  if (!LeereDatenbank(inhalt, endzeile)) DatenbankBeschaedigt(datei);
}

}  // namespace

int GeometrieProzent(int pixel, int bildschirm) {
  if (bildschirm <= 0) return 0;
  return static_cast<int>((static_cast<long long>(pixel) * 200 + bildschirm) / (2LL * bildschirm));
}

TFenster::TFenster(QWidget* eltern) : QMainWindow(eltern) {
  ui.setupUi(this);
  Fenster = this;
  BildsatzAnwenden(*this);
  Timer.setSingleShot(true);
  Timer.setInterval(500);
  NachFormCreate.setSingleShot(true);
  NachFormCreate.setInterval(1);
  connect(&NachFormCreate, &QTimer::timeout, this, &TFenster::NachFormCreateTimer);
  EditorAbfragen = [this] { return editor.EditorStandLesen(); };
  // literatur.bib follows every database write while the LaTeX/LyX appendix option is set.
  BibtexMitschreibenEinrichten([this] { return ui.OptionenSeite->AnhangFormat() == "bibtex"; });
  ListeUndSucheVerbinden(*this);
  ListeAnzeigeVerbinden(*this);
  SchlagwoerterUndErsetzenVerbinden(*this);
  EditorUndAuffrischenVerbinden(*this);
  QuelldialogVerbinden(*this);
  ZitateVerbinden(*this);
  SeitenVerbinden(*this);
  drucken.DruckenVerbinden();
  GliederungsseiteVerbinden(*this);
  ui.SeiteQuerverweis->Anbinden(*this);
  DatenaustauschVerbinden(*this);
  // The form starts in the light scheme's colours.
  SchemaFarbenSetzen(*this, FarbschemaFuer(false));
  ui.OptionenSeite->Verbinden(*this);
  EinpassenVerbinden(*this);
  AktualisierungVerbinden(*this);
  // Last: the menus, the icon row and the keys run what the command table says, whatever the
  // parts above connected.
  BefehleBinden(*this, Befehlstabelle());
}

TFenster::~TFenster() {
  // The filters on the controls are plain helper objects of the window (no meta-object of their
  // own); deleting them uninstalls them. Timers, actions, shortcuts and layouts stay with Qt.
  const QObjectList kinder = children();
  for (QObject* kind : kinder)
    if (!kind->isWidgetType() && kind->metaObject() == &QObject::staticMetaObject) delete kind;
  if (Fenster == this) Fenster = nullptr;
}

QSize TFenster::Bildschirm() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(1920, 1080);
}

void TFenster::OptionsbildSetzen(QLabel* bild, bool an) { bild->setPixmap(ui.OptionenSeite->SchalterbildFuer(an)); }

QWidget* Editorbereich::EditorWidget() const {
  return EditorInGebrauch == Editor::Markdown ? static_cast<QWidget*>(ui.Feldinhalt)
                                              : static_cast<QWidget*>(ui.AnmerkungenMemo);
}

void Editorbereich::EditorFokussieren() {
  QWidget* e = EditorWidget();
  if (!e || e->isHidden()) return;
  e->setFocus();
  if (EditorInGebrauch == Editor::Markdown) {
    QTextCursor c = ui.Feldinhalt->textCursor();
    c.setPosition(std::min(1, ui.Feldinhalt->document()->characterCount() - 1));
    ui.Feldinhalt->setTextCursor(c);
  }
}

void TFenster::MenueAnwenden() {
  if (OptionMenue) {
    menuBar()->show();
    ui.RegisterSuche->setContentsMargins(0, 0, 0, 46);
  } else {
    menuBar()->hide();
    ui.RegisterSuche->setContentsMargins(0, 0, 0, 32);
  }
  ui.OptionenSeite->SchalterZeigen(Einstellungsseite::Schalter::Menue, OptionMenue);
}

void TFenster::FormCreate(const std::string& programmordner) {
  try {
    Starten(programmordner);
  } catch (const std::exception& e) {
    // A half-loaded window must never write the databases later: report and end, saving nothing.
    plattform().fehlerMelden(e.what());
    plattform().endeAnfordern(kEndeMitFehler);
  }
}

void TFenster::Starten(const std::string& programmordner) {
  // The window stays hidden while it is set up: keyword list, scale, the start pages, and the
  // application's activation and end-of-logon hooks.
  hide();
  Schlagwoerter.clear();
  QScreen* schirm = QGuiApplication::primaryScreen();
  Skalierung = std::max(1.0, (schirm ? schirm->logicalDotsPerInch() : 96.0) / 100.0);
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      if (s == Qt::ApplicationActive)
        AppActivate();
      else if (s == Qt::ApplicationInactive)
        AppDeactivate();
    });
    connect(
        app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { ApplicationSessionEnded(); },
        Qt::DirectConnection);
  }
  // Operating system, counts, the program folder (which is also the data folder), computer id.
  OS = Betriebssystem();
  AnzahlLiteratur = AnzahlNotizen = 0;
  Listenstichtag.clear();
  // Pending events run here as they did when the start-up asked for the program's folder itself.
  NachrichtenVerarbeiten();
  Programmpfad = programmordner;
  Datenpfad = Programmpfad;
  RechnerId = RechnerIdErmitteln();
  // A second instance on this computer with this data folder: the user may stop this one.
  if (plattform().andereInstanzLaeuft(Datenpfad) &&
      FrageJa("Es sieht so aus, als würde die Anwendung schon laufen. Abbrechen?"))
    plattform().endeAnfordern();
  // An end asked for stops the start-up here: the loop is not entered, nothing is read or written.
  if (plattform().endeAngefordert()) return;
  NachrichtenVerarbeiten();
  // The journal folders must exist before anything can be edited; what interrupted journal
  // writes left there goes.
  JournalordnerAnlegen();
  JournalTempDateienEntfernen();
  if (!JournaleAn()) Meldung(JournaleAusMeldung());
  // Nothing is changed or unsorted yet; the settings page shows the version.
  NotizenGeaendert = LiteraturGeaendert = NotizenUnsortiert = LiteraturUnsortiert = false;
  ui.OptionenSeite->VersionZeigen(Versionsnummer);
  LetzterFokus = "SuchEingabe";
  NachrichtenVerarbeiten();
  // Settings, then the database files; a missing one starts from its template. First away with
  // what interrupted saves left beside them.
  LiteraturDatei = Datenpfad + "literatur.xml";
  IdeenDatei = Datenpfad + "ideen.xml";
  for (const std::string& datei : {EinstellungenDatei(), IdeenDatei, LiteraturDatei}) TempDateienEntfernen(datei);
  EinstellungenLadenWdh();
  DatenbankBereitstellen(IdeenDatei, Programmpfad + "i.xml");
  DatenbankBereitstellen(LiteraturDatei, Programmpfad + "l.xml");
  NachrichtenVerarbeiten();
  // Counts and tables. Each database file is read once here; the counts, the tables' size and
  // the readers below all work on that content. A file whose count finds no record is told and,
  // unless it is an empty database, kept under a new name before it is first written over.
  // What the head start read is taken where the files are still those it read (it is done then,
  // and it has prepared the heap already).
  vorgezaehlt_ = {};
  // Each file's state is taken before its content is read: a file saved by another instance
  // while it is read is then a changed file at the first save, never one this run thinks it holds.
  // Until the journals are merged no other instance saves: a save deletes the journals its file
  // holds, and this run would have neither the file with them nor the journals.
  Schreibsperre ideenSperre(IdeenDatei), literaturSperre(LiteraturDatei);
  DatenbankGelesen(IdeenDatei);
  DatenbankGelesen(LiteraturDatei);
  std::optional<Vorgelesen> ideenVoraus = VorgelesenNehmen(IdeenDatei, "<nummer>");
  std::optional<Vorgelesen> literaturVoraus = VorgelesenNehmen(LiteraturDatei, "<Id>");
  VorlaufAbschliessen();
  TabellenspeicherVorbereiten(DateiGroesse(LiteraturDatei) + DateiGroesse(IdeenDatei));
  // ideen.xml is read beside literatur.xml; it is taken up in the same order as before.
  std::optional<DatenbankVorauslesen> ideen;
  if (!ideenVoraus) ideen.emplace(IdeenDatei, "<nummer>");
  if (literaturVoraus) {
    literaturInhalt_.swap(literaturVoraus->inhalt);
    AnzahlLiteratur = literaturVoraus->anzahl;
    vorgezaehlt_.quellen = literaturVoraus->datensaetze;
  } else {
    literaturInhalt_ = DatenbankInhalt(LiteraturDatei);
    AnzahlLiteratur = DatensaetzeZaehlenIn(literaturInhalt_, "<Id>");
  }
  if (ideen) ideen->warten();
  if (AnzahlLiteratur == 0)
    BeschaedigtMelden(LiteraturDatei, "literatur.xml ist beschädigt", literaturInhalt_, "</Daten>");
  if (ideenVoraus) {
    ideenInhalt_.swap(ideenVoraus->inhalt);
    AnzahlNotizen = ideenVoraus->anzahl;
    vorgezaehlt_.karten = ideenVoraus->datensaetze;
  } else {
    ideenInhalt_ = ideen->abholen(AnzahlNotizen);
  }
  if (AnzahlNotizen == 0) BeschaedigtMelden(IdeenDatei, "ideen.xml ist beschädigt", ideenInhalt_, "</daten>");
  TabellenEinrichten(std::max(AnzahlLiteratur, AnzahlNotizen) + kReservezeilen);
  // The outline file, then the write lock: only with the lock are the databases read.
  AktGliederungsdatei = EinstellungLesen("gliederungsdatei", "ideen.tree");
  hide();
  // Another computer's lock: the user is asked whether to take it over; "Nein" ends the program.
  const Sperrbefund sperre = SitzungssperreLesen();
  if (sperre.frei || FrageJaStandard(kSperreFrage)) {
    SitzungssperreNehmen(sperre);
    MitSperreStarten();
  } else {
    plattform().endeAnfordern();
  }
  std::string().swap(ideenInhalt_);
  std::string().swap(literaturInhalt_);
  // A refused lock or a database of a newer version: the journals stay for the next start.
  if (plattform().endeAngefordert()) return;
  // With or without the lock: the journals of a crash are merged, the search texts built, the
  // keywords and the list shown. A record read without an id gets one first, above every id
  // the journals name, so that no journal is merged into it.
  OhneIdNummerieren();
  PruefeAbsturzClick();
  literaturSperre.freigeben();
  ideenSperre.freigeben();
  if (!NeuNummeriert.empty()) Meldung(NeueNummernMeldung());
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  OptionListeDetails = EinstellungLesenBool("optionlistedetails", true);
  OptionsbildSetzen(ui.ImageOptionDetails, OptionListeDetails);
  SchlagwortlisteSichtbar = false;
  SchlagwoerterLaden();
  IconGliederungClick();
  SuchtextFortschritt = 1;
  liste.AlleAnzeigenClick();
  OptionDarkMode = EinstellungLesenBool("optiondarkmode", false);
  if (OptionDarkMode) FarbSchemaClick();
  ui.OptionenSeite->SchalterZeigen(Einstellungsseite::Schalter::DarkMode, OptionDarkMode);
  NachFormCreate.start();
}

void TFenster::MitSperreStarten() {
  // The list without grid lines, its fixed cells and grid grey.
  ui.Liste->setShowGrid(false);
  ui.Liste->setStyleSheet(ListenStilblatt(FarbschemaFuer(OptionDarkMode)));
  ui.Liste->horizontalHeader()->hide();
  ui.Liste->verticalHeader()->hide();
  // Menu bar, marked-only option, keyword panel and Markdown option as last saved.
  OptionMenue = EinstellungLesenBool("optionmenu", true);
  MenueAnwenden();
  NurMarkierte = false;
  OptionsbildSetzen(ui.ImageOptionNurMarkierte, false);
  ui.PanelKombinierterSchlagwoerter->setMaximumHeight(1);
  ui.PanelKombinierterSchlagwoerter->setMinimumHeight(1);
  OptionMarkdown = EinstellungLesenBool("optionmarkdown", false);
  ui.OptionenSeite->SchalterZeigen(Einstellungsseite::Schalter::Markdown, OptionMarkdown);
  // Page controls without tabs: the program switches pages itself.
  ui.Registerkarten->tabBar()->hide();
  ui.OptionenSeite->ReiterVerbergen();
  ui.RegisterSuche->tabBar()->hide();
  // The bibliography appendix format.
  ui.OptionenSeite->AnhangFormatSetzen(EinstellungLesen("optionanhang", "rtf"));
  // The editor font; its size stays within what the list can show.
  EditorSchriftgroesse = EinstellungLesenZahl("fontsize", 12, 8, 18);
  EditorSchriftart = EinstellungLesen("feldinhaltfont", "Arial");
  QFont schrift(Q(EditorSchriftart), EditorSchriftgroesse);
  ui.Feldinhalt->setFont(schrift);
  ui.Feldinhalt->setTabStopDistance(100.0 * ui.Feldinhalt->logicalDpiX() / 72.0);
  QFont listenSchrift = ui.Liste->font();
  listenSchrift.setPointSize(EditorSchriftgroesse);
  ui.Liste->setFont(listenSchrift);
  // Caption and list columns.
  plattform().setzeFensterTitel("Zettora " + Datenpfad);
  ui.Liste->setColumnCount(listenspalte::Anzahl);
  ui.Liste->setColumnWidth(listenspalte::Rand, listenspalte::Randbreite);
  ui.Liste->setColumnWidth(listenspalte::Abstand, listenspalte::Abstandsbreite);
  ui.Liste->setColumnHidden(listenspalte::Leer, true);
  ui.Liste->setColumnHidden(listenspalte::Ende, true);
  // The databases, both read at once; what ideen.xml held is told before anything of
  // literatur.xml. A reader only says what it found; a newer version is told and ends the program
  // after start-up (as on an error), a damaged file is told and ends it at once, before anything is
  // written.
  NachrichtenVerarbeiten();
  const Datenbankbefunde befunde = DatenbankenLesen(
      ideenInhalt_, literaturInhalt_,
      [this](const Dateibefund& ideen) {
        DateibefundMelden(ideen, kIdeenBeschaedigt);
        hide();
        NachrichtenVerarbeiten();
      },
      vorgezaehlt_);
  std::string().swap(ideenInhalt_);
  DateibefundMelden(befunde.literatur, kLiteraturBeschaedigt);
  std::string().swap(literaturInhalt_);
  if (befunde.ideen.neuereVersion || befunde.literatur.neuereVersion) plattform().endeAnfordern(kEndeMitFehler);
  // Options, the citation style and the manuscript shown on the settings page.
  LangesTMPZitat = EinstellungLesenBool("langestmpzitat", false);
  ui.StyleSeite->LangesTMPZitatSetzen(LangesTMPZitat);
  std::string stil = StilDateiPfad(EinstellungLesen("ztstyle", "AER.ztstyle"));
  if (DateiExistiert(stil)) StilLaden(stil);
  OptionAlphaSort = EinstellungLesenBool("optionalphasortidee", false);
  OptionsbildSetzen(ui.ImageOptionAlphaSort, OptionAlphaSort);
  OptionsbildSetzen(ui.ImageOptionSchlagwortliste, false);
  ui.StyleSeite->ManuskriptZeigen(EinstellungLesen("Manuskriptdatei", ""));
}

void TFenster::SchlagwoerterLaden() { zt::SchlagwoerterLaden(); }

// The outline tree comes with the outlines; until then there is nothing to show.

void TFenster::NachFormCreateTimer() {
  NachFormCreate.stop();
  const QSize s = Bildschirm();
  const int w = s.width(), h = s.height();
  // Percentages from the file are kept within the screen, so that no value puts the window off it.
  auto prozent = [](const char* name, int vorgabe) { return EinstellungLesenZahl(name, vorgabe, 0, kProzentGanz); };
  int links = prozent("prozentlinks", 10) * w / kProzentGanz;
  if (links > w) links = 10;
  int breite = prozent("prozentbreite", 60) * w / kProzentGanz;
  if (breite > w) breite = 800;
  breite = std::max(breite, 800);
  int oben = prozent("prozentoben", 10) * h / kProzentGanz;
  if (oben > h) oben = 100;
  int hoehe = prozent("prozenthoehe", 60) * h / kProzentGanz;
  if (hoehe > h) hoehe = 600;
  hoehe = std::max(hoehe, 600);
  // The whole window stays on the screen (one larger than the screen at its top left corner): a
  // position at the right or bottom edge would leave nothing of it, not even its caption, to grab.
  const int linksGelesen = links, obenGelesen = oben;
  links = std::clamp(links, 0, std::max(0, w - breite));
  oben = std::clamp(oben, 0, std::max(0, h - hoehe));
  move(links, oben);
  resize(breite, hoehe);
  // A close without a move stores what was read, unless it had to be mended here.
  lage_.links = links == linksGelesen ? prozent("prozentlinks", 10) : GeometrieProzent(links, w);
  lage_.oben = oben == obenGelesen ? prozent("prozentoben", 10) : GeometrieProzent(oben, h);
  lage_.platziert = QPoint(links, oben);
  lage_.vorgefunden.reset();
  lage_.gesetzt = true;
  QTimer::singleShot(kLageMerkenMs, this, &TFenster::FensterlageMerken);
}

void TFenster::FensterlageMerken() {
  if (!lage_.gesetzt || lage_.vorgefunden) return;
  // Only now is the frame known that the window manager put around the window: the frame, too,
  // goes on the screen.
  const QSize s = Bildschirm();
  const QRect rahmen = frameGeometry();
  const QPoint hinein(std::clamp(rahmen.x(), 0, std::max(0, s.width() - rahmen.width())) - rahmen.x(),
                      std::clamp(rahmen.y(), 0, std::max(0, s.height() - rahmen.height())) - rahmen.y());
  if (!hinein.isNull()) {
    move(pos() + hinein);
    lage_.platziert += hinein;
    lage_.links = GeometrieProzent(lage_.platziert.x(), s.width());
    lage_.oben = GeometrieProzent(lage_.platziert.y(), s.height());
  }
  lage_.vorgefunden = pos();
}

void TFenster::FensterlageSetzen() {
  const QSize s = Bildschirm();
  // Where the window manager put the window when it placed it (its frame) is no move of the user.
  QPoint p = pos();
  if (lage_.gesetzt) p -= lage_.vorgefunden.value_or(p) - lage_.platziert;
  int links = 0, oben = 0;
  if (lage_.gesetzt && p == lage_.platziert) {
    links = lage_.links;
    oben = lage_.oben;
  } else {
    links = GeometrieProzent(std::clamp(p.x(), 0, std::max(0, s.width() - width())), s.width());
    oben = GeometrieProzent(std::clamp(p.y(), 0, std::max(0, s.height() - height())), s.height());
  }
  EinstellungSetzenZahl("prozenthoehe", GeometrieProzent(height(), s.height()));
  EinstellungSetzenZahl("prozentbreite", GeometrieProzent(width(), s.width()));
  EinstellungSetzenZahl("prozentoben", oben);
  EinstellungSetzenZahl("prozentlinks", links);
}

void TFenster::AppActivate() { EditorNurLesen(*ui.Feldinhalt, false); }
void TFenster::AppDeactivate() { EditorNurLesen(*ui.Feldinhalt, true); }

const std::string& Editorbereich::EditorText() const {
  return EditorInGebrauch == Editor::Markdown ? FeldinhaltTextLesen(*ui.Feldinhalt)
                                              : MemoTextLesen(*ui.AnmerkungenMemo);
}

namespace {
bool AndererEditorLeer(const Ui::TFenster& ui) {
  return (EditorInGebrauch == Editor::Markdown ? ui.AnmerkungenMemo->document() : ui.Feldinhalt->document())->isEmpty();
}
}  // namespace

EditorStand Editorbereich::EditorStandLesen() const {
  EditorStand e;
  e.text = EditorText();
  e.andererEditorLeer = AndererEditorLeer(ui);
  return e;
}

void TFenster::DatensatzSichern(bool titelGeaendert) {
  // The editor's text is compared where it is kept: a copy of a large note would cost more than
  // the comparison.
  zt::DatensatzSichern(editor.EditorText(), AndererEditorLeer(ui), titelGeaendert);
}

void TFenster::IconAllesSpeichernClick() {
  if (speichertGerade_ || faehrtHerunter_) return;
  speichertGerade_ = true;
  struct Ende {
    bool& f;
    ~Ende() { f = false; }
  } ende{speichertGerade_};
  // A failed save is told here, once: an exception let out of a key's shortcut would leave the key
  // unhandled, and its key press would run the save (and its message) a second time.
  try {
    if (EditorGeaendert) DatensatzSichern();
    NachrichtenVerarbeiten();
    if (NotizenGeaendert) IdeenSpeichernClick();
    NachrichtenVerarbeiten();
    if (LiteraturGeaendert) LiteraturSpeichern();
  } catch (const std::exception& e) {
    plattform().fehlerMelden(e.what());
    return;
  }
  if (ui.Registerkarten->currentWidget() == ui.IdeenSeite && ui.RegisterSuche->currentWidget() == ui.SeiteVolltextsuche)
    editor.EditorFokussieren();
}

bool TFenster::ausschaltenClick() {
  if (faehrtHerunter_) return false;
  faehrtHerunter_ = true;
  struct Ende {
    bool& f;
    ~Ende() { f = false; }
  } ende{faehrtHerunter_};
  Sanduhr sanduhr;
  // A step that fails leaves the caption as it was before, not the caption of the failed step.
  struct TitelZurueck {
    std::string alt = plattform().fensterTitel();
    bool fertig = false;
    ~TitelZurueck() {
      if (!fertig) plattform().setzeFensterTitel(alt);
    }
  } titel;
  if (!SitzungssperrePruefen(false)) return false;
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  if (NotizenUnsortiert || LiteraturUnsortiert) plattform().setzeFensterTitel("... sortiere Datenbank ...");
  if (NotizenUnsortiert) DatenbankSortieren(Tabellenart::Notizen, ErsteGeaenderteNotiz);
  if (LiteraturUnsortiert) DatenbankSortieren(Tabellenart::Literatur, ErsteGeaenderteLit);
  plattform().setzeFensterTitel("... Notizen speichern ...");
  if (NotizenGeaendert) IdeenSpeichernClick();
  plattform().setzeFensterTitel("... Literatur speichern ...");
  if (LiteraturGeaendert) LiteraturSpeichern();
  plattform().setzeFensterTitel("... Programmeinstellungen speichern ...");
  // The settings in memory, the window's geometry last.
  if (const std::string anhang = ui.OptionenSeite->AnhangFormat(); !anhang.empty())
    EinstellungSetzen("optionanhang", anhang);
  EinstellungSetzenBool("optiondarkmode", OptionDarkMode);
  EinstellungSetzenBool("optionlistedetails", OptionListeDetails);
  EinstellungSetzenBool("optionmarkdown", OptionMarkdown);
  EinstellungSetzenBool("optionalphasortidee", OptionAlphaSort);
  EinstellungSetzenBool("langestmpzitat", ui.StyleSeite->LangesTMPZitatGewaehlt());
  // The chosen size, not the zoom the read-only editor may show.
  EinstellungSetzenZahl("fontsize", EditorSchriftgroesse);
  EinstellungSetzenBool("optionmenu", OptionMenue);
  FensterlageSetzen();
  SitzungssperreSchreiben("0");
  NachrichtenVerarbeiten();
  EinstellungenSpeichernWdh();
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.Feldinhalt->setEnabled(false);
  titel.fertig = true;
  NachrichtenVerarbeiten();
  return true;
}

void TFenster::FormClose() {
  Timer.stop();
  DatensatzSichern();
  NachrichtenVerarbeiten();
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  bool gehalten = ausschaltenClick();
  NachrichtenVerarbeiten();
  if (gehalten) {
    SitzungssperreNochmalsFreigeben();
    NachrichtenVerarbeiten();
  }
}

void TFenster::ApplicationSessionEnded() {
  // Typed text is not lost when the logon ends.
  if (EditorGeaendert) DatensatzSichern();
  if (ausschaltenClick()) SitzungssperreNochmalsFreigeben();
  plattform().endeAnfordern();
}

void TFenster::closeEvent(QCloseEvent* e) {
  if (plattform().endeAngefordert()) {
    e->accept();
    return;
  }
  try {
    FormClose();
    e->accept();
  } catch (const std::exception& fehler) {
    // A save that failed: the window stays open unless the user ends anyway. Ending then writes
    // nothing more; the journal files stay, so the next start restores the committed edits.
    plattform().fehlerMelden(fehler.what());
    if (FrageJa(TrotzdemBeendenFrage())) {
      plattform().endeAnfordern(kEndeMitFehler);
      e->accept();
    } else {
      e->ignore();
    }
  }
}

// FormResize: the window lays itself out to its new size.
void TFenster::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FormChangeBounds();
}

}  // namespace zt
