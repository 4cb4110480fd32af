#include <QFont>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/EditorHilfe.h"
#include "citations/Literaturangabe.h"
#include "store/Suchtext.h"

namespace zt {
namespace {

using test::NotizSetzen;
using test::QuelleSetzen;

class Oeffnen : public test::EditorRahmen {};

TEST_F(Oeffnen, NoteWithDatesEditCountAndBacklinks) {
  TFenster& f = Gezeigt();
  NotizSetzen(51, "12", "Ziel", "Text\r\nzweite Zeile", "190001010101");
  Notizen(51, notiz::erstellt) = "202105031200";
  Notizen(51, notiz::bearbeitungen) = "12";
  NotizSetzen(52, "13", "Verweis", "siehe note://12_Ziel");
  NotizOeffnen("Ziel");
  EXPECT_EQ(Modus, Tabellenart::Notizen);
  EXPECT_EQ(AktNotiz, 51);
  EXPECT_EQ(AktNotizId, "12");
  EXPECT_EQ(AktTitel, "Ziel");
  EXPECT_EQ(Memo(), "Text\nzweite Zeile");
  EXPECT_EQ(Text(f.ui.LabelTitel), "Ziel");
  EXPECT_EQ(Text(f.ui.LabelGeaendertAm), "01.01.2010 (vor mehr als 10 Jahren)");
  EXPECT_EQ(Text(f.ui.LabelErstelltAm), "12 Bearbeitungen seit 03.05.2021");
  EXPECT_EQ(Rueckverweistabelle[1].ziel, "note://13 Verweis");
  EXPECT_TRUE(Rueckverweistabelle[2].ziel.empty());
}

TEST_F(Oeffnen, BadEditCountsAreResetAndShowOnlyTheDate) {
  TFenster& f = Gezeigt();
  for (const std::string zaehler : {"12345", ""}) {
    NotizSetzen(51, "12", "Ziel", "x");
    Notizen(51, notiz::erstellt) = "202105031200";
    Notizen(51, notiz::bearbeitungen) = zaehler;
    NotizOeffnen("Ziel");
    EXPECT_EQ(Notizen(51, notiz::bearbeitungen), "1") << zaehler;
    EXPECT_EQ(Text(f.ui.LabelErstelltAm), "03.05.2021") << zaehler;
  }
  // An empty title changes nothing; an unknown one shows the empty row 0.
  NotizOeffnen("");
  EXPECT_EQ(AktNotiz, 51);
  NotizOeffnen("Gibt es nicht");
  EXPECT_EQ(AktNotiz, 0);
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(AktNotizId, "");
}

TEST_F(Oeffnen, EditorChoiceByMarkdownModeAndNoWordWrap) {
  TFenster& f = Gezeigt();
  OptionMarkdown = true;
  NotizSetzen(51, "1", "Breit", "Tabelle #nowordwrap#");
  NotizSetzen(52, "2", "Normal", "Markdown");
  NotizOeffnen("Breit");
  EXPECT_EQ(EditorInGebrauch, Editor::Memo);
  EXPECT_EQ(f.ui.AnmerkungenMemo->font().family(), "Courier");
  EXPECT_EQ(f.ui.AnmerkungenMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_TRUE(f.ui.Feldinhalt->isHidden());
  EXPECT_EQ(Rich(), "");
  NotizOeffnen("Normal");
  EXPECT_EQ(EditorInGebrauch, Editor::Markdown);
  EXPECT_EQ(Rich(), "Markdown");
  EXPECT_EQ(Memo(), "");
  EXPECT_TRUE(f.ui.AnmerkungenMemo->isHidden());
  EXPECT_EQ(f.ui.Feldinhalt->textCursor().position(), 1);
  // A text beyond what the rich-text editor can lay out goes into the plain editor, wrapped.
  std::string riesig;
  while (riesig.size() <= (std::size_t{8} << 20)) riesig += "Eine Zeile von vielen\r\n";
  NotizSetzen(53, "3", "Riesig", riesig);
  NotizOeffnen("Riesig");
  EXPECT_EQ(EditorInGebrauch, Editor::Memo);
  EXPECT_EQ(f.ui.AnmerkungenMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_TRUE(f.ui.Feldinhalt->isHidden());
  EXPECT_EQ(Rich(), "");
}

TEST_F(Oeffnen, SourceByTheDigitsOfItsId) {
  TFenster& f = Gezeigt();
  QuelleSetzen(3, "77", "van Dyke", "1970", "Ein Buch", "Anmerkung");
  Literatur(3, lit::Autor) = "van Dyke, A.";
  Literatur(3, lit::Typ) = "Buch";
  NotizSetzen(51, "1", "Zitiert", "[=77#12-Kestrand (1970)=]");
  QuelleOeffnen("ref77");
  EXPECT_EQ(Modus, Tabellenart::Literatur);
  EXPECT_EQ(AktLiteratur, 3);
  EXPECT_EQ(AktLiteraturId, "77");
  EXPECT_EQ(AktDatensatzId, "77");
  EXPECT_EQ(CiteSchluessel, "\\cite{vanDyke1970-77}");
  EXPECT_EQ(AktTitel, "van Dyke (1970) Ein Buch");
  EXPECT_EQ(Memo(), "Anmerkung");
  EXPECT_EQ(AktDaten[lit::Titel], "Ein Buch");
  EXPECT_EQ(Rueckverweistabelle[1].ziel, "note://1 Zitiert");
  EXPECT_EQ(Text(f.ui.LabelVollzitat), LiteraturangabeFormatieren(false));
}

TEST_F(Oeffnen, TheCiteKeyHoldsNothingBibtexRefuses) {
  Gezeigt();
  QuelleSetzen(4, "78", "Aks{\\i}n et al.", "o.J.", "Ein Buch", "");
  QuelleOeffnen("78");
  EXPECT_EQ(CiteSchluessel, "\\cite{Aks\xC4\xB1netal.o.J.-78}");
}

TEST_F(Oeffnen, UnknownSourceChangesNothingShown) {
  Gezeigt();
  NotizSetzen(51, "1", "Notiz", "alt");
  NotizOeffnen("Notiz");
  F().ui.AnmerkungenMemo->setPlainText("getippt");
  EditorGeaendert = true;
  QuelleOeffnen("999");
  EXPECT_EQ(Modus, Tabellenart::Notizen);
  EXPECT_EQ(AktNotiz, 51);
  EXPECT_EQ(AktLiteraturId, "");
  EXPECT_EQ(Memo(), "getippt");
  EXPECT_TRUE(EditorGeaendert);
}

TEST_F(Oeffnen, LongTitlesAreShortenedWordByWordAndTheLoopEnds) {
  auto lang = [](int n) { return [n](const std::string& s) { return Zeichenzahl(s) > n; }; };
  EXPECT_EQ(TextKuerzen("eins zwei drei vier", lang(12)), "eins zwei...");
  EXPECT_EQ(TextKuerzen("Einwortohneende", lang(3)), "Einwortohneende");
  EXPECT_EQ(Zeichenzahl("Grüße"), 5);
}

// Opening the record already shown keeps its document; any change of the document or of the
// record's text loads it again, and the text read back is always the editor's.
TEST_F(Oeffnen, TheSameTextIsNotLoadedTwiceAndEveryChangeIsSeen) {
  TFenster& f = Gezeigt();
  QPlainTextEdit* memo = f.ui.AnmerkungenMemo;
  int aenderungen = 0;
  QObject::connect(memo->document(), &QTextDocument::contentsChange, memo, [&] { ++aenderungen; });
  NotizSetzen(51, "1", "Eine", "Zeile 1\r\nZeile 2 mit a\u00A0b");
  NotizSetzen(52, "2", "Zwei", "Zeile 1\r\nZeile 2 mit a\u00A0b");
  NotizZeileOeffnen(51);
  const std::string gezeigt = f.editor.EditorStandLesen().text;
  EXPECT_EQ(gezeigt, Memo());
  QTextCursor c = memo->textCursor();
  c.setPosition(5);
  memo->setTextCursor(c);
  aenderungen = 0;
  NotizZeileOeffnen(51);
  EXPECT_EQ(aenderungen, 0);
  EXPECT_EQ(memo->textCursor().position(), 0);
  EXPECT_EQ(f.editor.EditorStandLesen().text, gezeigt);

  // Typed text is read back, and opening the record again shows the stored text.
  c.setPosition(0);
  c.insertText("neu ");
  EXPECT_EQ(f.editor.EditorStandLesen().text, "neu " + gezeigt);
  NotizZeileOeffnen(51);
  EXPECT_EQ(f.editor.EditorStandLesen().text, gezeigt);
  EXPECT_EQ(Memo(), gezeigt);
  // Another row with the same text, and a text of the same length, are loaded.
  aenderungen = 0;
  NotizZeileOeffnen(52);
  EXPECT_GT(aenderungen, 0);
  Notizen(52, notiz::inhalt) = "Zeile 1\r\nZeile 2 mit ab\u00A0";
  NotizZeileOeffnen(52);
  EXPECT_EQ(Memo(), S(QString::fromUtf8("Zeile 1\nZeile 2 mit ab\u00A0").replace(QChar(0xA0), u' ')));
  EXPECT_EQ(f.editor.EditorStandLesen().text, Memo());
  memo->clear();
  EXPECT_EQ(f.editor.EditorStandLesen().text, "");
}

// Showing a note and reading it back as the start-up does grows with its bytes, not faster: ten
// times the bytes may take at most forty times as long (linear work gives about ten).
TEST_F(Oeffnen, AGreatNoteIsShownInTimeLinearInItsBytes) {
  TFenster& f = Gezeigt();
  auto dauer = [&](std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "Wissenschaft und Gedächtnis, a & b <b>Zitat</b>\r\n";
    NotizSetzen(51, "1", "Gross", text);
    NotizSetzen(52, "2", "Klein", "x");
    const auto erwartet = text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    double beste = 1e30;
    for (int lauf = 0; lauf < 3; ++lauf) {
      NotizZeileOeffnen(52);
      const auto a = std::chrono::steady_clock::now();
      NotizZeileOeffnen(51);
      EXPECT_EQ(f.editor.EditorStandLesen().text.size(), erwartet);
      NotizZeileOeffnen(51);
      (void)f.editor.EditorStandLesen();
      beste = std::min(beste, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
    }
    return beste;
  };
  const double klein = dauer(400'000);
  const double gross = dauer(4'000'000);
  EXPECT_LT(gross, 40 * klein + 0.05) << klein << " s gegen " << gross << " s";
}

// The large texts in either editor: the plain one, and the Markdown one in Markdown mode.
class GrosserText : public test::EditorRahmen, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EditorRahmen::SetUp();
    OptionMarkdown = GetParam();
  }
  QTextDocument* Dokument() { return GetParam() ? F().ui.Feldinhalt->document() : F().ui.AnmerkungenMemo->document(); }
  bool NurLesen() { return GetParam() ? F().ui.Feldinhalt->isReadOnly() : F().ui.AnmerkungenMemo->isReadOnly(); }
  int Caret() {
    return GetParam() ? F().ui.Feldinhalt->textCursor().position() : F().ui.AnmerkungenMemo->textCursor().position();
  }
  std::string Angezeigt() { return S(Dokument()->toPlainText()); }
};

// A text of megabytes goes in piece by piece: meanwhile the editor is read-only (whatever lifts
// that otherwise) and is read as the whole text, a rendering goes on with the load, an insert
// first puts the rest in, and the editor ends as a load at once leaves it.
// (Texts this long are compared with EXPECT_TRUE: a failure prints no megabytes.)
TEST_P(GrosserText, GoesInPieceByPieceAndIsAlwaysReadWhole) {
  TFenster& f = Gezeigt();
  std::string text;
  while (text.size() < 3'000'000) text += "Gedächtnis a\u00A0b, Zeile\r\n";
  NotizSetzen(51, "1", "Gross", "# Kopf **fett**\r\n" + text);
  NotizSetzen(52, "2", "Klein", "x");
  NotizZeileOeffnen(51);
  const QString ganz = Q("# Kopf **fett**\r\n" + text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const std::string erwartet = S(QString(ganz).replace(QChar(0xA0), u' '));
  const int caret = GetParam() ? 1 : 0;
  ASSERT_TRUE(EditorLaedtNoch());
  EXPECT_TRUE(NurLesen());
  EXPECT_LT(Angezeigt().size(), erwartet.size());
  EXPECT_TRUE(f.editor.EditorStandLesen().text == erwartet);
  f.AppActivate();
  EditorFormatieren(f, 0, 10000, true);
  EXPECT_TRUE(EditorLaedtNoch());
  EXPECT_TRUE(NurLesen());
  // Opening it again goes on with the same load.
  NotizZeileOeffnen(51);
  EXPECT_TRUE(EditorLaedtNoch());
  while (EditorLaedtNoch()) QApplication::processEvents();
  EXPECT_FALSE(NurLesen());
  EXPECT_FALSE(Dokument()->isUndoAvailable());
  EXPECT_FALSE(Dokument()->isModified());
  EXPECT_TRUE(Angezeigt() == erwartet);
  EXPECT_EQ(Dokument()->blockCount(), ganz.count(u'\n') + 1);
  EXPECT_TRUE(f.editor.EditorStandLesen().text == erwartet);
  EXPECT_EQ(Caret(), caret);

  // An insert while it loads goes into the whole text; another record shown stops the load.
  NotizZeileOeffnen(52);
  NotizZeileOeffnen(51);
  ASSERT_TRUE(EditorLaedtNoch());
  TextEinfuegen(f, "neu ");
  EXPECT_FALSE(EditorLaedtNoch());
  EXPECT_TRUE(Angezeigt() == erwartet.substr(0, caret) + "neu " + erwartet.substr(caret));
  NotizZeileOeffnen(52);
  NotizZeileOeffnen(51);
  ASSERT_TRUE(EditorLaedtNoch());
  NotizZeileOeffnen(52);
  EXPECT_FALSE(EditorLaedtNoch());
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(Angezeigt(), "x");
  EXPECT_FALSE(NurLesen());
}

// What is read while a large text loads is what the editor holds once it is in, for texts the
// editor gives back unchanged and for texts with characters it turns into others or cannot hold.
TEST_P(GrosserText, IsReadDuringTheLoadAsTheEditorHoldsItAfterwards) {
  TFenster& f = Gezeigt();
  const std::vector<std::string> zeilen = {
      "Gedächtnis und Ähnliches, Zeile\r\n", "Zeile \xF0\x9F\x98\x80 und \xE4\xB8\xAD\n",
      "Zeile mit \xE2\x80\xA8 Trenner\r",    "Zeile mit \xEF\xB7\x90 Marke\n",
      "kaputt \xFF\xC3 und \xED\xA0\x80\n",  "Zeile mit \xEF\xBB\xBF Marke\n"};
  for (std::size_t k = 0; k < zeilen.size(); ++k) {
    std::string text = k == 0 ? "\xEF\xBB\xBF" : "";
    while (text.size() < 1'500'000) text += zeilen[k];
    NotizSetzen(51, "1", "Gross", text);
    NotizSetzen(52, "2", "Klein", "x");
    NotizZeileOeffnen(52);
    NotizZeileOeffnen(51);
    ASSERT_TRUE(EditorLaedtNoch()) << k;
    const std::string waehrend = f.editor.EditorStandLesen().text;
    while (EditorLaedtNoch()) QApplication::processEvents();
    EXPECT_TRUE(waehrend == Angezeigt()) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Editoren, GrosserText, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Markdown" : "Schlicht"; });

class Auffrischen : public test::EditorRahmen {};

TEST_F(Auffrischen, TypedTextIsCommittedBeforeAnotherRowIsShown) {
  TFenster& f = Gezeigt();
  NotizSetzen(51, "1", "Erste", "alt");
  NotizSetzen(52, "2", "", "ohne Titel");
  Listenzeile(0, "N", "1", 51, "Erste");
  Listenzeile(1, "N", "2", 52, "");
  ZeileWaehlen(0, 2);
  f.TimerTimer();
  EXPECT_EQ(Memo(), "alt");
  f.ui.AnmerkungenMemo->setPlainText("neu getippt\nZeile");
  EditorGeaendert = true;
  // The untitled note opens by its row.
  f.ui.Liste->setCurrentCell(1, 3);
  f.TimerTimer();
  EXPECT_EQ(Notizen(51, notiz::inhalt), "neu getippt\r\nZeile");
  EXPECT_EQ(AktNotiz, 52);
  EXPECT_EQ(AktNotizId, "2");
  EXPECT_EQ(Memo(), "ohne Titel");
  EXPECT_FALSE(EditorGeaendert);
}

TEST_F(Auffrischen, RowMovedSinceTheListWasFilledIsFoundByItsNumber) {
  TFenster& f = Gezeigt();
  NotizSetzen(60, "7", "Gleich", "richtig");
  NotizSetzen(51, "8", "Gleich", "falsch");
  Listenzeile(0, "N", "7", 55, "Gleich");
  ZeileWaehlen(0, 1);
  f.TimerTimer();
  EXPECT_EQ(AktNotiz, 60);
  EXPECT_EQ(Memo(), "richtig");
}

TEST_F(Auffrischen, SourceRowShowsReferencePanelFootnoteAndKeywords) {
  TFenster& f = Gezeigt();
  Schlagwoerter = {"Ethik", "", "Logik", "Fehlt"};
  QuelleSetzen(3, "77", "Kestrand", "1970", "Titel", "über ethik und LOGIK");
  Literatur(3, lit::Suchtext) = "Kestrand Titel über ethik und LOGIK über ethik und logik";
  Listenzeile(0, "L", "77", 3, "Kestrand (1970) Titel");
  ZeileWaehlen(0, 1);
  f.TimerTimer();
  EXPECT_EQ(Modus, Tabellenart::Literatur);
  EXPECT_EQ(Text(f.ui.LabelFussnote), "[=77=]");
  EXPECT_FALSE(f.ui.PanelVollzitat2->isHidden());
  EXPECT_EQ(Text(f.ui.PanelVergebeneKeywords), "Ethik Logik ");
  EXPECT_FALSE(f.ui.PanelVergebeneKeywords->isHidden());
  EXPECT_EQ(f.ui.PanelUnterDemText->height(), 1);
}

// A note's search text is kept split (its text part read from the cells): the keywords found
// where it is stored are those of the whole search text, a keyword the lower-case copy does not
// keep ("a-b") and one across title and text among them.
TEST_F(Auffrischen, KeywordsOfANoteAreThoseOfItsWholeSearchText) {
  Gezeigt();
  NotizSetzen(51, "12", "Kapitel", "Über Ethik, a-b und LOGIK");
  NotizSuchtext(51);
  ASSERT_TRUE(Notizen.geteilt(51));
  const std::vector<std::string> woerter = {"Ethik", "a-b", "", "Fehlt", "Logik", "Kapitel Über", "a b", "logik x"};
  EXPECT_EQ(VergebeneSchlagwoerter(woerter, Notizen, 51), "Ethik a-b Logik Kapitel Über a b ");
  EXPECT_EQ(VergebeneSchlagwoerter(woerter, Notizen, 51), VergebeneSchlagwoerter(woerter, SuchtextVon(Notizen, 51)));
}

TEST_F(Auffrischen, MarkerPicturesAndBacklinkTrees) {
  TFenster& f = Gezeigt();
  NotizSetzen(51, "12", "Ziel", "x #pin# #tag#");
  NotizSetzen(52, "13", "Beta", "note://12_Ziel");
  NotizSetzen(53, "14", "alpha", "note://12-Ziel");
  Listenzeile(0, "N", "12", 51, "Ziel");
  ZeileWaehlen(0, 1);
  f.TimerTimer();
  EXPECT_EQ(f.ui.ImagePin->pixmap().cacheKey(), f.ui.ImagePinVoll->pixmap().cacheKey());
  EXPECT_EQ(f.ui.ImageStern->pixmap().cacheKey(), f.ui.ImageSternVoll->pixmap().cacheKey());
  EXPECT_EQ(f.ui.IconLock->pixmap().cacheKey(), f.ui.ImageUnlocked->pixmap().cacheKey());
  ASSERT_EQ(f.ui.BaumVerweise->topLevelItemCount(), 2);
  EXPECT_EQ(S(f.ui.BaumVerweise->topLevelItem(0)->text(0)), "alpha");
  EXPECT_EQ(S(f.ui.BaumVerweise->topLevelItem(1)->text(0)), "Beta");
  EXPECT_EQ(f.ui.PanelUnterDemText->height(), static_cast<int>(80 * AuffrischSkalierung()));
}

// The refresh that shows a note of many megabytes (loaded in pieces) gives the keyword panel, the
// marker pictures and the title it gives for the same note small, in a time that grows with the
// bytes: ten times the bytes may take at most forty times as long (linear work gives about ten).
TEST_F(Auffrischen, ALargeNoteShowsWhatItShowsSmallInTimeLinearInItsBytes) {
  TFenster& f = Gezeigt();
  Schlagwoerter = {"Ethik", "Fehlt", "Logik", "Ästhetik", "a-b", "Gross Über"};
  struct Gezeigtes {
    std::string schlagwoerter, titel;
    qint64 pin, lock, stern;
    bool operator==(const Gezeigtes&) const = default;
  };
  auto zeigen = [&](std::size_t bytes, double& beste) {
    std::string text = "Über #pin# Ethik\r\n";
    while (text.size() < bytes) text += "Wissenschaft und Gedächtnis, a & b <b>Zitat</b>\r\n";
    text += "Ästhetik, a-b und LOGIK #tag#";
    NotizSetzen(51, "1", "Gross", text);
    NotizSetzen(52, "2", "Klein", "x");
    // The search texts as the start-up leaves them: all built.
    SuchtextFortschritt = 0;
    SuchtexteAufbauen(Kapazitaet);
    SuchtextFortschritt = 1;
    Listenzeile(0, "N", "1", 51, "Gross");
    ZeileWaehlen(0, 1);
    beste = 1e30;
    for (int lauf = 0; lauf < 3; ++lauf) {
      NotizZeileOeffnen(52);
      const auto a = std::chrono::steady_clock::now();
      f.TimerTimer();
      beste = std::min(beste, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
    }
    Gezeigtes g{Text(f.ui.PanelVergebeneKeywords), Text(f.ui.LabelTitel), f.ui.ImagePin->pixmap().cacheKey(),
                f.ui.IconLock->pixmap().cacheKey(), f.ui.ImageStern->pixmap().cacheKey()};
    NotizZeileOeffnen(52);  // ends the load
    return g;
  };
  double kurz = 0, klein = 0, gross = 0;
  const Gezeigtes erwartet = zeigen(0, kurz);
  EXPECT_EQ(erwartet.schlagwoerter, "Ethik Logik Ästhetik a-b Gross Über ");
  EXPECT_EQ(erwartet.titel, "Gross");
  EXPECT_EQ(erwartet.pin, f.ui.ImagePinVoll->pixmap().cacheKey());
  EXPECT_EQ(erwartet.lock, f.ui.ImageUnlocked->pixmap().cacheKey());
  EXPECT_EQ(erwartet.stern, f.ui.ImageSternVoll->pixmap().cacheKey());
  EXPECT_TRUE(zeigen(4'000'000, klein) == erwartet);
  EXPECT_TRUE(zeigen(40'000'000, gross) == erwartet);
  EXPECT_LT(gross, 40 * klein + 0.05) << klein << " s gegen " << gross << " s";
}

TEST_F(Auffrischen, FocusRuleAndSearchAsYouType) {
  FokusLage l;
  EXPECT_FALSE(SuchfeldFokussieren(l));
  l.ideenSeite = true;
  EXPECT_TRUE(SuchfeldFokussieren(l));
  for (bool FokusLage::*sperre : {&FokusLage::suchfeldVersteckt, &FokusLage::formNeuSichtbar, &FokusLage::listeHatFokus,
                                  &FokusLage::andereSuchseite, &FokusLage::textLeer}) {
    FokusLage k = l;
    k.*sperre = true;
    EXPECT_FALSE(SuchfeldFokussieren(k));
  }
  l.ideenSeite = false;
  l.letzterFokusListe = true;
  EXPECT_TRUE(SuchfeldFokussieren(l));

  EXPECT_FALSE(SucheFaellig("ab", ""));
  EXPECT_TRUE(SucheFaellig("abc", "ab"));
  EXPECT_FALSE(SucheFaellig("ABC", "abc"));
  EXPECT_TRUE(SucheFaellig("abd", "abc"));
}

TEST_F(Auffrischen, RowHeightOfTheList) {
  EXPECT_EQ(Zeilenhoehe(true, 12, 1.0), 65);
  EXPECT_EQ(Zeilenhoehe(false, 10, 1.0), 25);
  EXPECT_EQ(Zeilenhoehe(false, 14, 1.5), 42);
}

}  // namespace
}  // namespace zt
