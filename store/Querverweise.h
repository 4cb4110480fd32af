// The candidates of the cross-reference page: notes and sources that a link can be made to.
//
// The table QListeTabelle holds at most 1000 candidates, each with its display text, its kind
// ("N" note, "L" source), its id and its change stamp; list item k of the page shows candidate k.
// A candidate is always a record in use: free rows are never offered, and an empty search term
// matches nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

struct Querverweiskandidat {
  std::string anzeige;  // a note's title; for a source first author, year and title, cut
  std::string art;      // "N" or "L"
  std::string id;       // nummer or Id
  std::string stempel;  // change stamp
  bool operator==(const Querverweiskandidat&) const = default;
};

inline constexpr std::size_t kQuerverweisHoechstzahl = 1000;
// A source's display text is cut to this many bytes, and cut back to a word end when it is
// still longer than one byte less.
inline constexpr std::size_t kQuerverweisAnzeigeBytes = 60;

extern std::vector<Querverweiskandidat> QListeTabelle;

// The display text of the source in row `zeile` of Literatur.
std::string QuerverweisQuellenAnzeige(int zeile);

// The records changed after `stichtag` (a plain text comparison of the change stamps), from the
// highest row down, in each row the note before the source; the number of candidates.
int NeuesteKandidatenEintragen(const std::string& stichtag);

// The two terms of a query typed into the filter field: the lower-case query split before its
// last word when it holds a blank, else the query twice (an empty query is a single blank).
struct Querverweisanfrage {
  std::string erster, zweiter;
};
Querverweisanfrage QuerverweisAnfrage(std::string_view eingabe);
// The records whose search text holds both terms; false (and the table unchanged) when the
// first term has fewer than 2 bytes.
bool KandidatenFiltern(std::string_view eingabe);

// Sorts the first `anzahl` candidates: newest first (`alphabetisch` false), or by display text
// in byte order. Candidates that compare equal keep their order.
void KandidatenSortieren(int anzahl, bool alphabetisch);
// Leading candidates with an empty display text: the list scrolls past them.
int LeereAnzeigenAmAnfang(int anzahl);

// The text inserted for a candidate: a blank, "note://" or "ref://" with the id, a blank and the
// display text, every blank of the link as "_", and a blank after it.
std::string QuerverweisText(const Querverweiskandidat& k);

// Back to the state before start-up: no candidates.
void QuerverweiseZuruecksetzen();

}  // namespace zt
