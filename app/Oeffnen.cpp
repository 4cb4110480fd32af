#include "app/Oeffnen.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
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

// What the plain editor holds, so that the same record opened again (the start-up opens it from
// the list fill and again from the refresh) does not rebuild a document of a few million
// paragraphs, and so that reading an unchanged text back does not convert it again each time.
// Any change of the document's contents makes both stale.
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
MemoStand Memo;

// A text of many megabytes takes the plain editor seconds to take in (a block per line). It goes
// in piece by piece, with the event loop running between the pieces, so that the window is shown
// and answers meanwhile. Until the last piece is in, the editor is read-only and its text is read
// as the whole text it is loading (Memo.text), so that no commit or save ever sees a part of it.
struct MemoLaden {
  QPointer<QPlainTextEdit> memo;
  bool aktiv = false;
  bool eigeneAenderung = false;  // the pieces going in are no change of the shown text
  unsigned lauf = 0;             // a piece scheduled for an earlier load does nothing
  std::string quelle;            // the editor's text (line feeds), still to go in from `pos` on
  std::size_t pos = 0;
  bool ausGelesen = false;  // the text goes in from Memo.text (it is read back as it goes in)
};
MemoLaden Laden;

// Texts up to this size go into the editor at once; larger ones piece by piece.
constexpr std::size_t kSofortLadenBytes = std::size_t{1} << 20;
// One piece: at least this many bytes, up to a line end.
constexpr std::size_t kStueckBytes = std::size_t{1} << 18;
// Pieces go in for this long before the event loop runs again.
constexpr qint64 kScheibeMs = 20;

void LadenBeenden() {
  if (!Laden.aktiv) return;
  Laden.aktiv = false;
  Laden.quelle = std::string();
  Laden.pos = 0;
  Laden.ausGelesen = false;
  if (Laden.memo) {
    Laden.memo->setReadOnly(false);
    Laden.memo->document()->setUndoRedoEnabled(true);
  }
}

void MemoStandVergessen() {
  LadenBeenden();
  Memo.geladen = false;
  Memo.textGelesen = false;
  Memo.text = std::string();
}

// Follows the contents of `doc`: the first call for a document connects to it.
void MemoVerfolgen(QTextDocument* doc) {
  if (Memo.doc == doc) return;
  MemoStandVergessen();
  Memo.doc = doc;
  QObject::connect(doc, &QTextDocument::contentsChange, doc, [doc] {
    if (Memo.doc == doc && !Laden.eigeneAenderung) MemoStandVergessen();
  });
}

// What goes into the editor: the text read back when it is the same, so that a large note is
// held once and not twice.
const std::string& LadeText() { return Laden.ausGelesen ? Memo.text : Laden.quelle; }

// Where the next piece ends: after the first line feed from the piece size on. A line goes in
// whole: the editor lays a line out anew whenever text is added to it.
std::size_t StueckEnde(const std::string& t, std::size_t pos) {
  const std::size_t ende = pos + kStueckBytes;
  if (ende >= t.size()) return t.size();
  const std::size_t zeile = t.find('\n', ende);
  return zeile == std::string::npos ? t.size() : zeile + 1;
}

// Puts pieces into the editor: for one time slice, or all that are left when `ganz`.
void StueckeLaden(bool ganz) {
  if (!Laden.aktiv) return;
  if (!Laden.memo) {
    LadenBeenden();
    return;
  }
  QPlainTextEdit* memo = Laden.memo;
  QTextCursor c(memo->document());
  c.movePosition(QTextCursor::End);
  QElapsedTimer uhr;
  uhr.start();
  Laden.eigeneAenderung = true;
  while (Laden.pos < LadeText().size() && (ganz || uhr.elapsed() < kScheibeMs)) {
    const std::string& t = LadeText();
    const std::size_t ende = StueckEnde(t, Laden.pos);
    c.insertText(QString::fromUtf8(t.data() + Laden.pos, static_cast<qsizetype>(ende - Laden.pos)));
    Laden.pos = ende;
  }
  Laden.eigeneAenderung = false;
  if (Laden.pos >= LadeText().size()) {
    LadenBeenden();
    memo->document()->setModified(false);
    return;
  }
  const unsigned lauf = Laden.lauf;
  QTimer::singleShot(0, memo, [lauf] {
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
  for (QChar& z : q) {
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
  return S(q);
}

// Starts loading the editor's text `t` (line feeds) piece by piece; the first slice goes in now.
void StueckweiseLaden(QPlainTextEdit* memo, std::string t) {
  LadenBeenden();
  memo->clear();
  memo->document()->setUndoRedoEnabled(false);
  memo->setReadOnly(true);
  Laden.ausGelesen = UnveraendertGelesen(t);
  if (Laden.ausGelesen) {
    Memo.text = std::move(t);
  } else {
    Memo.text = WieGelesen(t);
    Laden.quelle = std::move(t);
  }
  Memo.textGelesen = true;
  Laden.memo = memo;
  Laden.pos = 0;
  Laden.aktiv = true;
  ++Laden.lauf;
  StueckeLaden(false);
  // The caret was where the first piece went in, and moved along with it.
  memo->setTextCursor(QTextCursor(memo->document()));
}

}  // namespace

bool EditorLaedtNoch() { return Laden.aktiv; }

void EditorFertigLaden() { StueckeLaden(true); }

const std::string& MemoTextLesen(const QPlainTextEdit& memo) {
  QTextDocument* doc = memo.document();
  MemoVerfolgen(doc);
  if (!Memo.textGelesen) {
    Memo.text = S(memo.toPlainText());
    Memo.textGelesen = true;
  }
  return Memo.text;
}

void OeffnenZuruecksetzen() {
  MemoStandVergessen();
  Laden.memo = nullptr;
  Memo.doc = nullptr;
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
QString EditorText(std::string_view text) { return Q(EditorZeilen(text)); }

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

void EditorWaehlen(TFenster& f) {
  const bool quelle = Modus == Tabellenart::Literatur;
  const std::string& text =
      quelle ? Literatur.zelle(AktLiteratur, lit::Anmerkung) : Notizen.zelle(AktNotiz, notiz::inhalt);
  CursorMerker = 0;
  Ui::TFenster& ui = f.ui;
  QPlainTextEdit* memo = ui.AnmerkungenMemo;
  QTextEdit* rich = ui.Feldinhalt;
  const bool ohneUmbruch = Enthaelt(text, "#nowordwrap#");
  if (!ohneUmbruch && OptionMarkdown) {
    memo->hide();
    memo->clear();
    EditorInGebrauch = Editor::Markdown;
    rich->show();
    rich->setPlainText(EditorText(text));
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
  MemoVerfolgen(memo->document());
  const char modus = quelle ? 'L' : 'N';
  const int zeile = quelle ? AktLiteratur : AktNotiz;
  const std::size_t pruefsumme = std::hash<std::string_view>{}(text);
  if (Memo.geladen && Memo.modus == modus && Memo.zeile == zeile && Memo.groesse == text.size() &&
      Memo.pruefsumme == pruefsumme) {
    // The same text again: the editor is put where a new load would leave it.
    memo->setTextCursor(QTextCursor(memo->document()));
    memo->horizontalScrollBar()->setValue(0);
    memo->verticalScrollBar()->setValue(0);
    memo->document()->setModified(false);
    return;
  }
  if (text.size() > kSofortLadenBytes) {
    StueckweiseLaden(memo, EditorZeilen(text));
  } else {
    LadenBeenden();
    memo->setPlainText(EditorText(text));
  }
  Memo.geladen = true;
  Memo.modus = modus;
  Memo.zeile = zeile;
  Memo.groesse = text.size();
  Memo.pruefsumme = pruefsumme;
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
