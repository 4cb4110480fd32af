#include "app/TFenster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QTabBar>
#include <algorithm>

#include "app/Auffrischen.h"
#include "app/Liste.h"
#include "app/Praeferenzen.h"
#include "app/Quelldialog.h"
#include "app/SchlagwortSeite.h"
#include "app/Suche.h"
#include "app/Tastatur.h"
#include "app/Zitate.h"
#include "citations/Stil.h"
#include "exchange/Export.h"
#include "platform/Plattform.h"
#include "platform/qt/QtPlattform.h"
#include "store/Dateien.h"
#include "store/Datensatz.h"
#include "store/Einstellungen.h"
#include "store/Journal.h"
#include "store/LiteraturDatei.h"
#include "store/Meldungen.h"
#include "store/NotizDatei.h"
#include "store/Pfade.h"
#include "store/Schlagwoerter.h"
#include "store/Sitzungssperre.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Wiederholen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

TFenster* Fenster = nullptr;

bool OptionMenue = true, OptionMarkdown = false, OptionAlphaSort = false, OptionListeDetails = true,
     OptionDarkMode = false;
bool NurMarkierte = false, SchlagwortlisteSichtbar = false, LangesTMPZitat = false;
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
  OptionDarkMode = NurMarkierte = SchlagwortlisteSichtbar = LangesTMPZitat = false;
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

// The two pictures of an option switch, drawn once.
QPixmap Schalterbild(bool an) {
  QPixmap bild(40, 20);
  bild.fill(Qt::transparent);
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(an ? QColor(0x3C, 0x9A, 0x5F) : QColor(0xB4, 0xB4, 0xB4));
  p.drawRoundedRect(QRectF(1, 2, 38, 16), 8, 8);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(an ? 23 : 3, 4, 12, 12));
  return bild;
}

int Begrenzt(int wert, int unten, int oben) { return std::min(std::max(wert, unten), oben); }

std::string Dateiname(const std::string& pfad) {
  std::size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

}  // namespace

int GeometrieProzent(int pixel, int bildschirm) {
  if (bildschirm <= 0) return 0;
  return static_cast<int>((static_cast<long long>(pixel) * 200 + bildschirm) / (2LL * bildschirm));
}

TFenster::TFenster(QWidget* eltern) : QMainWindow(eltern) {
  ui.setupUi(this);
  Fenster = this;
  ui.imageToggleon->setPixmap(Schalterbild(true));
  ui.imageToggleoff->setPixmap(Schalterbild(false));
  Timer.setSingleShot(true);
  Timer.setInterval(500);
  NachFormCreate.setSingleShot(true);
  NachFormCreate.setInterval(1);
  connect(&NachFormCreate, &QTimer::timeout, this, &TFenster::NachFormCreateTimer);
  connect(ui.MenuSpeichern, &QAction::triggered, this, &TFenster::IconAllesSpeichernClick);
  connect(ui.IconSpeichernKlein, &QToolButton::clicked, this, &TFenster::IconAllesSpeichernClick);
  // F5 and Ctrl+S save also while the menu bar is hidden.
  ui.MenuSpeichern->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_S)});
  ui.MenuSpeichern->setShortcutContext(Qt::ApplicationShortcut);
  addAction(ui.MenuSpeichern);
  EditorAbfragen = [this] { return EditorStandLesen(); };
  // literatur.bib follows every database write while the LaTeX/LyX appendix option is set.
  BibtexMitschreibenEinrichten([this] { return ui.OptionBibTeX->isChecked(); });
  ListeUndSucheVerbinden(*this);
  SchlagwoerterUndErsetzenVerbinden(*this);
  EditorUndAuffrischenVerbinden(*this);
  QuelldialogVerbinden(*this);
  ZitateVerbinden(*this);
  StilseiteVerbinden();
  DruckenVerbinden();
  PraeferenzenVerbinden(*this);
  TastaturVerbinden(*this);
}

QSize TFenster::Bildschirm() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->size() : QSize(1920, 1080);
}

void TFenster::OptionsbildSetzen(QLabel* bild, bool an) {
  bild->setPixmap((an ? ui.imageToggleon : ui.imageToggleoff)->pixmap());
}

QWidget* TFenster::EditorWidget() const {
  return EditorInGebrauch == Editor::Markdown ? static_cast<QWidget*>(ui.Feldinhalt)
                                              : static_cast<QWidget*>(ui.AnmerkungenMemo);
}

void TFenster::EditorFokussieren() {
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
  OptionsbildSetzen(ui.ImageOptionMenue, OptionMenue);
}

void TFenster::FormCreate() {
  try {
    Starten();
  } catch (const std::exception& e) {
    // A half-loaded window must never write the databases later: report and end, saving nothing.
    plattform().fehlerMelden(e.what());
    plattform().endeAnfordern();
  }
}

void TFenster::Starten() {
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
  Programmpfad = ProgrammVerzeichnis();
  Datenpfad = Programmpfad;
  RechnerId = RechnerIdErmitteln();
  // A second instance on this computer: the user may stop this one.
  if (plattform().andereInstanzLaeuft() && FrageJa("Es sieht so aus, als würde die Anwendung schon laufen. Abbrechen?"))
    plattform().endeAnfordern();
  NachrichtenVerarbeiten();
  // The journal folders must exist before anything can be edited.
  JournalordnerAnlegen();
  // Nothing is changed or unsorted yet; the settings page shows the version.
  NotizenGeaendert = LiteraturGeaendert = NotizenUnsortiert = LiteraturUnsortiert = false;
  ui.AnzeigeVersion->setText(Q("     Einstellungen   (Version: " + Versionsnummer + ")"));
  LetzterFokus = "SuchEingabe";
  NachrichtenVerarbeiten();
  // Settings, then the database files; a missing one starts from its template.
  EinstellungenLadenWdh();
  LiteraturDatei = Datenpfad + "literatur.xml";
  IdeenDatei = Datenpfad + "ideen.xml";
  if (!DateiExistiert(IdeenDatei)) DateiKopieren(Programmpfad + "i.xml", IdeenDatei);
  if (!DateiExistiert(LiteraturDatei)) DateiKopieren(Programmpfad + "l.xml", LiteraturDatei);
  NachrichtenVerarbeiten();
  // Counts and tables. Each database file is read once here; the counts, the tables' size and
  // the readers below all work on that content.
  literaturInhalt_ = DatenbankInhalt(LiteraturDatei);
  AnzahlLiteratur = DatensaetzeZaehlenIn(literaturInhalt_, "<Id>");
  if (AnzahlLiteratur == 0) Meldung("literatur.xml ist beschädigt");
  ideenInhalt_ = DatenbankInhalt(IdeenDatei);
  AnzahlNotizen = DatensaetzeZaehlenIn(ideenInhalt_, "<nummer>");
  if (AnzahlNotizen == 0) Meldung("ideen.xml ist beschädigt");
  TabellenEinrichten(std::max(AnzahlLiteratur, AnzahlNotizen) + kReservezeilen);
  // The outline file, then the write lock: only with the lock are the databases read.
  AktGliederungsdatei = EinstellungLesen("gliederungsdatei", "ideen.tree");
  hide();
  if (SitzungssperrePruefen()) MitSperreStarten();
  std::string().swap(ideenInhalt_);
  std::string().swap(literaturInhalt_);
  // With or without the lock: the journals of a crash are merged, the search texts built, the
  // keywords and the list shown.
  PruefeAbsturzClick();
  SuchtextFortschritt = 0;
  SuchtexteAufbauen(Kapazitaet);
  OptionListeDetails = EinstellungLesenBool("optionlistedetails", true);
  OptionsbildSetzen(ui.ImageOptionDetails, OptionListeDetails);
  SchlagwortlisteSichtbar = false;
  SchlagwoerterLaden();
  GliederungZeigen();
  SuchtextFortschritt = 1;
  AlleAnzeigenClick();
  OptionDarkMode = EinstellungLesenBool("optiondarkmode", false);
  if (OptionDarkMode) FarbSchemaClick();
  OptionsbildSetzen(ui.ImageOptionDarkMode, OptionDarkMode);
  NachFormCreate.start();
}

void TFenster::MitSperreStarten() {
  // The list without grid lines, its fixed cells and grid grey.
  ui.Liste->setShowGrid(false);
  ui.Liste->setStyleSheet(
      "QTableWidget { gridline-color: #A4A4A4; } QHeaderView::section { background-color: #A4A4A4; }");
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
  OptionsbildSetzen(ui.ImageOptionMarkDown, OptionMarkdown);
  // Page controls without tabs: the program switches pages itself.
  ui.Registerkarten->tabBar()->hide();
  ui.RegisterOptionen->tabBar()->hide();
  ui.RegisterSuche->tabBar()->hide();
  // The bibliography appendix format.
  std::string anhang = EinstellungLesen("optionanhang", "rtf");
  if (anhang == "bibtex") ui.OptionBibTeX->setChecked(true);
  if (anhang == "rtf") ui.OptionRTF->setChecked(true);
  // The editor font; its size stays within what the list can show.
  EditorSchriftgroesse = Begrenzt(EinstellungLesenZahl("fontsize", 12), 8, 18);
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
  // The databases. A reader only says what it found; a newer version is told and ends the program
  // after start-up, a damaged file is told and ends it at once, before anything is written.
  NachrichtenVerarbeiten();
  DateibefundMelden(NotizenLesen(ideenInhalt_), kIdeenBeschaedigt);
  std::string().swap(ideenInhalt_);
  hide();
  NachrichtenVerarbeiten();
  DateibefundMelden(LiteraturLesen("Literatur", literaturInhalt_), kLiteraturBeschaedigt);
  std::string().swap(literaturInhalt_);
  // Options, the citation style and the manuscript shown on the settings page.
  LangesTMPZitat = EinstellungLesenBool("langestmpzitat", false);
  ui.OptionLangesTMPZitat->setChecked(LangesTMPZitat);
  std::string stil = StilDateiPfad(EinstellungLesen("ztstyle", "AER.ztstyle"));
  if (DateiExistiert(stil)) StilLaden(stil);
  OptionAlphaSort = EinstellungLesenBool("optionalphasortidee", false);
  OptionsbildSetzen(ui.ImageOptionAlphaSort, OptionAlphaSort);
  OptionsbildSetzen(ui.ImageOptionSchlagwortliste, false);
  ui.LabelOriginaldatei->setText(Q("Manuskript: " + Dateiname(EinstellungLesen("Manuskriptdatei", ""))));
}

void TFenster::SchlagwoerterLaden() { zt::SchlagwoerterLaden(); }

// The outline tree comes with the outlines; until then there is nothing to show.
void TFenster::GliederungZeigen() {}

void TFenster::NachFormCreateTimer() {
  NachFormCreate.stop();
  const QSize s = Bildschirm();
  const int w = s.width(), h = s.height();
  int links = EinstellungLesenZahl("prozentlinks", 10) * w / 100;
  if (links > w) links = 10;
  int breite = EinstellungLesenZahl("prozentbreite", 60) * w / 100;
  if (breite > w) breite = 800;
  breite = std::max(breite, 800);
  int oben = EinstellungLesenZahl("prozentoben", 10) * h / 100;
  if (oben > h) oben = 100;
  int hoehe = EinstellungLesenZahl("prozenthoehe", 60) * h / 100;
  if (hoehe > h) hoehe = 600;
  hoehe = std::max(hoehe, 600);
  move(links, oben);
  resize(breite, hoehe);
}

void TFenster::AppActivate() { ui.Feldinhalt->setReadOnly(false); }
void TFenster::AppDeactivate() { ui.Feldinhalt->setReadOnly(true); }

EditorStand TFenster::EditorStandLesen() const {
  EditorStand e;
  const bool markdown = EditorInGebrauch == Editor::Markdown;
  e.text = S(markdown ? ui.Feldinhalt->toPlainText() : ui.AnmerkungenMemo->toPlainText());
  e.andererEditorLeer = markdown ? ui.AnmerkungenMemo->document()->isEmpty() : ui.Feldinhalt->document()->isEmpty();
  return e;
}

void TFenster::DatensatzSichern() { zt::DatensatzSichern(EditorStandLesen()); }

void TFenster::IconAllesSpeichernClick() {
  if (speichertGerade_ || faehrtHerunter_) return;
  speichertGerade_ = true;
  struct Ende {
    bool& f;
    ~Ende() { f = false; }
  } ende{speichertGerade_};
  if (EditorGeaendert) DatensatzSichern();
  NachrichtenVerarbeiten();
  if (NotizenGeaendert) IdeenSpeichernClick();
  NachrichtenVerarbeiten();
  if (LiteraturGeaendert) LiteraturSpeichern();
  if (ui.Registerkarten->currentWidget() == ui.IdeenSeite && ui.RegisterSuche->currentWidget() == ui.SeiteVolltextsuche)
    EditorFokussieren();
}

bool TFenster::ausschaltenClick() {
  if (faehrtHerunter_) return false;
  faehrtHerunter_ = true;
  struct Ende {
    bool& f;
    ~Ende() { f = false; }
  } ende{faehrtHerunter_};
  Sanduhr sanduhr;
  if (!SitzungssperrePruefen()) return false;
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.RegisterSuche->setCurrentWidget(ui.SeiteVolltextsuche);
  if (NotizenUnsortiert || LiteraturUnsortiert) plattform().setzeFensterTitel("... sortiere Datenbank ...");
  if (NotizenUnsortiert) DatenbankSortieren("notizen", ErsteGeaenderteNotiz);
  if (LiteraturUnsortiert) DatenbankSortieren("literatur", ErsteGeaenderteLit);
  plattform().setzeFensterTitel("... Notizen speichern ...");
  if (NotizenGeaendert) IdeenSpeichernClick();
  plattform().setzeFensterTitel("... Literatur speichern ...");
  if (LiteraturGeaendert) LiteraturSpeichern();
  plattform().setzeFensterTitel("... Programmeinstellungen speichern ...");
  // The settings in memory, the window's geometry last.
  if (ui.OptionBibTeX->isChecked())
    EinstellungSetzen("optionanhang", "bibtex");
  else if (ui.OptionRTF->isChecked())
    EinstellungSetzen("optionanhang", "rtf");
  EinstellungSetzenBool("optiondarkmode", OptionDarkMode);
  EinstellungSetzenBool("optionlistedetails", OptionListeDetails);
  EinstellungSetzenBool("optionmarkdown", OptionMarkdown);
  EinstellungSetzenBool("optionalphasortidee", OptionAlphaSort);
  EinstellungSetzenBool("langestmpzitat", ui.OptionLangesTMPZitat->isChecked());
  EinstellungSetzenZahl("fontsize", ui.Feldinhalt->font().pointSize());
  EinstellungSetzenBool("optionmenu", OptionMenue);
  const QSize s = Bildschirm();
  EinstellungSetzenZahl("prozenthoehe", GeometrieProzent(height(), s.height()));
  EinstellungSetzenZahl("prozentbreite", GeometrieProzent(width(), s.width()));
  EinstellungSetzenZahl("prozentoben", GeometrieProzent(y(), s.height()));
  EinstellungSetzenZahl("prozentlinks", GeometrieProzent(x(), s.width()));
  SitzungssperreSchreiben("0");
  NachrichtenVerarbeiten();
  EinstellungenSpeichernWdh();
  ui.Registerkarten->setCurrentWidget(ui.IdeenSeite);
  ui.Feldinhalt->setEnabled(false);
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
    SitzungssperreSchreiben("0");
    NachrichtenVerarbeiten();
  }
}

void TFenster::ApplicationSessionEnded() {
  // Typed text is not lost when the logon ends.
  if (EditorGeaendert) DatensatzSichern();
  if (ausschaltenClick()) SitzungssperreSchreiben("0");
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
    // The databases could not be written: the window stays open, so nothing is lost.
    plattform().fehlerMelden(fehler.what());
    e->ignore();
  }
}

// FormResize: the window lays itself out to its new size.
void TFenster::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FormChangeBounds();
}

}  // namespace zt
