/*
 * Keeps the keyword list, its file and the keyword tests. Loading reads key.dat, cuts each line to
 * its first word and sorts the words with an ICU German collator; adding and removing write the
 * whole file again. SchlagwoerterDerTreffer builds one Stichwortautomat over all keywords and
 * gives it the search text of each source hit, so each text needs only one pass.
 * SchlagwortTextSpeichern writes an edited text back into the shown row and marks its table.
 */
#include "store/Schlagwoerter.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "store/Dateien.h"
#include "store/Datensatz.h"
#include "store/Datum.h"
#include "store/Ergebnistabelle.h"
#include "store/Meldungen.h"
#include "store/Pfade.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Wiederholen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::vector<std::string> Schlagwoerter;

void SchlagwoerterZuruecksetzen() { Schlagwoerter.clear(); }

namespace {

const Zuruecksetzer kZuruecksetzen(&SchlagwoerterZuruecksetzen);

// Finds many keywords in one pass over a text: a byte automaton over all of them, so that the
// work grows with the length of the texts and not with the number of keywords times it. Bytes
// that no keyword holds share one class, which keeps the table small.
class Stichwortautomat {
 public:
  // Byte classes are all assigned before the first KnotenNeu, because every node's transition row
  // has klassen_ entries and that count must stay fixed afterwards.
  explicit Stichwortautomat(const std::vector<std::string>& muster) : naechstesMuster_(muster.size(), -1) {
    for (const auto& m : muster)
      for (unsigned char c : m)
        if (!klasse_[c]) klasse_[c] = static_cast<std::uint8_t>(++klassen_ - 1);
    // One root plus at most one node per keyword byte bounds the trie, so the reserve keeps the
    // transition table from being moved as it grows.
    std::size_t knoten = 1;
    for (const auto& m : muster) knoten += m.size();
    uebergang_.reserve(knoten * static_cast<std::size_t>(klassen_));
    KnotenNeu();
    for (std::size_t i = 0; i < muster.size(); ++i) {
      // An empty keyword gets no node and is never reported, but it keeps its index, so gefunden
      // stays aligned with muster.
      if (muster[i].empty()) continue;
      int k = 0;
      for (unsigned char c : muster[i]) {
        if (uebergang_[Index(k, klasse_[c])] < 0) {
          const int neu = KnotenNeu();
          uebergang_[Index(k, klasse_[c])] = neu;
        }
        k = uebergang_[Index(k, klasse_[c])];
      }
      // Equal keywords end at the same node and are chained there; offen_ counts that node once,
      // so finding it marks all of them.
      int& erstes = erstesMuster_[static_cast<std::size_t>(k)];
      if (erstes < 0) ++offen_;
      naechstesMuster_[i] = erstes;
      erstes = static_cast<int>(i);
    }
    // Failure links breadth first; missing moves are filled in, so a scan needs one lookup a byte.
    std::vector<int> fehler(erstesMuster_.size(), 0), warteschlange;
    warteschlange.reserve(erstesMuster_.size());
    // Root moves that no keyword starts with lead back to the root; the root's children start the
    // queue with failure link 0.
    for (int c = 0; c < klassen_; ++c) {
      int& v = uebergang_[Index(0, c)];
      if (v < 0)
        v = 0;
      else
        warteschlange.push_back(v);
    }
    for (std::size_t kopf = 0; kopf < warteschlange.size(); ++kopf) {
      const int u = warteschlange[kopf];
      for (int c = 0; c < klassen_; ++c) {
        const int v = uebergang_[Index(u, c)];
        // fehler[u] lies nearer the root and was finished earlier in breadth-first order, so its
        // moves are already complete here.
        const int f = uebergang_[Index(fehler[static_cast<std::size_t>(u)], c)];
        if (v < 0) {
          uebergang_[Index(u, c)] = f;
          continue;
        }
        fehler[static_cast<std::size_t>(v)] = f;
        // The end-node link skips suffix nodes that end no keyword; -1 ends the chain.
        naechsterEndknoten_[static_cast<std::size_t>(v)] =
            erstesMuster_[static_cast<std::size_t>(f)] >= 0 ? f : naechsterEndknoten_[static_cast<std::size_t>(f)];
        warteschlange.push_back(v);
      }
    }
  }

  // Marks every keyword that occurs in the text.
  void durchsuchen(std::string_view text, std::vector<char>& gefunden) {
    int k = 0;
    for (unsigned char c : text) {
      k = uebergang_[Index(k, klasse_[c])];
      // Walk the chain of keywords ending here, up to the first node walked before.
      for (int n = k; n > 0 && !erledigt_[static_cast<std::size_t>(n)];
           n = naechsterEndknoten_[static_cast<std::size_t>(n)]) {
        // erledigt_ persists between calls, so each node's chain is walked only once over all
        // texts; every call on one automaton must therefore pass the same gefunden vector.
        erledigt_[static_cast<std::size_t>(n)] = 1;
        int i = erstesMuster_[static_cast<std::size_t>(n)];
        if (i < 0) continue;
        for (; i >= 0; i = naechstesMuster_[static_cast<std::size_t>(i)]) gefunden[static_cast<std::size_t>(i)] = 1;
        // Returns as soon as the last open node is reached; alleGefunden then lets the caller stop
        // giving it texts.
        if (--offen_ == 0) return;
      }
    }
  }
  bool alleGefunden() const { return offen_ == 0; }

 private:
  std::size_t Index(int knoten, int klasse) const {
    return static_cast<std::size_t>(knoten) * static_cast<std::size_t>(klassen_) + static_cast<std::size_t>(klasse);
  }
  // Appends a node with no moves (-1), no keywords and no end-node link, and returns its index.
  int KnotenNeu() {
    uebergang_.resize(uebergang_.size() + static_cast<std::size_t>(klassen_), -1);
    erstesMuster_.push_back(-1);
    naechsterEndknoten_.push_back(-1);
    erledigt_.push_back(0);
    return static_cast<int>(erstesMuster_.size()) - 1;
  }

  std::array<std::uint8_t, 256> klasse_{};
  int klassen_ = 1;
  std::vector<int> uebergang_;
  // The keywords that end at a node, as a chain through naechstesMuster_.
  std::vector<int> erstesMuster_, naechstesMuster_;
  std::vector<int> naechsterEndknoten_;  // the next node on the suffix chain that ends keywords
  std::vector<char> erledigt_;
  int offen_ = 0;  // nodes with keywords not found yet
};

}  // namespace

namespace {

// The German collation at the secondary strength: letters with their accents and umlauts, but not
// their case, decide. Null when the collation data cannot be loaded.
std::unique_ptr<icu::Collator> DeutscheSortierung() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getGermany(), status));
  if (U_FAILURE(status) || !c) return nullptr;
  c->setStrength(icu::Collator::SECONDARY);
  return c;
}

// The sort key of a keyword: the collation's key, or without collation the lower-case bytes.
std::string Sortierschluessel(const icu::Collator* c, const std::string& wort) {
  if (!c) return Kleinbuchstaben(wort);
  const icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(wort.data(), static_cast<int32_t>(wort.size())));
  // The first call passes no buffer and only gets the needed length; the second call fills in the
  // key.
  std::string schluessel(static_cast<std::size_t>(std::max(c->getSortKey(u, nullptr, 0), 0)), '\0');
  const int32_t n =
      c->getSortKey(u, reinterpret_cast<std::uint8_t*>(schluessel.data()), static_cast<int32_t>(schluessel.size()));
  // The key ends with a zero byte, which takes no part in the order.
  schluessel.resize(static_cast<std::size_t>(std::clamp(n - 1, 0, static_cast<int32_t>(schluessel.size()))));
  return schluessel;
}

}  // namespace

void SchlagwoerterSortieren(std::vector<std::string>& liste) {
  const std::unique_ptr<icu::Collator> sortierung = DeutscheSortierung();
  struct Eintrag {
    std::string schluessel;
    std::string wort;
  };
  std::vector<Eintrag> e;
  e.reserve(liste.size());
  for (auto& w : liste) {
    // Each key is computed once rather than at every comparison; each word is moved into its entry
    // and moved back after the sort.
    std::string schluessel = Sortierschluessel(sortierung.get(), w);
    e.push_back({std::move(schluessel), std::move(w)});
  }
  // std::string compares its bytes as unsigned values, which is the order that ICU sort keys are
  // built for.
  std::stable_sort(e.begin(), e.end(), [](const Eintrag& a, const Eintrag& b) { return a.schluessel < b.schluessel; });
  for (std::size_t i = 0; i < e.size(); ++i) liste[i] = std::move(e[i].wort);
}

std::string SchlagwortDatei() { return Datenpfad + "key.dat"; }

std::vector<std::string> SchlagwoerterAusText(std::string_view inhalt) {
  std::vector<std::string> liste;
  ZeilenDurchlaufen(inhalt, [&](std::string_view zeile) { liste.push_back(ErstesWort(zeile)); });
  return liste;
}

std::string SchlagwortDateiInhalt(const std::vector<std::string>& liste) {
  std::string s;
  for (const auto& w : liste) {
    s += w;
    s += "\r\n";
  }
  return s;
}

void SchlagwoerterLaden() {
  Schlagwoerter.clear();
  const std::string datei = SchlagwortDatei();
  if (DateiExistiert(datei)) {
    std::optional<std::string> inhalt;
    // The lambda stores the result of each read, so inhalt holds the text of the attempt that
    // succeeded.
    Wiederholen(2, WartenZwischen, [&] { return (inhalt = DateiLesen(datei)).has_value(); });
    if (!inhalt) throw Fehler("Die Datei " + datei + " kann nicht gelesen werden.");
    Schlagwoerter = SchlagwoerterAusText(*inhalt);
  } else {
    // Without a file the list holds only "dummy"; nothing is written here.
    Schlagwoerter.push_back("dummy");
  }
  SchlagwoerterSortieren(Schlagwoerter);
}

void SchlagwoerterSpeichern() { DateiSchreiben(SchlagwortDatei(), SchlagwortDateiInhalt(Schlagwoerter)); }

bool SchlagwortHinzufuegen(std::string_view wort) {
  // The length is counted in bytes: "a" is refused, while "ä", which is two bytes in UTF-8, is
  // accepted.
  if (wort.size() <= 1) return false;
  const std::string klein = Kleinbuchstaben(wort);
  // This test compares whole entries, whereas removal compares only first words.
  for (const auto& w : Schlagwoerter)
    if (Kleinbuchstaben(w) == klein) return false;
  Schlagwoerter.emplace_back(wort);
  SchlagwoerterSpeichern();
  return true;
}

bool SchlagwortEntfernen(std::string_view antwort) {
  const std::string klein = Kleinbuchstaben(antwort);
  bool entfernt = false;
  for (auto it = Schlagwoerter.begin(); it != Schlagwoerter.end(); ++it) {
    if (Kleinbuchstaben(ErstesWort(*it)) == klein) {
      // The loop stops at the first match, since erase invalidates the iterator; a second equal
      // entry stays in the list.
      Schlagwoerter.erase(it);
      entfernt = true;
      break;
    }
  }
  SchlagwoerterSpeichern();
  return entfernt;
}

bool SchlagwortImText(std::string_view wort, std::string_view text) {
  return Enthaelt(Kleinbuchstaben(text), Kleinbuchstaben(wort));
}

std::string ErstesZeichen(std::string_view s) {
  if (s.empty()) return std::string();
  return std::string(s.substr(0, ZeichenLaenge(s, 0)));
}

std::vector<std::string> SchlagwortmatrixZellen(std::string_view text, std::string_view filter) {
  const std::string klein = Kleinbuchstaben(text);
  const std::string zeichen = ErstesZeichen(Kleinbuchstaben(filter));
  std::vector<std::string> zellen;
  for (const auto& eintrag : Schlagwoerter) {
    std::string wort = ErstesWort(eintrag);
    // Only the first character of the filter counts: the filter "ba" keeps every word that begins
    // with "b".
    if (!filter.empty() && !BeginntMit(Kleinbuchstaben(wort), zeichen)) continue;
    // The assignment test uses the whole entry, while the cell shows only its first word.
    zellen.push_back(Enthaelt(klein, Kleinbuchstaben(eintrag)) ? Grossbuchstaben(wort) : std::move(wort));
  }
  return zellen;
}

int MatrixZeilen(std::size_t zellen, int spalten) {
  // This is a ceiling division: 10 cells in 4 columns take 3 rows, and 0 cells, or no columns,
  // still take 1 row.
  if (spalten <= 0) return 1;
  return std::max(
      1, static_cast<int>((zellen + static_cast<std::size_t>(spalten) - 1) / static_cast<std::size_t>(spalten)));
}

// Integer division: 7 gives 1.
int Viertel(std::size_t n) { return static_cast<int>(n / 4); }

std::vector<std::string> SchlagwoerterDerTreffer(std::string_view anfrage, int listenzeilen) {
  const std::string frage = Kleinbuchstaben(anfrage);
  // muster keeps one slot per entry, so a found index maps back to Schlagwoerter; the skipped
  // entries stay empty. When every slot is empty, no node is open and the loop below does not run.
  std::vector<std::string> muster(Schlagwoerter.size());
  for (std::size_t i = 0; i < Schlagwoerter.size(); ++i) {
    std::string k = Kleinbuchstaben(ErstesWort(Schlagwoerter[i]));
    // A keyword the query holds already narrows nothing; an empty one occurs nowhere.
    if (!Enthaelt(frage, k)) muster[i] = std::move(k);
  }
  std::vector<char> gefunden(muster.size(), 0);
  Stichwortautomat automat(muster);
  std::string suchtext;
  for (int z = 0; z < listenzeilen && !automat.alleGefunden(); ++z) {
    // Only source rows are searched; the cell erg::Zeile holds the Literatur row as text.
    if (Ergebnistabelle.zelle(z, erg::Art) != "L") continue;
    SuchtextLesen(Literatur, ZahlAusText(Ergebnistabelle.zelle(z, erg::Zeile)), suchtext);
    automat.durchsuchen(suchtext, gefunden);
  }
  std::vector<std::string> treffer;
  for (std::size_t i = 0; i < muster.size(); ++i)
    if (gefunden[i]) treffer.push_back(ErstesWort(Schlagwoerter[i]));
  return treffer;
}

std::string SchlagwortSchonImTextMeldung(std::string_view wort) {
  return "Das Schlagwort \"" + std::string(wort) + "\" befindet sich schon im Anmerkungstext";
}

void SchlagwortTextSpeichern(std::string_view editorText) {
  const bool quelle = Modus == Tabellenart::Literatur;
  Tabelle& t = quelle ? Literatur : Notizen;
  const int z = quelle ? AktLiteratur : AktNotiz;
  // Row 0, rows past the end of the table and free rows are refused.
  if (z < 1 || z >= t.zeilenzahl() || t.frei(z)) return;
  t(z, lit::Anmerkung) = MitCrLf(editorText);
  // The stamp goes into the table's own change column: Bearbeitung for sources, datum for notes.
  t(z, quelle ? int(lit::Bearbeitung) : int(notiz::datum)) = JetztStempel();
  if (quelle) {
    // The search text is rebuilt only after the new text is stored, so it matches that text.
    LiteraturSuchtext(z);
    GeaendertSetzen(Tabellenart::Literatur);
    LiteraturUnsortiert = true;
    // Only the lowest changed row is kept.
    ErsteGeaenderteLit = std::min(ErsteGeaenderteLit, z);
  } else {
    NotizSuchtext(z);
    GeaendertSetzen(Tabellenart::Notizen);
    NotizenUnsortiert = true;
    ErsteGeaenderteNotiz = std::min(ErsteGeaenderteNotiz, z);
  }
  EditorGeaendert = true;
}

}  // namespace zt
