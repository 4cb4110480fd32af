// The rules of the source dialog that need no window: the fifteen fields and their columns, the
// publication type and how typing infers it, the rules for edited volumes, the defaults, the save
// into a row of Literatur, the copy of a stored source, and the suggestion lists that offer stored
// authors, editors, journals, publishers and places while a field is typed.
//
// The dialog holds its fields as UTF-8 texts in a TitelFelder; it reads them from its edits,
// hands them to these routines and writes back what they changed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The fifteen fields of the dialog, in the order of its rows.
namespace titel {
enum Feld : int {
  Autor,
  Titel,
  Untertitel,
  Jahr,
  Datum,
  Zeitschrift,
  Band,
  Nummer,
  Seiten,
  Herausgeber,
  Sammelband,
  Verlag,
  Ort,
  Auflage,
  ISBN
};
constexpr int Felder = 15;
}  // namespace titel

using TitelFelder = std::array<std::string, titel::Felder>;

// The column of Literatur that a field is stored in, and whether it is stored trimmed.
struct Feldspalte {
  int spalte;
  bool getrimmt;
};
extern const std::array<Feldspalte, titel::Felder> kFeldspalten;

// The four type radios; Keiner when the selected radio was deselected by a click on its label.
enum class Publikationstyp { Keiner, Buch, Artikel, Kapitel, Sammelband };

// Column 25 of a type: "Artikel", "Kapitel", "Sammelband", anything else "Buch".
std::string TypText(Publikationstyp typ);
// The radio that shows a stored type: the four German words, "article" and "chapter"; every
// other text shows as "Buch".
Publikationstyp TypBeimFuellen(std::string_view gespeichert);
// True when a stored type is none of the four German words: the save keeps it as it was unless
// the user changed the type.
bool FremderTyp(std::string_view gespeichert);

// The type after a typed character (letters, digits, Backspace, Enter) in a field.
Publikationstyp TypNachZeichen(titel::Feld feld, Publikationstyp typ);
// The type after a key was released in a field, the texts as they stand after the key.
Publikationstyp TypNachLoslassen(titel::Feld feld, const TitelFelder& f, Publikationstyp typ);

// The edited-volume rules, only while the type is Sammelband: an author-less volume takes the
// editor as its author (true is returned: the user is told), an untitled one takes the edited
// volume's name as its title, and one with a journal becomes an article.
bool SammelbandRegelnAnwenden(TitelFelder& f, Publikationstyp& typ);
// "o.J." for a missing year, "o.A." for a missing author.
void VorgabenSetzen(TitelFelder& f);

// The fields of the source in row `zeile`, unchanged.
TitelFelder FelderAusZeile(int zeile);
// The fields for "kopieren": the stored source with " (Kopie)" after its title and without
// pages and ISBN.
TitelFelder KopieAusZeile(int zeile);

// What the dialog saves.
struct Titeldatensatz {
  TitelFelder felder;
  Publikationstyp typ = Publikationstyp::Buch;
  // The stored type to keep (a type the radios cannot show, while no radio was changed).
  std::optional<std::string> behaltenerTyp;
  // The Id of the source the dialog was filled from; empty for a new source.
  std::string id;
};

// Saves the dialog into Literatur: a new source takes a new Id and a free row (the tables grow
// when none is free), an existing one the row that holds its Id now. Applies the edited-volume
// rules and the defaults to the fields (so the dialog can show what was stored), writes the
// fifteen fields, the type, Erstautor, the change stamp, erstellt when empty and the search
// text, and marks the table modified. Returns the row, or 0 when the source's Id is no longer
// in the table (the user is told, nothing is written).
int TiteldatenSpeichern(Titeldatensatz& d);

// The message shown when a source to be edited or saved is not in the table.
extern const char* const kQuelleFehlt;

// --- suggestions ---------------------------------------------------------------------------

enum class Vorschlagsart { Autoren, Herausgeber, Zeitschriften, Verlage, Ort };
// The caption that names the kind ("Autoren", "Herausgeber", "Zeitschriften", "Verlage", "Ort").
std::string VorschlagsartText(Vorschlagsart art);
std::optional<Vorschlagsart> VorschlagsartAusText(std::string_view text);

// The most entries a suggestion list holds.
constexpr int kVorschlaegeHoechstens = 8;

struct Vorschlagsliste {
  std::vector<std::string> eintraege;
  // A blank, then each accepted candidate followed by a blank (journals in lower case).
  std::string gesehen = " ";
  // The panel shows the list only when it holds something and the seen text is longer than 3.
  bool zeigen() const { return !eintraege.empty() && gesehen.size() > 3; }
};

// The text that a field's content asks suggestions for, or nothing when the field asks none
// (an empty text; an editor text of 2 bytes or fewer). Authors and editors: the part after the
// last ";" (at most 1000 bytes), trimmed; the others: the whole text, trimmed.
std::optional<std::string> Vorschlagstext(Vorschlagsart art, std::string_view feldtext);
// Collects the suggestions for a typed text over the used rows, highest row first.
Vorschlagsliste VorschlaegeSammeln(Vorschlagsart art, std::string_view getippt);
// An author or editor list after a choice: what was typed after the last ";" is replaced by the
// choice, after a blank; without a ";" the choice alone.
std::string NamenslisteMitWahl(std::string_view feldtext, std::string_view wahl);
// The place of the newest source whose publisher starts with `verlag` (also an empty place), or
// nothing when no source has such a publisher.
std::optional<std::string> OrtZuVerlag(std::string_view verlag);
// The place for a typed publisher when the place field is entered empty: the place of the
// lowest row whose publisher is exactly `verlag` and whose place is not empty.
std::optional<std::string> OrtZuGetipptemVerlag(std::string_view verlag, std::string_view ort);

}  // namespace zt
