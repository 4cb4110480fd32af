/*
 * Tests how a title record is saved into the Literatur table, along with the helpers the title
 * dialog relies on: type inference while typing, copying a stored source, name-field suggestions
 * and looking up a place from a publisher. Each test starts from a program reset and freshly set
 * up tables with kapazitaet_ rows. Rows are filled directly through Quelle, and records to save
 * are built with Neu and passed to TiteldatenSpeichern, which returns the row it wrote, or 0.
 * Messages from the code under test collect in p_.meldungen, and the checks read the table cells
 * and the flags LiteraturGeaendert and MaxLiteraturId afterwards.
 */
#include "store/Titeldaten.h"

#include <gtest/gtest.h>

#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

class Titeldaten : public ::testing::Test {
 protected:
  // The reset runs before TabellenEinrichten so that no rows, counts or flags from an earlier test
  // or loop pass carry over; tests that change kapazitaet_ or loop over cases call SetUp again
  // themselves.
  void SetUp() override {
    ProgrammZuruecksetzen();
    TabellenEinrichten(kapazitaet_);
  }
  void TearDown() override { ProgrammZuruecksetzen(); }

  // A used row with an Id and the given cells.
  static void Quelle(int zeile, const std::string& id, std::initializer_list<std::pair<int, std::string>> zellen = {}) {
    // Writes the cells straight into the table, bypassing TiteldatenSpeichern, so no defaults,
    // trimming or timestamps are applied to these rows.
    Literatur(zeile, lit::Id) = id;
    for (const auto& [spalte, wert] : zellen) Literatur(zeile, spalte) = wert;
    // Keeps AnzahlLiteratur in step with the rows written; the row is not checked first, so
    // calling Quelle twice for one row counts it twice.
    ++AnzahlLiteratur;
  }
  // The id is left as constructed, and TiteldatenSpeichern treats such a record as a new source,
  // as the first test shows; the type defaults to Buch.
  static Titeldatensatz Neu(std::initializer_list<std::pair<titel::Feld, std::string>> felder,
                            Publikationstyp typ = Publikationstyp::Buch) {
    Titeldatensatz d;
    for (const auto& [feld, wert] : felder) d.felder[feld] = wert;
    d.typ = typ;
    return d;
  }

  // Row capacity handed to TabellenEinrichten; a test that needs another size sets it and then
  // calls SetUp again.
  int kapazitaet_ = 20;
  test::PlattformRahmen rahmen_;
  // Declared after rahmen_ so that the reference binds to a member that is already constructed.
  test::TestPlattform& p_ = rahmen_.p;
};

// Rows 1 to 10 hold Ids "1" to "10", so the first free row is 11 and the next Id drawn is "11"; an
// empty book gets "o.A." for author and first author and "o.J." for year.
TEST_F(Titeldaten, EmptyNewBookTakesTheFirstFreeRowAndTheNextId) {
  for (int r = 1; r <= 10; ++r) Quelle(r, std::to_string(r));
  Titeldatensatz d = Neu({});
  ASSERT_EQ(TiteldatenSpeichern(d), 11);
  EXPECT_EQ(Literatur(11, lit::Id), "11");
  EXPECT_EQ(Literatur(11, lit::Typ), "Buch");
  EXPECT_EQ(Literatur(11, lit::Autor), "o.A.");
  EXPECT_EQ(Literatur(11, lit::Jahr), "o.J.");
  EXPECT_EQ(Literatur(11, lit::Erstautor), "o.A.");
  EXPECT_EQ(Literatur(11, lit::Bearbeitung), "202612151030");
  EXPECT_EQ(Literatur(11, lit::erstellt), "15.12.2026");
  for (int c : {lit::Titel, lit::Anmerkung, lit::Untertitel, lit::Verlag, lit::Ort, lit::Kurzzitat, lit::Vollzitat,
                lit::bearbeitungen})
    EXPECT_EQ(Literatur(11, c), "") << c;
  // The rebuilt search text includes the default author, so a search for "o.A." finds the new row.
  EXPECT_NE(Literatur(11, lit::Suchtext).find("o.A."), std::string::npos);
  // The defaults reach the dialog's fields too.
  EXPECT_EQ(d.felder[titel::Autor], "o.A.");
  EXPECT_EQ(d.felder[titel::Jahr], "o.J.");
  EXPECT_TRUE(LiteraturGeaendert);
  EXPECT_TRUE(p_.meldungen.empty());
}

// Each case starts from empty tables, so the save always lands in row 1; the last field of a case
// says whether the edited-volume message is expected.
TEST_F(Titeldaten, EditedVolumeRules) {
  struct Fall {
    const char* name;
    std::initializer_list<std::pair<titel::Feld, std::string>> felder;
    Publikationstyp typ;
    std::vector<std::pair<int, std::string>> erwartet;
    bool meldung;
  };
  // Only Sammelband records are rewritten: an editor moves into the author column with a message,
  // a journal turns the type into Artikel, and the Sammelband field moves into the title. A
  // Kapitel keeps its fields, and Keiner is saved as Buch.
  const Fall faelle[] = {
      {"editor becomes author",
       {{titel::Herausgeber, "Dorsek, Miren"}, {titel::Titel, "T"}},
       Publikationstyp::Sammelband,
       {{lit::Autor, "Dorsek, Miren"}, {lit::Herausgeber, ""}, {lit::Typ, "Sammelband"}},
       true},
      {"journal makes an article",
       {{titel::Autor, "A, B"}, {titel::Zeitschrift, "Zeitschrift"}},
       Publikationstyp::Sammelband,
       {{lit::Typ, "Artikel"}},
       false},
      {"edited volume becomes the title",
       {{titel::Autor, "A, B"}, {titel::Sammelband, "Der Band"}},
       Publikationstyp::Sammelband,
       {{lit::Titel, "Der Band"}, {lit::Sammelband, ""}},
       false},
      {"rules only for edited volumes",
       {{titel::Herausgeber, "Dorsek, Miren"}, {titel::Sammelband, "Der Band"}},
       Publikationstyp::Kapitel,
       {{lit::Autor, "o.A."},
        {lit::Herausgeber, "Dorsek, Miren"},
        {lit::Sammelband, "Der Band"},
        {lit::Typ, "Kapitel"}},
       false},
      {"no type selected saves a book", {}, Publikationstyp::Keiner, {{lit::Typ, "Buch"}}, false},
  };
  for (const Fall& f : faelle) {
    // SetUp resets the tables but not the platform's message list, which is why the next line
    // clears it.
    SetUp();
    p_.meldungen.clear();
    Titeldatensatz d = Neu(f.felder, f.typ);
    int r = TiteldatenSpeichern(d);
    ASSERT_EQ(r, 1) << f.name;
    for (const auto& [spalte, wert] : f.erwartet) EXPECT_EQ(Literatur(r, spalte), wert) << f.name << " " << spalte;
    EXPECT_EQ(p_.meldungen, f.meldung ? std::vector<std::string>{"ganze Sammelbände werden wie Bücher eingegeben"}
                                      : std::vector<std::string>{})
        << f.name;
  }
}

// Year, place and volume are trimmed, while title and pages are stored exactly as typed, spaces
// included.
TEST_F(Titeldaten, TrimmedFieldsAndFieldsAsTyped) {
  Titeldatensatz d = Neu({{titel::Jahr, "  2001 "},
                          {titel::Ort, " Ostrava  "},
                          {titel::Titel, "Titel  "},
                          {titel::Band, " 3 "},
                          {titel::Seiten, " 12-14 "}});
  int r = TiteldatenSpeichern(d);
  EXPECT_EQ(Literatur(r, lit::Jahr), "2001");
  EXPECT_EQ(Literatur(r, lit::Ort), "Ostrava");
  EXPECT_EQ(Literatur(r, lit::Band), "3");
  EXPECT_EQ(Literatur(r, lit::Titel), "Titel  ");
  EXPECT_EQ(Literatur(r, lit::Seiten), " 12-14 ");
}

// The record with id "17" is found in row 4. Id, creation date, note and both citations stay as
// stored, the edit time is renewed, the edit count goes from 4 to 5, and the first author is the
// text before the comma.
TEST_F(Titeldaten, ExistingSourceKeepsIdCreationAndUnsavedColumns) {
  Quelle(4, "17",
         {{lit::Titel, "Alt"},
          {lit::Anmerkung, "Meine Notiz"},
          {lit::Kurzzitat, "kurz"},
          {lit::Vollzitat, "voll"},
          {lit::erstellt, "01.02.2003"},
          {lit::Bearbeitung, "202001010000"},
          {lit::bearbeitungen, "4"}});
  Quelle(5, "18");
  Titeldatensatz d = Neu({{titel::Titel, "Neu"}, {titel::Autor, "Kestrand, Talvin A."}});
  d.id = "17";
  ASSERT_EQ(TiteldatenSpeichern(d), 4);
  EXPECT_EQ(Literatur(4, lit::Id), "17");
  EXPECT_EQ(Literatur(4, lit::erstellt), "01.02.2003");
  EXPECT_EQ(Literatur(4, lit::Bearbeitung), "202612151030");
  EXPECT_EQ(Literatur(4, lit::Titel), "Neu");
  EXPECT_EQ(Literatur(4, lit::Erstautor), "Kestrand");
  EXPECT_EQ(Literatur(4, lit::Anmerkung), "Meine Notiz");
  EXPECT_EQ(Literatur(4, lit::Kurzzitat), "kurz");
  EXPECT_EQ(Literatur(4, lit::Vollzitat), "voll");
  EXPECT_EQ(Literatur(4, lit::bearbeitungen), "5");
  EXPECT_EQ(Literatur(5, lit::Titel), "");
  // A MaxLiteraturId still at 0 shows that saving an existing source draws no new Id.
  EXPECT_EQ(MaxLiteraturId, 0);  // no new Id was drawn
}

// An id that matches no row returns 0, shows the message, writes no cell and leaves
// LiteraturGeaendert unset.
TEST_F(Titeldaten, SavingASourceWhoseIdIsGoneWritesNothing) {
  Quelle(1, "1");
  Titeldatensatz d = Neu({{titel::Titel, "Neu"}});
  d.id = "9";
  EXPECT_EQ(TiteldatenSpeichern(d), 0);
  EXPECT_EQ(p_.meldungen, std::vector<std::string>{"Die Literaturquelle existiert nicht (mehr)"});
  EXPECT_EQ(Literatur(1, lit::Titel), "");
  EXPECT_FALSE(LiteraturGeaendert);
}

// With all 5 rows used, the save grows the table beyond 5 rows, writes a row above 5 with Id "6",
// and leaves rows 1 to 5 unchanged.
TEST_F(Titeldaten, AFullTableGrowsInsteadOfOverwritingARow) {
  kapazitaet_ = 5;
  SetUp();
  for (int r = 1; r <= 5; ++r) Quelle(r, std::to_string(r), {{lit::Titel, "T" + std::to_string(r)}});
  Titeldatensatz d = Neu({{titel::Titel, "Neu"}});
  const int r = TiteldatenSpeichern(d);
  EXPECT_GT(Kapazitaet, 5);
  EXPECT_GT(r, 5);
  EXPECT_EQ(Literatur(r, lit::Id), "6");
  for (int z = 1; z <= 5; ++z) EXPECT_EQ(Literatur(z, lit::Titel), "T" + std::to_string(z));
}

// German and English type names map to the same type, and unknown names fall back to Buch.
// FremderTyp is still true for "article", so only the German names count as known; behaltenerTyp
// makes the save keep the stored "Webseite".
TEST_F(Titeldaten, KeptTypeAndTypesShownByTheRadios) {
  EXPECT_EQ(TypBeimFuellen("Artikel"), Publikationstyp::Artikel);
  EXPECT_EQ(TypBeimFuellen("article"), Publikationstyp::Artikel);
  EXPECT_EQ(TypBeimFuellen("chapter"), Publikationstyp::Kapitel);
  EXPECT_EQ(TypBeimFuellen("Sammelband"), Publikationstyp::Sammelband);
  EXPECT_EQ(TypBeimFuellen("Webseite"), Publikationstyp::Buch);
  EXPECT_TRUE(FremderTyp("Webseite"));
  EXPECT_TRUE(FremderTyp("article"));
  EXPECT_FALSE(FremderTyp("Kapitel"));
  Quelle(1, "1", {{lit::Typ, "Webseite"}});
  Titeldatensatz d = Neu({{titel::Titel, "Seite"}});
  d.id = "1";
  d.behaltenerTyp = "Webseite";
  TiteldatenSpeichern(d);
  EXPECT_EQ(Literatur(1, lit::Typ), "Webseite");
}

// Typing into Datum or Seiten turns a book into an article, and typing an editor turns it into a
// chapter; an existing Kapitel or Sammelband is kept.
TEST_F(Titeldaten, TypeInferenceWhileTyping) {
  using P = Publikationstyp;
  EXPECT_EQ(TypNachZeichen(titel::Datum, P::Buch), P::Artikel);
  EXPECT_EQ(TypNachZeichen(titel::Seiten, P::Buch), P::Artikel);
  EXPECT_EQ(TypNachZeichen(titel::Seiten, P::Kapitel), P::Kapitel);
  EXPECT_EQ(TypNachZeichen(titel::Herausgeber, P::Buch), P::Kapitel);
  EXPECT_EQ(TypNachZeichen(titel::Titel, P::Sammelband), P::Sammelband);

  TitelFelder f;
  f[titel::Herausgeber] = "Dor";
  // On release, the result turns on the lengths of the texts: Herausgeber "Dor" with empty Seiten
  // gives Sammelband, adding Seiten "12" gives Kapitel, and cutting Herausgeber to "Do" leaves
  // Buch.
  EXPECT_EQ(TypNachLoslassen(titel::Herausgeber, f, P::Kapitel), P::Sammelband);
  f[titel::Seiten] = "12";
  EXPECT_EQ(TypNachLoslassen(titel::Herausgeber, f, P::Buch), P::Kapitel);
  f[titel::Herausgeber] = "Do";
  EXPECT_EQ(TypNachLoslassen(titel::Herausgeber, f, P::Buch), P::Buch);
  // Releasing Verlag with Herausgeber "Do" gives Kapitel while Seiten is "12" and Sammelband once
  // Seiten is "1"; a one-byte Herausgeber "D" leaves Buch.
  EXPECT_EQ(TypNachLoslassen(titel::Verlag, f, P::Buch), P::Kapitel);
  f[titel::Seiten] = "1";
  EXPECT_EQ(TypNachLoslassen(titel::Verlag, f, P::Buch), P::Sammelband);
  f[titel::Herausgeber] = "D";
  EXPECT_EQ(TypNachLoslassen(titel::Verlag, f, P::Buch), P::Buch);
  f[titel::Zeitschrift] = "Zei";
  // With Zeitschrift "Zei", a one-byte Herausgeber still gives Sammelband, an empty one gives
  // Artikel, and "Ze" leaves Buch.
  EXPECT_EQ(TypNachLoslassen(titel::Zeitschrift, f, P::Buch), P::Sammelband);
  f[titel::Herausgeber].clear();
  EXPECT_EQ(TypNachLoslassen(titel::Zeitschrift, f, P::Buch), P::Artikel);
  f[titel::Zeitschrift] = "Ze";
  EXPECT_EQ(TypNachLoslassen(titel::Zeitschrift, f, P::Buch), P::Buch);
}

// The copy marks the title with " (Kopie)", blanks pages and ISBN, and takes author, year and
// publisher over unchanged.
TEST_F(Titeldaten, CopyOfAStoredSource) {
  Quelle(3, "3",
         {{lit::Titel, "Werk"},
          {lit::Autor, "Kestrand, Talvin"},
          {lit::Seiten, "1-9"},
          {lit::ISBN, "978-3"},
          {lit::Jahr, "2001"},
          {lit::Verlag, "Beck"}});
  TitelFelder f = KopieAusZeile(3);
  EXPECT_EQ(f[titel::Titel], "Werk (Kopie)");
  EXPECT_EQ(f[titel::Seiten], "");
  EXPECT_EQ(f[titel::ISBN], "");
  EXPECT_EQ(f[titel::Autor], "Kestrand, Talvin");
  EXPECT_EQ(f[titel::Jahr], "2001");
  EXPECT_EQ(f[titel::Verlag], "Beck");
}

// --- suggestions ---------------------------------------------------------------------------

using Liste = std::vector<std::string>;

// Name fields yield the trimmed text after the last ';', or nullopt when that text is empty.
// Herausgeber "Do" gives nullopt while "A; Dor" gives "Dor", and Verlage trims the whole text.
TEST_F(Titeldaten, TypedTextOfAField) {
  EXPECT_EQ(Vorschlagstext(Vorschlagsart::Autoren, "Kestrand, Talvin; Dor "), "Dor");
  EXPECT_EQ(Vorschlagstext(Vorschlagsart::Autoren, "Kestrand"), "Kestrand");
  EXPECT_EQ(Vorschlagstext(Vorschlagsart::Autoren, "Kestrand, T.;  "), std::nullopt);
  EXPECT_EQ(Vorschlagstext(Vorschlagsart::Herausgeber, "Do"), std::nullopt);
  EXPECT_EQ(Vorschlagstext(Vorschlagsart::Herausgeber, "A; Dor"), "Dor");
  EXPECT_EQ(Vorschlagstext(Vorschlagsart::Verlage, " C.H. Beck "), "C.H. Beck");
  EXPECT_EQ(Vorschlagstext(Vorschlagsart::Ort, ""), std::nullopt);
}

// Matching is case sensitive and may start inside a name; the suggestion begins where the typed
// text matched, so "sek" offers "sek, Miren". Editor lists are split at ';' into single names.
TEST_F(Titeldaten, AuthorSuggestions) {
  Quelle(1, "1", {{lit::Autor, "Dorsek, Miren"}});
  Quelle(2, "2", {{lit::Autor, "Arvela, Sini"}, {lit::Herausgeber, "Lindqvist, Aro; Brask, Ivo"}});
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Autoren, "Dor").eintraege, Liste{"Dorsek, Miren"});
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Autoren, "sek").eintraege, Liste{"sek, Miren"});
  // A name found only among a source's editors is offered from there.
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Autoren, "Lind").eintraege, Liste{"Lindqvist, Aro"});
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Autoren, "Brask").eintraege, Liste{"Brask, Ivo"});
  // Editors look at the editor list first, then at the authors.
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Herausgeber, "Dors").eintraege, Liste{"Dorsek, Miren"});
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Herausgeber, "a, ").eintraege, Liste{"a, Sini"});
  EXPECT_TRUE(VorschlaegeSammeln(Vorschlagsart::Autoren, "dor").eintraege.empty());
  // A typed text equal to a stored value is not its own suggestion.
  EXPECT_TRUE(VorschlaegeSammeln(Vorschlagsart::Autoren, "Dorsek, Miren").eintraege.empty());
  EXPECT_FALSE(VorschlaegeSammeln(Vorschlagsart::Autoren, "Dorsek, Miren").zeigen());
}

// Only the text after the last ';' is replaced, and the separator is written back as "; " even
// when it was typed without a space.
TEST_F(Titeldaten, ChoosingANameReplacesOnlyTheLastName) {
  EXPECT_EQ(NamenslisteMitWahl("Kestrand, T. A.; Dor", "Dorsek, Miren"), "Kestrand, T. A.; Dorsek, Miren");
  EXPECT_EQ(NamenslisteMitWahl("Kestrand, Talvin;Dorsek, Mi", "Dorsek, Miren"), "Kestrand, Talvin; Dorsek, Miren");
  EXPECT_EQ(NamenslisteMitWahl("Dor", "Dorsek, Miren"), "Dorsek, Miren");
}

// Journals match at the start of the name without regard to case, including "Ä". The entry is
// trimmed, and gesehen records the lower-case names seen, each between spaces.
TEST_F(Titeldaten, JournalsByTheStartOfTheNameInAnyCase) {
  Quelle(1, "1", {{lit::Zeitschrift, "Zeitschrift für Ethik "}});
  Quelle(2, "2", {{lit::Zeitschrift, "ÄRZTEBLATT"}});
  Vorschlagsliste v = VorschlaegeSammeln(Vorschlagsart::Zeitschriften, "zeit");
  EXPECT_EQ(v.eintraege, Liste{"Zeitschrift für Ethik"});
  EXPECT_EQ(v.gesehen, " zeitschrift für ethik ");
  EXPECT_TRUE(VorschlaegeSammeln(Vorschlagsart::Zeitschriften, "ethik").eintraege.empty());
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Zeitschriften, "ärzte").eintraege, Liste{"ÄRZTEBLATT"});
}

// Publishers and places match anywhere in the name but with case: "verlag" lies inside
// "Beispielverlag" while "Verlag" does not.
TEST_F(Titeldaten, PublishersAndPlacesAnywhereWithCase) {
  Quelle(1, "1", {{lit::Verlag, "Beispielverlag"}, {lit::Ort, "Ostrava"}});
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Verlage, "verlag").eintraege, Liste{"Beispielverlag"});
  EXPECT_TRUE(VorschlaegeSammeln(Vorschlagsart::Verlage, "Verlag").eintraege.empty());
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Ort, "trav").eintraege, Liste{"Ostrava"});
}

// Rows 1 to 10 hold "Verlag B" to "Verlag K"; rows are read from the highest down and the list
// stops at eight, so rows 10 to 3 give K down to D.
TEST_F(Titeldaten, EightPublishersFromTheHighestRows) {
  for (int r = 1; r <= 10; ++r) Quelle(r, std::to_string(r), {{lit::Verlag, "Verlag " + std::string(1, 'A' + r)}});
  Vorschlagsliste v = VorschlaegeSammeln(Vorschlagsart::Verlage, "Verlag");
  EXPECT_EQ(v.eintraege,
            (Liste{"Verlag K", "Verlag J", "Verlag I", "Verlag H", "Verlag G", "Verlag F", "Verlag E", "Verlag D"}));
  EXPECT_TRUE(v.zeigen());
}

// Row 2 is read first. "C.H. Beck" there hides "Beck" from row 1, but after the swap "C.H. Beck"
// does not lie inside the earlier "Beck", so both are listed.
TEST_F(Titeldaten, ACandidateInsideAnEarlierOneIsSkipped) {
  Quelle(1, "1", {{lit::Verlag, "Beck"}});
  Quelle(2, "2", {{lit::Verlag, "C.H. Beck"}});
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Verlage, "Bec").eintraege, Liste{"C.H. Beck"});
  Literatur(1, lit::Verlag) = "C.H. Beck";
  Literatur(2, lit::Verlag) = "Beck";
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Verlage, "Bec").eintraege, (Liste{"Beck", "C.H. Beck"}));
}

// Free rows 2 to 4 stop nothing: row 5 comes first, then row 1. The empty publisher matches row 5,
// whose place is "Bremen".
TEST_F(Titeldaten, AHoleBelowTheTopHidesNothing) {
  Quelle(1, "1", {{lit::Ort, "Brno"}});
  Quelle(5, "5", {{lit::Ort, "Bremen"}});
  EXPECT_EQ(VorschlaegeSammeln(Vorschlagsart::Ort, "Br").eintraege, (Liste{"Bremen", "Brno"}));
  EXPECT_EQ(OrtZuVerlag(""), "Bremen");
}

// The lower-case journal "z" matches "Z" and is listed, but zeigen is false for it.
TEST_F(Titeldaten, AOneByteCandidateIsListedButNotShown) {
  Quelle(1, "1", {{lit::Zeitschrift, "z"}});
  Vorschlagsliste v = VorschlaegeSammeln(Vorschlagsart::Zeitschriften, "Z");
  EXPECT_EQ(v.eintraege, Liste{"z"});
  EXPECT_FALSE(v.zeigen());
}

// Rows 1 to 3 share one publisher; row 4's publisher only starts with it, and rows 2 and 4 have no
// place.
TEST_F(Titeldaten, PlaceFollowsThePublisher) {
  Quelle(1, "1", {{lit::Verlag, "Beispielverlag"}, {lit::Ort, "Ostrava"}});
  Quelle(2, "2", {{lit::Verlag, "Beispielverlag"}, {lit::Ort, ""}});
  Quelle(3, "3", {{lit::Verlag, "Beispielverlag"}, {lit::Ort, "Brno"}});
  Quelle(4, "4", {{lit::Verlag, "Beispielverlag Nord"}, {lit::Ort, ""}});
  // A chosen publisher: the newest source whose publisher starts with it, also without a place.
  EXPECT_EQ(OrtZuVerlag("Beispielverlag"), "");
  EXPECT_EQ(OrtZuVerlag("Beispielverlag Nord"), "");
  EXPECT_EQ(OrtZuVerlag("Keiner"), std::nullopt);
  // A typed publisher: the lowest row with exactly that publisher and a place.
  EXPECT_EQ(OrtZuGetipptemVerlag("Beispielverlag", ""), "Ostrava");
  EXPECT_EQ(OrtZuGetipptemVerlag("Beispielverlag", "Wien"), std::nullopt);
  EXPECT_EQ(OrtZuGetipptemVerlag("B", ""), std::nullopt);
  EXPECT_EQ(OrtZuGetipptemVerlag("Beispielverlag Nord", ""), std::nullopt);
}

}  // namespace
}  // namespace zt
