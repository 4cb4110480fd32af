#include "store/Datensatz.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Plattform.h"
#include "store/Datum.h"
#include "store/Journal.h"
#include "store/Suchtext.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"

namespace zt {

std::function<EditorStand()> EditorAbfragen;

namespace {

// The shown record's text as it was opened or last committed: its size and checksum, which tell
// whether the table's text is still that one without a copy of a large note.
struct Gezeigt {
  bool gueltig = false, quelle = false;
  std::string id;
  std::size_t groesse = 0, pruefsumme = 0;
};
Gezeigt gezeigt;

std::size_t Pruefsumme(std::string_view text) { return std::hash<std::string_view>{}(text); }

// Finds the line ends of a text one after the other. Each kind is looked for on its own (a byte
// search): a search for either of two bytes tests every byte of a large note against both.
class Zeilenenden {
 public:
  explicit Zeilenenden(std::string_view s) : s_(s), cr_(s.find('\r')), lf_(s.find('\n')) {}
  // The first line end at or after `i`, or npos.
  std::size_t ab(std::size_t i) {
    if (cr_ < i) cr_ = s_.find('\r', i);
    if (lf_ < i) lf_ = s_.find('\n', i);
    return std::min(cr_, lf_);
  }

 private:
  std::string_view s_;
  std::size_t cr_, lf_;
};

}  // namespace

std::string MitCrLf(std::string_view s) {
  std::string t;
  t.reserve(s.size() + s.size() / 16 + 2);
  Zeilenenden enden(s);
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t ende = enden.ab(i);
    if (ende == std::string_view::npos) {
      t.append(s.substr(i));
      break;
    }
    t.append(s.substr(i, ende - i));
    t += "\r\n";
    i = ende + 1;
    if (s[ende] == '\r' && i < s.size() && s[i] == '\n') ++i;
  }
  return t;
}

bool GleichMitCrLf(std::string_view roh, std::string_view crlf) {
  Zeilenenden enden(roh);
  std::size_t i = 0, k = 0;
  while (i < roh.size()) {
    const std::size_t ende = enden.ab(i);
    const std::size_t stueck = (ende == std::string_view::npos ? roh.size() : ende) - i;
    if (crlf.size() - k < stueck || crlf.compare(k, stueck, roh.substr(i, stueck)) != 0) return false;
    k += stueck;
    if (ende == std::string_view::npos) break;
    if (crlf.size() - k < 2 || crlf[k] != '\r' || crlf[k + 1] != '\n') return false;
    k += 2;
    i = ende + 1;
    if (roh[ende] == '\r' && i < roh.size() && roh[i] == '\n') ++i;
  }
  return k == crlf.size();
}

namespace {

// Keeps the main window's caption while a table is sorted and restores it afterwards.
class SortierTitel {
 public:
  SortierTitel() : alt_(plattform().fensterTitel()) { plattform().setzeFensterTitel("sortiere Datenbank..."); }
  ~SortierTitel() { plattform().setzeFensterTitel(alt_); }
  SortierTitel(const SortierTitel&) = delete;
  SortierTitel& operator=(const SortierTitel&) = delete;

 private:
  std::string alt_;
};

// The rows of a table part in the order a stable sort by stamp gives them, that is by stamp and
// then by row. They are in that order but for the few changed since the last sort (a new note in
// a free row far below the others, a record edited): the rows in order are kept as they come, the
// others taken out, sorted alone and put in between, so that a new note costs one pass over the
// table and no sort of all its rows.
class Stempelfolge {
 public:
  explicit Stempelfolge(std::size_t zeilen) { geordnet_.reserve(zeilen); }
  void add(std::string_view stempel, int zeile) {
    const Schluessel s{stempel, zeile};
    if (geordnet_.empty() || !(s < geordnet_.back())) {
      geordnet_.push_back(s);
    } else if (geordnet_.size() < 2 || !(s < geordnet_[geordnet_.size() - 2])) {
      // The row before is later than both its neighbours: that one is out of place.
      andere_.push_back(geordnet_.back());
      geordnet_.back() = s;
    } else {
      andere_.push_back(s);
    }
  }
  std::vector<int> folge() {
    std::sort(andere_.begin(), andere_.end());
    std::vector<int> f;
    f.reserve(geordnet_.size() + andere_.size());
    auto g = geordnet_.begin();
    for (const Schluessel& a : andere_) {
      const auto bis = std::lower_bound(g, geordnet_.end(), a);
      for (; g != bis; ++g) f.push_back(g->second);
      f.push_back(a.second);
    }
    for (; g != geordnet_.end(); ++g) f.push_back(g->second);
    return f;
  }

 private:
  using Schluessel = std::pair<std::string_view, int>;
  std::vector<Schluessel> geordnet_, andere_;
};

// The used rows from `ab` to the capacity, ascending by stamp (stable), written back into the
// same row positions. Moving whole rows keeps each record's cells together.
// The shown record's row follows it, so that a later commit does not write into the record
// that took its place.
void NachStempelSortieren(Tabelle& t, int ab, int stempelSpalte, int& gezeigt) {
  constexpr std::size_t kVoraus = 16;
  const int von = std::max(ab, 1), ende = std::min(Kapazitaet, t.zeilenzahl() - 1);
  std::vector<int> plaetze;
  Stempelfolge stempel(static_cast<std::size_t>(std::max(ende - von + 1, 0)));
  for (int r = von; r <= ende; ++r) {
    // Each row's cells lie on their own in memory: those of a row a little ahead are asked for
    // now, so that the pass does not wait for each row in turn.
    if (const auto voraus = static_cast<std::size_t>(r) + kVoraus; voraus <= static_cast<std::size_t>(ende)) {
      const auto& z = t.zeilen[voraus];
      if (!z.empty()) {
        __builtin_prefetch(&z[1]);
        __builtin_prefetch(&z[static_cast<std::size_t>(stempelSpalte)]);
      }
    }
    if (t.frei(r)) continue;
    plaetze.push_back(r);
    stempel.add(t.zelle(r, stempelSpalte), r);
  }
  const std::vector<int> folge = stempel.folge();
  int gezeigtNeu = gezeigt;
  for (std::size_t k = 0; k < plaetze.size(); ++k)
    if (folge[k] == gezeigt) gezeigtNeu = plaetze[k];
  // Column 0 belongs to the row position, not to the record.
  t.zeilenUmordnen(plaetze, folge);
  gezeigt = gezeigtNeu;
}

}  // namespace

void DatensatzSichern() {
  if (!EditorAbfragen) return;
  DatensatzSichern(EditorAbfragen());
}

void DatensatzSichern(const EditorStand& editor) { DatensatzSichern(editor, false); }

void DatensatzSichern(const EditorStand& editor, bool titelGeaendert) {
  DatensatzSichern(editor.text, editor.andererEditorLeer, titelGeaendert);
}

void DatensatzSichern(std::string_view editorText, bool andererEditorLeer, bool titelGeaendert) {
  if (editorText.empty() && andererEditorLeer) return;

  const bool quelle = Modus == Tabellenart::Literatur;
  Tabelle& t = quelle ? Literatur : Notizen;
  int& aktuell = quelle ? AktLiteratur : AktNotiz;
  const int spalten = quelle ? static_cast<int>(lit::LetzteSpalte) : static_cast<int>(notiz::LetzteSpalte);
  int r = aktuell;
  // Only a record can be committed: a row outside the table or a free row holds none.
  if (r < 1 || r > Kapazitaet || r >= t.zeilenzahl() || t.frei(r)) return;

  // A record shown and left as it was is no change: it keeps its stamp and gets no journal, so that
  // what another instance saved of it meanwhile is not undone at the next start. A text changed in
  // the table since it was shown (a marker, a paste) is a change.
  const int textSpalte = quelle ? static_cast<int>(lit::Anmerkung) : static_cast<int>(notiz::inhalt);
  const std::string& id = quelle ? AktLiteraturId : AktNotizId;
  // Compared without building the stored form first: a large record left as it was costs no copy.
  if (!titelGeaendert && gezeigt.gueltig && gezeigt.quelle == quelle && gezeigt.id == id) {
    const std::string& gespeichert = t.zelle(r, textSpalte);
    if (gespeichert.size() == gezeigt.groesse && GleichMitCrLf(editorText, gespeichert) &&
        Pruefsumme(gespeichert) == gezeigt.pruefsumme) {
      EditorGeaendert = false;
      return;
    }
  }
  std::string text = MitCrLf(editorText);

  // Move up into the highest free row above the record when it lies far below the top.
  if (Kapazitaet - r > 1000) {
    for (int z = std::min(Kapazitaet - 1, t.zeilenzahl() - 1); z > r; --z) {
      if (!t.frei(z)) continue;
      for (int c = 1; c <= spalten; ++c) {
        t(z, c) = std::move(t(r, c));
        t(r, c).clear();
      }
      aktuell = z;
      r = z;
      break;
    }
  }

  t(r, textSpalte) = std::move(text);
  t(r, quelle ? static_cast<int>(lit::Bearbeitung) : static_cast<int>(notiz::datum)) = JetztStempel();
  if (quelle)
    LiteraturSuchtext(r);
  else
    NotizSuchtext(r);
  int& ersteGeaenderte = quelle ? ErsteGeaenderteLit : ErsteGeaenderteNotiz;
  if (r < ersteGeaenderte) ersteGeaenderte = r;
  (quelle ? LiteraturUnsortiert : NotizenUnsortiert) = true;

  if (JournalordnerNotizen.empty() || JournalordnerLiteratur.empty()) JournalordnerSetzen();
  gezeigt = {true, quelle, id, t.zelle(r, textSpalte).size(), Pruefsumme(t.zelle(r, textSpalte))};
  JournalSchreiben(quelle ? JournalordnerLiteratur : JournalordnerNotizen, t(r, 2), id, t(r, textSpalte));
  EditorGeaendert = false;
}

void DatensatzGezeigt() {
  const bool quelle = Modus == Tabellenart::Literatur;
  const Tabelle& t = quelle ? Literatur : Notizen;
  const int r = quelle ? AktLiteratur : AktNotiz;
  if (r < 1 || r > Kapazitaet || r >= t.zeilenzahl() || t.frei(r)) {
    gezeigt = {};
    return;
  }
  const std::string& id = quelle ? AktLiteraturId : AktNotizId;
  // Shown again (after a marker or a paste changed its text in the table): the text it had stays
  // the one to compare with, so that the next commit writes the change.
  if (gezeigt.gueltig && gezeigt.quelle == quelle && gezeigt.id == id) return;
  const std::string& text = t.zelle(r, quelle ? static_cast<int>(lit::Anmerkung) : static_cast<int>(notiz::inhalt));
  gezeigt = {true, quelle, id, text.size(), Pruefsumme(text)};
}

void DatenbankSortieren(Tabellenart tabelle, int ab) {
  SortierTitel titel;
  if (tabelle == Tabellenart::Literatur) {
    LiteraturGeaendert = true;
    NachStempelSortieren(Literatur, ab, lit::Bearbeitung, AktLiteratur);
  } else if (tabelle == Tabellenart::Notizen) {
    NachStempelSortieren(Notizen, ab, notiz::datum, AktNotiz);
  }
}

void DatenbankSortieren(std::string_view tabelle, int ab) {
  if (tabelle == "literatur") DatenbankSortieren(Tabellenart::Literatur, ab);
  if (tabelle == "notizen") DatenbankSortieren(Tabellenart::Notizen, ab);
}

void DatensatzZuruecksetzen() {
  EditorAbfragen = nullptr;
  gezeigt = {};
}

namespace {
const Zuruecksetzer kZuruecksetzen(&DatensatzZuruecksetzen);
}  // namespace

}  // namespace zt
