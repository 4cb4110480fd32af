#include "store/Datenbanken.h"

#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "store/Kerne.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"

namespace zt {

namespace {

// The sources' thread writes into no table: it reads them into a store, and this thread puts
// them into Literatur once both files are read. Growing the capacity re-sizes both tables, so it
// must happen before that thread starts, for both files, to what the two readers would raise it
// to one after the other. That holds for the tables as start-up sets them up.
bool WieEingerichtet() {
  const int zeilen = Kapazitaet + kZeilenUeberKapazitaet;
  return Notizen.zeilenzahl() == zeilen && Notizen.spaltenzahl() == notiz::Spalten &&
         Literatur.zeilenzahl() == zeilen && Literatur.spaltenzahl() == lit::Spalten;
}

// What the sources' thread and the growth of the capacity for the sources change, as it was
// before: put back when the sources must be read one after the other after all (the cards ended
// the reading, or the thread failed).
class VorDenQuellen {
 public:
  VorDenQuellen()
      : notizzeilen_(Notizen.zeilenzahl()),
        literaturzeilen_(Literatur.zeilenzahl()),
        kapazitaet_(Kapazitaet),
        ersteNotiz_(ErsteGeaenderteNotiz),
        ersteLit_(ErsteGeaenderteLit),
        versionZuNeu_(LiteraturVersionZuNeu) {}

  void zuruecksetzen() const {
    // The rows beyond are free: the cards fill rows below the capacity they were counted for.
    Notizen.groesseSetzen(notizzeilen_, notiz::Spalten);
    Literatur.groesseSetzen(literaturzeilen_, lit::Spalten);
    Kapazitaet = kapazitaet_;
    ErsteGeaenderteNotiz = ersteNotiz_;
    ErsteGeaenderteLit = ersteLit_;
    LiteraturVersionZuNeu = versionZuNeu_;
  }

 private:
  int notizzeilen_, literaturzeilen_, kapazitaet_, ersteNotiz_, ersteLit_;
  bool versionZuNeu_;
};

Datenbankbefunde Nacheinander(std::string_view ideen, std::string_view literatur,
                              const std::function<void(const Dateibefund&)>& nachIdeen) {
  Datenbankbefunde b;
  b.ideen = NotizenLesen(ideen);
  if (nachIdeen) nachIdeen(b.ideen);
  b.literatur = LiteraturLesen(Tabellenart::Literatur, literatur);
  return b;
}

void Freigeben(std::string& inhalt) { std::string().swap(inhalt); }

// Gives both contents up on the way out, whichever way that is.
class BeideFreigeben {
 public:
  BeideFreigeben(std::string& a, std::string& b) : a_(a), b_(b) {}
  ~BeideFreigeben() {
    Freigeben(a_);
    Freigeben(b_);
  }
  BeideFreigeben(const BeideFreigeben&) = delete;
  BeideFreigeben& operator=(const BeideFreigeben&) = delete;

 private:
  std::string& a_;
  std::string& b_;
};

}  // namespace

Datenbankbefunde DatenbankenLesen(std::string& ideen, std::string& literatur,
                                  const std::function<void(const Dateibefund&)>& nachIdeen, Vorzaehlung gezaehlt) {
  const BeideFreigeben amEnde(ideen, literatur);
  if (!WieEingerichtet()) return Nacheinander(ideen, literatur, nachIdeen);
  // Both files are counted at once (where the caller has not); counting touches nothing but its
  // own number.
  int quellen = gezaehlt.quellen;
  {
    std::optional<Nebenlauf> zaehlen;
    if (quellen < 0) {
      NebenherStarten(zaehlen, [&] { quellen = QuellenZaehlen(literatur); });
      if (!zaehlen) return Nacheinander(ideen, literatur, nachIdeen);
    }
    const int karten = gezaehlt.karten >= 0 ? gezaehlt.karten : NotizkartenZaehlen(ideen);
    if (zaehlen)
      if (const std::exception_ptr fehler = zaehlen->warten()) std::rethrow_exception(fehler);
    // The capacity grows as the two readers would let it grow, in their order.
    KapazitaetFuerDatensaetze(karten);
  }
  VorDenQuellen vorher;
  KapazitaetFuerDatensaetze(quellen);

  Datenbankbefunde b;
  Quellenvorrat vorrat;
  std::optional<Nebenlauf> quellenLesen;
  NebenherStarten(quellenLesen, [&] { b.literatur = QuellenVormerken(literatur, vorrat); });
  Notizkarten karten;
  try {
    karten = NotizkartenLesen(ideen);
    // Nothing reads the cards' file again.
    Freigeben(ideen);
  } catch (...) {
    if (quellenLesen) quellenLesen->warten();
    vorher.zuruecksetzen();
    throw;
  }
  const std::exception_ptr quellenFehler = quellenLesen ? quellenLesen->warten() : nullptr;
  b.ideen = karten.befund;
  if (karten.befund.beschaedigt) {
    // One after the other, the sources come only after what the caller does with the damage.
    vorher.zuruecksetzen();
    if (nachIdeen) nachIdeen(b.ideen);
    b.literatur = LiteraturLesen(Tabellenart::Literatur, literatur);
    return b;
  }
  try {
    NotizenLesenAbschliessen(karten);
    if (nachIdeen) nachIdeen(b.ideen);
  } catch (...) {
    vorher.zuruecksetzen();
    throw;
  }
  if (!quellenLesen || quellenFehler) {
    // Without the thread, or when it failed, the sources are read here, as one after the other.
    vorher.zuruecksetzen();
    b.literatur = LiteraturLesen(Tabellenart::Literatur, literatur);
    return b;
  }
  // The store holds the sources now: their rows take the room of the file.
  Freigeben(literatur);
  b.literatur = QuellenEintragen(b.literatur, vorrat);
  return b;
}

}  // namespace zt
