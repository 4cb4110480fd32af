// The main list `Liste` on the search page: the recent records, moving the shown record to the
// top, the hit counter and the list's font size. The rows stand in Ergebnistabelle
// (store/Ergebnistabelle.h); list row i shows cell 5 of table row i in column 3.
#pragma once

#include <string>

#include "store/Ergebnistabelle.h"

namespace zt {

class TFenster;

// Fills table and list with the recently changed records, sorted by time, and selects row 0.
void ListeMitNeuestenFuellen(TFenster& f);
// Brings the shown record (Modus with AktNotizId or AktLiteraturId) to row 0; `text` is the
// note's title, used when the note is not in the list yet.
void NachObenInListe(TFenster& f, const std::string& text);
// Drops empty rows at the end of the list; one row always stays.
void LeereZeilenEntfernen(TFenster& f);
// Writes the hit counter `LabelTrefferzahl`.
void TrefferzahlAnzeigen(TFenster& f);
int NotizTrefferZaehlen(const TFenster& f);
int LiteraturTrefferZaehlen(const TFenster& f);
// Font size of the list for sizes 8 to 14; the Markdown editor's zoom is reset in every case.
void ListenSchriftgroesse(TFenster& f, int groesse);

// The columns of the list: only the text column shows anything; the narrow first column and the
// thin gap before the text keep the text clear of the edge, the other two stay hidden.
namespace listenspalte {
constexpr int Rand = 0, Leer = 1, Abstand = 2, Text = 3, Ende = 4;
constexpr int Anzahl = 5;
constexpr int Randbreite = 35, Abstandsbreite = 2;
}  // namespace listenspalte

// The list shows table rows 0 to zeilen - 1 in column 3 (the other columns carry nothing) and
// its first row that holds a record is selected (row 0 unless the row above the hits is empty).
void ListenzeilenZeigen(TFenster& f, int zeilen);

// The first list row whose table row holds a record; 0 when none does.
int ErsteBelegteZeile(const TFenster& f);

// The refresh timer: restarted (off, then on: the 500 ms count starts anew) and switched on
// (no effect while it runs).
void TimerNeuStarten(TFenster& f);
void TimerEinschalten(TFenster& f);

}  // namespace zt
