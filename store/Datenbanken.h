// The start-up's read of both database files from their contents: ideen.xml into Notizen and
// literatur.xml into Literatur. The sources are read on a second thread while this thread reads
// the cards; that thread writes into no table and allocates little (one heap serves all threads,
// and two threads filling cells at once would mostly wait for it): this thread puts the sources
// into their rows afterwards. What the caller does with the finding of ideen.xml (tell the user,
// end the program) still comes between the two, and nothing of the second thread is ever shown.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "store/Datenbankdatei.h"

namespace zt {

struct Datenbankbefunde {
  Dateibefund ideen;
  Dateibefund literatur;
};

// Does what NotizenLesen(ideen), then nachIdeen(the finding of ideen.xml), then
// LiteraturLesen(Tabellenart::Literatur, literatur) do one after the other: the same cells, counters, flags
// and capacity, and whatever nachIdeen shows or throws at the same point (after the cards, before
// anything of the sources; a reader's exception comes where it came). The second thread runs only
// when the tables are as start-up sets them up (TabellenEinrichten) and it can start; otherwise,
// and for a damaged ideen.xml, the sources are read here, after nachIdeen. Pending events run only
// on this thread, and only when both reads are done. Both contents are given up (left empty) by
// the time it returns, each as soon as no read needs it any more, so that the memory they held
// takes the records.
// `gezaehlt` may give what NotizkartenZaehlen(ideen) and QuellenZaehlen(literatur) return, where
// the caller has them already (-1: counted here).
struct Vorzaehlung {
  int karten = -1;
  int quellen = -1;
};
Datenbankbefunde DatenbankenLesen(std::string& ideen, std::string& literatur,
                                  const std::function<void(const Dateibefund&)>& nachIdeen, Vorzaehlung gezaehlt = {});

}  // namespace zt
