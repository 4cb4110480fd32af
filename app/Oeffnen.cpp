#include "app/Oeffnen.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/TFenster.h"
#include "citations/Literaturangabe.h"
#include "exchange/Export.h"
#include "platform/qt/QtPlattform.h"
#include "store/Datensatz.h"
#include "store/Datum.h"
#include "store/Ergebnistabelle.h"
#include "store/Meldungen.h"
#include "store/Rueckverweise.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::string AktDatensatzId;
std::string AktTitel;
int CursorMerker = 0;
std::string CiteSchluessel;
std::string UndoText;

namespace {

// What an editor holds, so that the same record opened again (the start-up opens it from the
// list fill and again from the refresh) does not rebuild a document of a few million paragraphs,
// and so that reading an unchanged text back does not convert it again each time. Any change of
// the document's contents makes both stale; a rendering changes formats only and keeps them.
struct MemoStand {
  QPointer<QTextDocument> doc;
  bool geladen = false;  // the document holds EditorText of the key below
  char modus = 0;
  int zeile = -1;
  std::size_t groesse = 0;
  std::size_t pruefsumme = 0;
  bool textGelesen = false;
  std::string text;  // the document's text as read back, when textGelesen
};
MemoStand Memo;  // the plain editor
MemoStand Feld;  // the Markdown editor
int NurFormatLaeuft = 0;

// Texts up to this size go into the editor at once; larger ones piece by piece.
constexpr std::size_t kSofortLadenBytes = std::size_t{1} << 20;
// A text larger than this is shown in the plain editor even in Markdown mode: the rich-text editor
// lays out every line it holds (about a megabyte a second), stays read-only that long, stalls for
// many seconds past some tens of megabytes and cannot lay out a text of hundreds of megabytes at all.
constexpr std::size_t kRichTextHoechstBytes = std::size_t{8} << 20;
// Pieces go in for this long before the event loop runs again.
constexpr qint64 kScheibeMs = 20;
// One piece: at least MemoLaden::stueck bytes, up to a line end. Its size follows the time a piece
// takes, so that one takes less than a slice: the Markdown editor lays out every line it is given
// (a megabyte takes it about a second), the plain editor only the lines it shows. The first piece is
// small, so that the first slice is short whichever editor takes it.
constexpr std::size_t kStueckBytesMin = std::size_t{1} << 12;
constexpr std::size_t kStueckBytesErst = std::size_t{1} << 14;
constexpr std::size_t kStueckBytesMax = std::size_t{1} << 18;

// A text of many megabytes takes an editor seconds to take in (a block per line). It goes in
// piece by piece, with the event loop running between the pieces, so that the window is shown
// and answers meanwhile. Until the last piece is in, the editor is read-only and its text is read
// as the whole text it is loading (stand->text), so that no commit or save ever sees a part of it.
struct MemoLaden {
  QPointer<QAbstractScrollArea> editor;  // a QPlainTextEdit or a QTextEdit
  MemoStand* stand = nullptr;
  bool aktiv = false;
  bool eigeneAenderung = false;  // the pieces going in are no change of the shown text
  bool nurLesenDanach = false;   // what the program set meanwhile, for the end of the load
  unsigned lauf = 0;             // a piece scheduled for an earlier load does nothing
  std::string quelle;            // the editor's text (line feeds), still to go in from `pos` on
  std::size_t pos = 0;
  std::size_t stueck = kStueckBytesErst;
  bool ausGelesen = false;  // the text goes in from stand->text (it is read back as it goes in)
};
MemoLaden Laden;

// Runs `tun` on the editor as what it is: the two editors share no base with these members.
template <class Tun>
void AlsEditor(QAbstractScrollArea* e, Tun tun) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(e))
    tun(*p);
  else
    tun(*static_cast<QTextEdit*>(e));
}
QTextDocument* Dokument(QAbstractScrollArea* e) {
  QTextDocument* doc = nullptr;
  AlsEditor(e, [&](auto& x) { doc = x.document(); });
  return doc;
}
void NurLesen(QAbstractScrollArea* e, bool an) {
  AlsEditor(e, [an](auto& x) { x.setReadOnly(an); });
}

void LadenBeenden() {
  if (!Laden.aktiv) return;
  Laden.aktiv = false;
  Laden.quelle = std::string();
  Laden.pos = 0;
  Laden.ausGelesen = false;
  if (Laden.editor) {
    NurLesen(Laden.editor, Laden.nurLesenDanach);
    Dokument(Laden.editor)->setUndoRedoEnabled(true);
  }
}

bool LaedtIn(const QAbstractScrollArea* e) { return Laden.aktiv && Laden.editor == e; }

void MemoStandVergessen(MemoStand& s) {
  if (Laden.stand == &s) LadenBeenden();
  s.geladen = false;
  s.textGelesen = false;
  s.text = std::string();
}

// Follows the contents of `doc`: the first call for a document connects to it.
void MemoVerfolgen(MemoStand& s, QTextDocument* doc) {
  if (s.doc == doc) return;
  MemoStandVergessen(s);
  s.doc = doc;
  QObject::connect(doc, &QTextDocument::contentsChange, doc, [&s, doc](int, int weg, int dazu) {
    if (s.doc != doc || Laden.eigeneAenderung || NurFormatLaeuft > 0) return;
    // While a large text loads, nothing but its pieces goes in (an edit first puts the rest in,
    // and the editor is read-only): a change of as many characters as it takes out is one of
    // formats, which must not end the load and leave a part of the text.
    if (weg == dazu && Laden.aktiv && Laden.stand == &s) return;
    MemoStandVergessen(s);
  });
}

// The text of `doc` as UTF-8, read from it again only after its contents changed.
const std::string& TextLesen(MemoStand& s, QTextDocument* doc) {
  MemoVerfolgen(s, doc);
  if (!s.textGelesen) {
    s.text = S(doc->toPlainText());
    s.textGelesen = true;
  }
  return s.text;
}

// What goes into the editor: the text read back when it is the same, so that a large note is
// held once and not twice.
const std::string& LadeText() { return Laden.ausGelesen ? Laden.stand->text : Laden.quelle; }

// Where the next piece of at least `groesse` bytes ends: after the first line feed from there on.
// A line goes in whole: the editor lays a line out anew whenever text is added to it.
std::size_t StueckEnde(const std::string& t, std::size_t pos, std::size_t groesse) {
  const std::size_t ende = pos + groesse;
  if (ende >= t.size()) return t.size();
  const std::size_t zeile = t.find('\n', ende);
  return zeile == std::string::npos ? t.size() : zeile + 1;
}

// Puts pieces into the editor: for one time slice, or all that are left when `ganz`.
void StueckeLaden(bool ganz) {
  if (!Laden.aktiv) return;
  if (!Laden.editor) {
    LadenBeenden();
    return;
  }
  QAbstractScrollArea* editor = Laden.editor;
  QTextDocument* doc = Dokument(editor);
  QTextCursor c(doc);
  c.movePosition(QTextCursor::End);
  QElapsedTimer uhr;
  uhr.start();
  Laden.eigeneAenderung = true;
  constexpr qint64 kScheibeNs = kScheibeMs * 1'000'000;
  while (Laden.pos < LadeText().size() && (ganz || uhr.elapsed() < kScheibeMs)) {
    const std::string& t = LadeText();
    const std::size_t ende = StueckEnde(t, Laden.pos, ganz ? kStueckBytesMax : Laden.stueck);
    const qint64 vorher = uhr.nsecsElapsed();
    c.insertText(QString::fromUtf8(t.data() + Laden.pos, static_cast<qsizetype>(ende - Laden.pos)));
    Laden.pos = ende;
    const qint64 dauer = uhr.nsecsElapsed() - vorher;
    if (dauer > kScheibeNs / 2)
      Laden.stueck = std::max(Laden.stueck / 2, kStueckBytesMin);
    else if (dauer < kScheibeNs / 8)
      Laden.stueck = std::min(Laden.stueck * 2, kStueckBytesMax);
  }
  Laden.eigeneAenderung = false;
  if (Laden.pos >= LadeText().size()) {
    LadenBeenden();
    doc->setModified(false);
    return;
  }
  const unsigned lauf = Laden.lauf;
  QTimer::singleShot(0, editor, [lauf] {
    if (Laden.lauf == lauf) StueckeLaden(false);
  });
}

// True when WieGelesen gives `t` back byte for byte, found without converting it: well-formed
// UTF-8 without a NUL, a no-break space, U+2028, U+2029, anything from U+F000 to U+FFFF and the
// non-characters of the other planes. Anything else takes the long way.
bool UnveraendertGelesen(std::string_view t) {
  const auto* p = reinterpret_cast<const unsigned char*>(t.data());
  const std::size_t n = t.size();
  std::size_t i = 0;
  auto folge = [&](std::size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
  while (i < n) {
    const unsigned char c = p[i];
    if (c >= 0x01 && c < 0x80) {
      ++i;
    } else if (c >= 0xC2 && c <= 0xDF) {
      if (!folge(1) || (c == 0xC2 && p[i + 1] == 0xA0)) return false;
      i += 2;
    } else if (c >= 0xE0 && c <= 0xEE) {
      if (!folge(1) || !folge(2)) return false;
      if (c == 0xE0 && p[i + 1] < 0xA0) return false;
      if (c == 0xED && p[i + 1] >= 0xA0) return false;
      if (c == 0xE2 && p[i + 1] == 0x80 && (p[i + 2] == 0xA8 || p[i + 2] == 0xA9)) return false;
      i += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      if (!folge(1) || !folge(2) || !folge(3)) return false;
      if (c == 0xF0 && p[i + 1] < 0x90) return false;
      if (c == 0xF4 && p[i + 1] >= 0x90) return false;
      if ((p[i + 1] & 0x0F) == 0x0F && p[i + 2] == 0xBF && p[i + 3] >= 0xBE) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

// The text the editor gives back once `t` is in: Qt reads a no-break space as a blank and its
// paragraph and frame marks as line feeds.
std::string WieGelesen(const std::string& t) {
  if (UnveraendertGelesen(t)) return t;
  QString q = Q(t);
  WieKlartext(q);
  return S(q);
}

// Starts loading the editor's text `t` (line feeds) piece by piece; the first slice goes in now.
void StueckweiseLaden(QAbstractScrollArea* editor, MemoStand& s, std::string t) {
  LadenBeenden();
  AlsEditor(editor, [](auto& x) {
    x.clear();
    x.document()->setUndoRedoEnabled(false);
    Laden.nurLesenDanach = x.isReadOnly();
    x.setReadOnly(true);
  });
  Laden.ausGelesen = UnveraendertGelesen(t);
  if (Laden.ausGelesen) {
    s.text = std::move(t);
  } else {
    s.text = WieGelesen(t);
    Laden.quelle = std::move(t);
  }
  s.textGelesen = true;
  Laden.editor = editor;
  Laden.stand = &s;
  Laden.pos = 0;
  Laden.stueck = kStueckBytesErst;
  Laden.aktiv = true;
  ++Laden.lauf;
  StueckeLaden(false);
}

}  // namespace

void WieKlartext(QString& t) {
  for (QChar& z : t) {
    switch (z.unicode()) {
      case 0xFDD0:
      case 0xFDD1:
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator:
        z = u'\n';
        break;
      case QChar::Nbsp:
        z = u' ';
        break;
      default:
        break;
    }
  }
}

bool EditorLaedtNoch() { return Laden.aktiv; }

void EditorFertigLaden() { StueckeLaden(true); }

const std::string& MemoTextLesen(const QPlainTextEdit& memo) { return TextLesen(Memo, memo.document()); }
const std::string& FeldinhaltTextLesen(const QTextEdit& rich) { return TextLesen(Feld, rich.document()); }

void EditorNurLesen(QTextEdit& rich, bool an) {
  if (LaedtIn(&rich))
    Laden.nurLesenDanach = an;
  else
    rich.setReadOnly(an);
}
bool EditorNurLesen(const QTextEdit& rich) { return LaedtIn(&rich) ? Laden.nurLesenDanach : rich.isReadOnly(); }

NurFormat::NurFormat() { ++NurFormatLaeuft; }
NurFormat::~NurFormat() { --NurFormatLaeuft; }

void OeffnenZuruecksetzen() {
  MemoStandVergessen(Memo);
  MemoStandVergessen(Feld);
  LadenBeenden();
  Laden.editor = nullptr;
  Laden.stand = nullptr;
  Memo.doc = nullptr;
  Feld.doc = nullptr;
  AktDatensatzId.clear();
  AktTitel.clear();
  CursorMerker = 0;
  CiteSchluessel.clear();
  UndoText.clear();
}

namespace {
const Zuruecksetzer kZuruecksetzen(&OeffnenZuruecksetzen);

// An edit count of more than 4 or fewer than 1 characters is repaired to "1".
constexpr std::size_t kZaehlerHoechstens = 4;
// From this editor width on the created-date label also shows the edit count.
constexpr int kBreiteMitZaehler = 470;

// The tables hold CR LF; the editors show one line feed per line end.
std::string EditorZeilen(std::string_view text) {
  std::string t;
  t.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t cr = text.find('\r', i);
    if (cr == std::string_view::npos) {
      t.append(text.substr(i));
      break;
    }
    t.append(text.substr(i, cr - i));
    t += '\n';
    i = cr + 1;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return t;
}

void Parken(QWidget* editor) {
  editor->hide();
  editor->setGeometry(-100, editor->y(), 10, editor->height());
}

void LabelSetzen(QLabel* l, const std::string& text) {
  l->setTextFormat(Qt::PlainText);
  l->setText(Q(text));
}

// The title field with the text shortened while characters × (font size − abzug) exceed the
// width of the title panel.
std::string TitelZeigen(TFenster& f, const std::string& text, int abzug) {
  Ui::TFenster& ui = f.ui;
  const int faktor = std::max(1, ui.LabelTitel->font().pointSize() - abzug);
  const int breite = ui.PanelTitel->width();
  std::string t =
      TextKuerzen(text, [&](const std::string& s) { return static_cast<long long>(Zeichenzahl(s)) * faktor > breite; });
  ui.LabelTitel->setText(Q(t));
  return t;
}

// The edit count of the shown record (a column of its table); one that is empty or too long
// becomes "1" in the table as well.
std::string Bearbeitungszahl(Tabelle& t, int r, int zaehler) {
  std::string anzahl = t.zelle(r, zaehler);
  if ((anzahl.size() > kZaehlerHoechstens || anzahl.empty()) && r > 0 && r < t.zeilenzahl()) {
    t(r, zaehler) = "1";
    anzahl = "1";
  }
  return anzahl;
}

// The date labels and the edit count of the shown record (columns of its table).
void DatenZeigen(TFenster& f, const Tabelle& t, int r, int erstellt, int geaendert, const std::string& anzahl) {
  const std::string& g = t.zelle(r, geaendert);
  const std::string e = DatumAusStempel(t.zelle(r, erstellt));
  Ui::TFenster& ui = f.ui;
  LabelSetzen(ui.LabelGeaendertAm, DatumAusStempel(g) + " (" + RelativeZeitAusStempel(g) + ")");
  std::string erstelltText = e;
  QWidget* editor = f.editor.EditorWidget();
  if (anzahl != "1" && editor && editor->width() > kBreiteMitZaehler)
    erstelltText = anzahl + " Bearbeitungen seit " + erstelltText;
  LabelSetzen(ui.LabelErstelltAm, erstelltText);
}

// A pending edit of the record shown so far goes into its row before another one is loaded.
void OffeneAenderungSichern() {
  if (EditorGeaendert && Fenster) Fenster->DatensatzSichern();
}

}  // namespace

int Zeichenzahl(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string TextKuerzen(std::string text, const std::function<bool(const std::string&)>& zuLang) {
  while (zuLang(text)) {
    std::string kuerzer = OhneLetztesWort(text) + "...";
    if (kuerzer.size() >= text.size()) break;
    text = std::move(kuerzer);
  }
  return text;
}

namespace {

// Puts the editor's text `t` (line feeds) into `editor`: a large one piece by piece (true: the
// caret moved along with the first piece), any other at once.
template <class E>
bool TextSetzen(E* editor, MemoStand& s, std::string t) {
  MemoVerfolgen(s, editor->document());
  if (t.size() > kSofortLadenBytes) {
    StueckweiseLaden(editor, s, std::move(t));
    return true;
  }
  if (Laden.stand == &s) LadenBeenden();
  editor->setPlainText(Q(t));
  return false;
}

// Shows `text` (CR LF) of row `zeile` of the table of `modus` in `editor`: the same text as before
// stays, a large one goes in piece by piece, any other at once. True unless it went in at once:
// the caret is then to be put where a load at once leaves it.
template <class E>
bool TextZeigen(E* editor, MemoStand& s, const std::string& text, char modus, int zeile) {
  MemoVerfolgen(s, editor->document());
  const std::size_t pruefsumme = std::hash<std::string_view>{}(text);
  if (s.geladen && s.modus == modus && s.zeile == zeile && s.groesse == text.size() && s.pruefsumme == pruefsumme) {
    editor->horizontalScrollBar()->setValue(0);
    editor->verticalScrollBar()->setValue(0);
    editor->document()->setModified(false);
    return true;
  }
  const bool stueckweise = TextSetzen(editor, s, EditorZeilen(text));
  s.geladen = true;
  s.modus = modus;
  s.zeile = zeile;
  s.groesse = text.size();
  s.pruefsumme = pruefsumme;
  return stueckweise;
}

}  // namespace

void EditorWaehlen(TFenster& f) {
  const bool quelle = Modus == Tabellenart::Literatur;
  const std::string& text =
      quelle ? Literatur.zelle(AktLiteratur, lit::Anmerkung) : Notizen.zelle(AktNotiz, notiz::inhalt);
  const char modus = quelle ? 'L' : 'N';
  const int zeile = quelle ? AktLiteratur : AktNotiz;
  CursorMerker = 0;
  Ui::TFenster& ui = f.ui;
  QPlainTextEdit* memo = ui.AnmerkungenMemo;
  QTextEdit* rich = ui.Feldinhalt;
  const bool ohneUmbruch = Enthaelt(text, "#nowordwrap#");
  if (!ohneUmbruch && OptionMarkdown && text.size() <= kRichTextHoechstBytes) {
    memo->hide();
    memo->clear();
    EditorInGebrauch = Editor::Markdown;
    rich->show();
    TextZeigen(rich, Feld, text, modus, zeile);
    QTextCursor c = rich->textCursor();
    c.setPosition(std::min(1, rich->document()->characterCount() - 1));
    rich->setTextCursor(c);
    return;
  }
  Parken(rich);
  rich->clear();
  EditorInGebrauch = Editor::Memo;
  memo->setFont(QFont(ohneUmbruch ? QStringLiteral("Courier") : Q(EditorSchriftart), memo->font().pointSize()));
  memo->setLineWrapMode(ohneUmbruch ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  memo->show();
  if (TextZeigen(memo, Memo, text, modus, zeile)) memo->setTextCursor(QTextCursor(memo->document()));
}

void FeldinhaltSetzen(QTextEdit& rich, std::string text) {
  if (TextSetzen(&rich, Feld, std::move(text))) rich.setTextCursor(QTextCursor(rich.document()));
}

bool NotizOeffnen(const std::string& titel) {
  if (titel.empty()) return true;
  OffeneAenderungSichern();
  return NotizZeileOeffnen(NotizIndexZuTitel(titel));
}

bool NotizZeileOeffnen(int zeile) {
  OffeneAenderungSichern();
  if (zeile < 0 || zeile > Kapazitaet || zeile >= Notizen.zeilenzahl()) zeile = 0;
  RueckverweiseLeeren();
  Modus = Tabellenart::Notizen;
  AktNotiz = zeile;
  AktNotizId = Notizen.zelle(zeile, notiz::nummer);
  if (Fenster)
    EditorWaehlen(*Fenster);
  else
    CursorMerker = 0;
  AktDatensatzId = AktNotizId;
  AktTitel = Notizen.zelle(zeile, notiz::titel);
  if (Fenster) TitelZeigen(*Fenster, AktTitel, 2);
  RueckverweiseNotiz(AktNotizId);
  const std::string anzahl = Bearbeitungszahl(Notizen, zeile, notiz::bearbeitungen);
  if (Fenster) DatenZeigen(*Fenster, Notizen, zeile, notiz::erstellt, notiz::datum, anzahl);
  DatensatzGezeigt();
  return true;
}

bool QuelleOeffnen(const std::string& id) {
  NachrichtenVerarbeiten();
  RueckverweiseLeeren();
  const int r = LiteraturIndexZuId(NurZiffern(id));
  // An unknown Id leaves the shown record as it is, so no later commit can write its text
  // into another row.
  if (r <= 0) return true;
  OffeneAenderungSichern();
  AktLiteratur = r;
  Modus = Tabellenart::Literatur;
  AktLiteraturId = Literatur.zelle(r, lit::Id);
  AktDatenFuellen(r);
  if (Fenster) LabelSetzen(Fenster->ui.LabelVollzitat, LiteraturangabeFormatieren(false));
  const std::string& autor = Literatur.zelle(r, lit::Erstautor);
  const std::string& jahr = Literatur.zelle(r, lit::Jahr);
  const std::string titel = autor + " (" + jahr + ") " + Literatur.zelle(r, lit::Titel);
  AktTitel = Fenster ? TitelZeigen(*Fenster, titel, 3) : titel;
  AktDatensatzId = AktLiteraturId;
  CiteSchluessel = "\\cite{" + BibtexSchluessel(autor, jahr, AktLiteraturId) + "}";
  RueckverweiseQuelle(AktLiteraturId);
  if (Fenster)
    EditorWaehlen(*Fenster);
  else
    CursorMerker = 0;
  const std::string anzahl = Bearbeitungszahl(Literatur, r, lit::bearbeitungen);
  if (Fenster) DatenZeigen(*Fenster, Literatur, r, lit::erstellt, lit::Bearbeitung, anzahl);
  DatensatzGezeigt();
  return true;
}

int ErgebniszeileZuDatensatz(int ergebniszeile) {
  const std::string& art = Ergebnistabelle.zelle(ergebniszeile, erg::Art);
  const std::string& nummer = Ergebnistabelle.zelle(ergebniszeile, erg::Nummer);
  if (nummer.empty()) return 0;
  const bool quelle = art == "L";
  const Tabelle& t = quelle ? Literatur : Notizen;
  const int z = ZahlAusText(Ergebnistabelle.zelle(ergebniszeile, erg::Zeile));
  if (z > 0 && z <= Kapazitaet && t.zelle(z, 1) == nummer) return z;
  return quelle ? LiteraturIndexZuId(nummer) : NotizIndexZuId(nummer);
}

}  // namespace zt
