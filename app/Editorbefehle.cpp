/*
 * Implements the note editor's commands on whichever editor is in use: Feldinhalt in Markdown
 * mode, else AnmerkungenMemo. Inserted text goes through TextEinfuegen, which finishes loading,
 * inserts at the caret and copies the whole text into the shown record's column; the formatting
 * helpers then set the dirty flags so that saving commits the record. EditorbefehleVerbinden
 * routes both editors' key, mouse and focus events to the Editorbereich handlers and ties the
 * buttons and context menu to their slots. Rendering after an edit covers the touched paragraph,
 * or at most the first kGanzerText characters.
 */
#include "app/Editorbefehle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>

#include "app/Darstellung.h"
#include "app/Klickbinder.h"
#include "app/Liste.h"
#include "app/Oeffnen.h"
#include "app/TFenster.h"
#include "platform/qt/QtPlattform.h"
#include "store/Datensatz.h"
#include "store/Datum.h"
#include "store/Einstellungen.h"
#include "store/Ergebnistabelle.h"
#include "store/Meldungen.h"
#include "store/Sitzungssperre.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {

namespace {

const char* const kNurMarkdown = "Diese Funktion gibt es nur für MarkDown";
// The list preview follows typing within the first characters of a text.
constexpr int kVorschauZeichen = 80;
// The number of characters that refresh, undo, link following and the font change render or
// reformat; text beyond it keeps its former format.
constexpr int kGanzerText = 10000;

bool Markdown() { return EditorInGebrauch == Editor::Markdown; }

// The caret and its document of the editor in use.
QTextCursor Caret() {
  return Markdown() ? Fenster->ui.Feldinhalt->textCursor() : Fenster->ui.AnmerkungenMemo->textCursor();
}
void CaretSetzen(const QTextCursor& c) {
  if (Markdown())
    Fenster->ui.Feldinhalt->setTextCursor(c);
  else
    Fenster->ui.AnmerkungenMemo->setTextCursor(c);
}
// Moves the caret of the editor in use to `pos`, clamped to the text.
void CaretAuf(int pos) {
  QTextCursor c = Caret();
  // characterCount counts the final paragraph separator, so for "abc" it is 4 and positions 0 to 3
  // are allowed.
  c.setPosition(std::clamp(pos, 0, c.document()->characterCount() - 1));
  CaretSetzen(c);
}

const std::string& GezeigterText() { return Fenster->editor.EditorText(); }

// The editor's whole text into the shown record's text column (no commit).
void TextInDatensatz() {
  // The text is stored with CR LF ends; a row is written only when the current index lies inside
  // the table and is not a free row, so a zero or stale index changes nothing.
  const std::string text = EditorTextGespeichert();
  if (Modus == Tabellenart::Notizen) {
    if (AktNotiz > 0 && AktNotiz < Notizen.zeilenzahl() && !Notizen.frei(AktNotiz))
      Notizen(AktNotiz, notiz::inhalt) = text;
  } else if (Modus == Tabellenart::Literatur) {
    if (AktLiteratur > 0 && AktLiteratur < Literatur.zeilenzahl() && !Literatur.frei(AktLiteratur))
      Literatur(AktLiteratur, lit::Anmerkung) = text;
  }
}

// A formatting button that begins an edit counts it as the first key of the edit would. Its change
// goes into the whole text, never into a part of a large one still loading.
void BearbeitungBeginnen() {
  EditorFertigLaden();
  // The edit is counted once: only while the editor is not yet marked changed.
  if (!EditorGeaendert) BearbeitungZaehlen();
}

// The shown text was changed by a command: it counts as an edit, so that it is committed.
void AlsGeaendertMarkieren() {
  // Sets the editor flag and the flag of the current mode's table; any mode other than Literatur
  // sets the notes flag.
  EditorGeaendert = true;
  (Modus == Tabellenart::Literatur ? LiteraturGeaendert : NotizenGeaendert) = true;
}

// Text for an editor: the line ends of the tables become the editor's line feeds.
QString OhneCr(const std::string& text) {
  // CR LF becomes LF first, then any lone CR too, so "a\r\nb\rc" becomes "a\nb\nc": three lines,
  // not four.
  std::string t = Ersetzen(text, "\r\n", "\n");
  std::replace(t.begin(), t.end(), '\r', '\n');
  return Q(t);
}

// Bold and italic marks around the selection, or a pair of marks with the caret between them.
void Hervorheben(const std::string& m) {
  if (!Markdown()) {
    Meldung(kNurMarkdown);
    return;
  }
  BearbeitungBeginnen();
  QTextCursor c = Caret();
  if (!c.hasSelection()) {
    // Without a selection both marks go in and the caret steps back by one mark: "**" inserts
    // "****" and leaves the caret between the pairs.
    TextEinfuegen(*Fenster, m + m);
    CaretAuf(Caret().position() - static_cast<int>(m.size()));
  } else {
    // Only leading and trailing spaces are trimmed, an all-space selection becomes empty, and a
    // space follows the closing mark: " bold " becomes "**bold** ".
    std::string auswahl = S(c.selection().toPlainText());
    const auto a = auswahl.find_first_not_of(' ');
    const auto b = auswahl.find_last_not_of(' ');
    auswahl = a == std::string::npos ? std::string() : auswahl.substr(a, b - a + 1);
    TextEinfuegen(*Fenster, m + auswahl + m + " ");
    // The replacement leaves the caret after it, so this renders the paragraph the marks went
    // into.
    AbsatzFormatieren(*Fenster, Caret().position());
  }
  AlsGeaendertMarkieren();
}

// The list or heading mark at the start of the caret's paragraph: inserted, or removed when the
// paragraph begins with the full mark.
void Absatzmarke(const std::string& marke) {
  if (!Markdown()) {
    Meldung(kNurMarkdown);
    return;
  }
  BearbeitungBeginnen();
  QTextCursor c = Caret();
  const int caret = c.position();
  QTextBlock b = c.block();
  const int ps = b.position();
  // The test is for the whole mark with its blank: a paragraph starting "-x" gets "- " inserted in
  // front.
  if (!b.text().startsWith(Q(marke))) {
    CaretAuf(ps);
    TextEinfuegen(*Fenster, marke);
    // The caret keeps its place in the text, shifted by the inserted mark's length.
    CaretAuf(caret + static_cast<int>(marke.size()));
  } else {
    QTextCursor s = Caret();
    s.setPosition(ps);
    s.setPosition(ps + static_cast<int>(marke.size()), QTextCursor::KeepAnchor);
    // The removed mark goes to the clipboard, as inserted text does in TextEinfuegen.
    plattform().setzeZwischenablage(S(s.selectedText()));
    s.removeSelectedText();
    CaretSetzen(s);
    // The caret moves back by the mark's length but never before the paragraph start: a caret at
    // ps + 1 lands on ps.
    CaretAuf(std::max(caret - static_cast<int>(marke.size()), ps));
    // Removal does not go through TextEinfuegen, so the record's column is updated here.
    TextInDatensatz();
  }
  AbsatzFormatieren(*Fenster, ps);
  AlsGeaendertMarkieren();
}

// The list preview of the selected row follows the first characters of the shown text.
void VorschauNachfuehren() {
  if (!OptionListeDetails) return;
  // Only edits within the first 80 characters can change the preview, so later caret positions
  // return early.
  if (Caret().position() > kVorschauZeichen) return;
  QTableWidget* liste = Fenster->ui.Liste;
  const int r = liste->currentRow();
  if (r < 0) return;
  const std::string& art = Ergebnistabelle.zelle(r, erg::Art);
  const std::string& nummer = Ergebnistabelle.zelle(r, erg::Nummer);
  // The selected row must be the shown record of its kind; rows of any other kind are left alone.
  if (art == "L" && nummer != AktLiteraturId) return;
  if (art == "N" && nummer != AktNotizId) return;
  if (art != "L" && art != "N") return;
  std::string t = MitCrLf(GezeigterText());
  // The text is cut to 80 characters and its CRs become blanks, so the preview stays one line.
  t = Ersetzen(ZeichengenauKuerzen(t, kVorschauZeichen), "\r", " ");
  ErgebniszeileBereitstellen(r);
  // The cell is rewritten and repainted only when it does not already begin with this text.
  if (!BeginntMit(Ergebnistabelle.zelle(r, erg::Vorschau), t)) {
    Ergebnistabelle(r, erg::Vorschau) = t;
    liste->viewport()->update();
  }
}

}  // namespace

// Empty while no main window exists.
std::string EditorTextGespeichert() { return Fenster ? MitCrLf(GezeigterText()) : std::string(); }

void TextEinfuegen(TFenster& f, const std::string& text) {
  plattform().setzeZwischenablage(text);
  // Into the whole text, never into a part of a large one still loading.
  EditorFertigLaden();
  QTextCursor c = Caret();
  // insertText replaces a selection; line ends are made line feeds first.
  c.insertText(OhneCr(text));
  CaretSetzen(c);
  f.editor.EditorWidget()->setFocus();
  TextInDatensatz();
}

void EditorbefehleVerbinden(TFenster& f) {
  Ui::TFenster& ui = f.ui;
  // The keys, clicks and focus changes of both editors; every event goes on to the editor.
  auto* b = new Klickbinder(&f, "EditorFilter");
  // Key down counts the edit; key up marks the change and handles Enter, Escape and the mark keys.
  b->Ereignis(ui.Feldinhalt, [&f](QEvent* e) {
    if (e->type() == QEvent::KeyPress) f.editor.FeldinhaltKeyDown();
    if (e->type() == QEvent::KeyRelease) f.editor.FeldInhaltKeyUp(static_cast<QKeyEvent*>(e)->key());
    if (e->type() == QEvent::FocusIn) f.editor.feldinhaltEnter();
    if (e->type() == QEvent::FocusOut) f.editor.feldinhaltExit();
    return false;
  });
  // Mouse clicks arrive at the viewport rather than the text edit, so this filter sits on the
  // viewport.
  b->Ereignis(ui.Feldinhalt->viewport(), [&f](QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
      f.editor.FeldInhaltClick();
    // After the editor has placed its caret.
    if (e->type() == QEvent::MouseButtonDblClick)
      QMetaObject::invokeMethod(&f.editor, &Editorbereich::FeldinhaltDblClick, Qt::QueuedConnection);
    return false;
  });
  // The notes editor gets only key release and focus out: no key-down counting and no click
  // handling.
  b->Ereignis(ui.AnmerkungenMemo, [&f](QEvent* e) {
    if (e->type() == QEvent::KeyRelease) f.editor.FeldInhaltKeyUp(static_cast<QKeyEvent*>(e)->key());
    if (e->type() == QEvent::FocusOut) f.editor.feldinhaltExit();
    return false;
  });
  QObject::connect(ui.ButtonFett, &QAbstractButton::clicked, &f.editor, &Editorbereich::ButtonFettClick);
  QObject::connect(ui.ButtonKursiv, &QAbstractButton::clicked, &f.editor, &Editorbereich::ButtonKursivClick);
  QObject::connect(ui.ButtonSpiegelstrich, &QAbstractButton::clicked, &f.editor,
                   &Editorbereich::ButtonSpiegelstrichClick);
  QObject::connect(ui.ButtonUeberschrift, &QAbstractButton::clicked, &f.editor,
                   &Editorbereich::ButtonUeberschriftClick);
  QObject::connect(ui.ImageFont, &QAbstractButton::clicked, &f.editor, &Editorbereich::ImageFontClick);
  QObject::connect(ui.IconRefresh, &QAbstractButton::clicked, &f, &TFenster::IconRefreshClick);
  QObject::connect(ui.IconUndo, &QAbstractButton::clicked, &f.editor, &Editorbereich::ImageUndoClick);
  // The editor's own menu is replaced by one holding the list popup's actions;
  // PopupListePopup(true) enables copy and paste before it runs.
  ui.Feldinhalt->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(ui.Feldinhalt, &QWidget::customContextMenuRequested, &f, [&f](const QPoint& p) {
    QMenu menu(&f);
    menu.setObjectName("PopupListe");
    menu.addActions(f.liste.PopupListe->actions());
    f.editor.PopupListePopup(true);
    menu.exec(f.ui.Feldinhalt->mapToGlobal(p));
  });
  // The undo button stays hidden until FeldinhaltKeyDown shows it on the first key.
  ui.IconUndo->hide();
}

Editorbereich::Editorbereich(TFenster& f) : f(f), ui(f.ui) {}

void Editorbereich::ButtonFettClick() { Hervorheben("**"); }
void Editorbereich::ButtonKursivClick() { Hervorheben("*"); }
// Both buttons toggle the mark with its trailing blank at the paragraph start.
void Editorbereich::ButtonSpiegelstrichClick() { Absatzmarke("- "); }
void Editorbereich::ButtonUeberschriftClick() { Absatzmarke("# "); }

void Editorbereich::ImageFontClick() {
  Schrift s;
  s.name = S(ui.Feldinhalt->font().family());
  s.groesse = EditorSchriftgroesse;
  plattform().schriftWaehlen(s);
  // However the dialog was closed, its font is applied.
  FontDialogClose(s);
}

void Editorbereich::FontDialogClose(const Schrift& schrift) {
  QFont f = ui.Feldinhalt->font();
  f.setFamily(Q(schrift.name));
  // A size of zero or less keeps the current point size.
  if (schrift.groesse > 0) f.setPointSize(schrift.groesse);
  ui.Feldinhalt->setFont(f);
  EinstellungSetzen("feldinhaltfont", schrift.name);
  EinstellungSetzenZahl("fontsize", f.pointSize());
  EditorSchriftgroesse = f.pointSize();
  EditorSchriftart = schrift.name;
  // The list follows the editor's point size.
  QFont liste = ui.Liste->font();
  liste.setPointSize(EditorSchriftgroesse);
  ui.Liste->setFont(liste);
  QTextCharFormat z;
  z.setFontFamilies({Q(EditorSchriftart)});
  z.setFontPointSize(EditorSchriftgroesse);
  z.setForeground(ui.Feldinhalt->palette().color(QPalette::Text));
  z.setBackground(ui.Feldinhalt->palette().color(QPalette::Base));
  const NurFormat nurFormat;
  QTextCursor c(ui.Feldinhalt->document());
  c.setPosition(0);
  // Only the first kGanzerText characters get the font, colour and background directly.
  c.setPosition(std::min(kGanzerText, ui.Feldinhalt->document()->characterCount() - 1), QTextCursor::KeepAnchor);
  c.mergeCharFormat(z);
}

void TFenster::IconRefreshClick() {
  // The caret is kept across save and rendering and clamped afterwards, in case the text became
  // shorter.
  const int caret = ui.Feldinhalt->textCursor().position();
  DatensatzSichern();
  // Refresh also stamps the shown record with the current time and marks its table changed, even
  // without a text change.
  if (Modus == Tabellenart::Literatur && AktLiteratur > 0 && !Literatur.frei(AktLiteratur)) {
    Literatur(AktLiteratur, lit::Bearbeitung) = JetztStempel();
    LiteraturGeaendert = true;
  } else if (Modus == Tabellenart::Notizen && AktNotiz > 0 && !Notizen.frei(AktNotiz)) {
    Notizen(AktNotiz, notiz::datum) = JetztStempel();
    NotizenGeaendert = true;
  }
  TimerNeuStarten(*this);
  NachrichtenVerarbeiten();
  EditorFormatieren(*this, 0, kGanzerText, false);
  NachrichtenVerarbeiten();
  QTextCursor c = ui.Feldinhalt->textCursor();
  c.setPosition(std::clamp(caret, 0, ui.Feldinhalt->document()->characterCount() - 1));
  ui.Feldinhalt->setTextCursor(c);
}

void Editorbereich::ImageUndoClick() {
  // The whole editor text is replaced by UndoText and its start rendered again.
  FeldinhaltSetzen(*ui.Feldinhalt, UndoText);
  EditorFormatieren(f, 0, kGanzerText, false);
  // The text undone to is an edit of its own: it is committed on leaving.
  AlsGeaendertMarkieren();
}

void Editorbereich::FeldinhaltKeyDown() {
  // A text holding #lock# only gets a warning; the filter returns false, so the key still reaches
  // the editor.
  if (Enthaelt(FeldinhaltTextLesen(*ui.Feldinhalt), "#lock#")) Meldung("Diese Anmerkungen sind schreibgeschützt!");
  ui.IconUndo->show();
  if (!EditorGeaendert) BearbeitungZaehlen();
}

void Editorbereich::FeldInhaltKeyUp(int taste) {
  // Every key release counts as a change, navigation keys included.
  AlsGeaendertMarkieren();
  bool vorschau = false;
  const bool markdown = Markdown();
  if ((taste == Qt::Key_Return || taste == Qt::Key_Enter) && markdown) {
    const int caret = ui.Feldinhalt->textCursor().position();
    // After Enter the caret starts the new paragraph; caret − 2 lies in the text before the break,
    // so both paragraphs are rendered before the record is saved.
    AbsatzFormatieren(f, std::max(caret - 2, 0));
    AbsatzFormatieren(f, caret);
    vorschau = true;
    f.DatensatzSichern();
  }
  // These keys can complete an emphasis or list mark, so the caret's paragraph is rendered again.
  if (taste == Qt::Key_Asterisk || taste == Qt::Key_Plus) {
    if (markdown) AbsatzFormatieren(f, ui.Feldinhalt->textCursor().position());
    vorschau = true;
  }
  if (vorschau) VorschauNachfuehren();
  // CursorMerker keeps the last caret of the Markdown editor for FeldInhaltClick's read-only case.
  if (markdown) CursorMerker = ui.Feldinhalt->textCursor().position();
  if (taste == Qt::Key_Escape) {
    f.DatensatzSichern();
    ui.SuchEingabe->setFocus();
  }
}

void Editorbereich::FeldinhaltDblClick() {
  const QString text = ui.Feldinhalt->toPlainText();
  // The UTF-16 units are copied as they are, so the caret position, counted in UTF-16 units,
  // indexes the same character.
  const std::u16string t(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
  const std::string w = WortAmCursor(t, ui.Feldinhalt->textCursor().position());
  bool link = false;
  // The word counts as a link only when it begins with one of these prefixes.
  for (const char* anfang : {"http://", "https://", "file://", "note://", "ref://", "[="})
    link = link || BeginntMit(w, anfang);
  if (!link) return;
  NachrichtenVerarbeiten();
  // The word the double click selected is deselected before the link is followed.
  QTextCursor c = ui.Feldinhalt->textCursor();
  c.clearSelection();
  ui.Feldinhalt->setTextCursor(c);
  f.verweise.VerweisFolgen(w);
  NachrichtenVerarbeiten();
  EditorFormatieren(f, 0, kGanzerText, false);
  NachrichtenVerarbeiten();
}

void Editorbereich::FeldInhaltClick() {
  QTextEdit* e = ui.Feldinhalt;
  // In read-only state a click puts the caret back on the remembered position and makes the editor
  // editable; otherwise the clicked position is remembered.
  if (EditorNurLesen(*e)) {
    QTextCursor c = e->textCursor();
    c.setPosition(std::clamp(CursorMerker, 0, e->document()->characterCount() - 1));
    e->setTextCursor(c);
    EditorNurLesen(*e, false);
  } else {
    CursorMerker = e->textCursor().position();
  }
  e->viewport()->setCursor(Qt::IBeamCursor);
  e->setFocus();
}

void Editorbereich::feldinhaltEnter() {
  ui.Feldinhalt->viewport()->setCursor(Qt::IBeamCursor);
  SitzungssperrePruefen();
  LetzterFokus = "FeldInhalt";
}

void Editorbereich::feldinhaltExit() {
  if (EditorGeaendert) f.DatensatzSichern();
}

void Editorbereich::PopupListePopup(bool aufFeldinhalt) {
  // Copy and paste are enabled only when the popup opens on the editor.
  ui.MenuPopupKopieren->setEnabled(aufFeldinhalt);
  ui.MenuPopupEinfuegen->setEnabled(aufFeldinhalt);
}

void Editorbereich::MenuPopupEinfuegenClick() {
  // Paste is refused into a locked text; after inserting, the record is saved and the refresh
  // renders and stamps it.
  if (Enthaelt(GezeigterText(), "#lock#")) {
    Meldung("Die Anmerkung ist schreibgeschützt");
    return;
  }
  TextEinfuegen(f, plattform().zwischenablage());
  AlsGeaendertMarkieren();
  f.DatensatzSichern();
  f.IconRefreshClick();
}

void Editorbereich::MenuPopupKopierenClick() {
  // The selection is copied as plain text, without its formats.
  plattform().setzeZwischenablage(S(ui.Feldinhalt->textCursor().selection().toPlainText()));
}

}  // namespace zt
