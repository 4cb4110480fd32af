/*
 * Keeps the outline tree in flat arrays that Qt's tree view reads through QAbstractItemModel. Node
 * 0 is the invisible root, each other node's number is the internal id of its indexes, and its row
 * is its stored place among its siblings. Fuellen builds the arrays in one pass from lines in tree
 * order with their depth, and Punkte turns them back into that form. Einfuegen, Versetzen and
 * Entfernen edit the children lists, renumber the sibling places and wrap each change in the
 * matching begin/end calls. Texts are never edited in place: a new text is appended and the node's
 * line points at it.
 */
#include "app/Gliederungsmodell.h"

#include <algorithm>
#include <utility>

#include "store/Dateien.h"

namespace zt {

// The root must exist before any Fuellen, since Nummer maps every invalid index to node 0.
Gliederungsmodell::Gliederungsmodell(QObject* eltern) : QAbstractItemModel(eltern) { knoten_.emplace_back(); }

int Gliederungsmodell::Nummer(const QModelIndex& knoten) const {
  return knoten.isValid() && knoten.model() == this ? static_cast<int>(knoten.internalId()) : kWurzel;
}

// A node's row is its stored stelle, so Nummerieren must have run before an index is made.
QModelIndex Gliederungsmodell::IndexVon(int nummer) const {
  if (nummer == kWurzel) return {};
  return createIndex(knoten_[static_cast<std::size_t>(nummer)].stelle, 0, static_cast<quintptr>(nummer));
}

// Example: after the child at place 1 of four is taken out, the two after it get places 1 and 2.
void Gliederungsmodell::Nummerieren(int eltern, std::size_t ab) {
  for (int i = static_cast<int>(ab); i < Kinderzahl(eltern); ++i)
    knoten_[static_cast<std::size_t>(Kind(eltern, i))].stelle = i;
}

// Precondition: stelle lies in 0..kinderzahl (callers clamp it). The parent's list is copied to
// the end of kinder_ with the new child in it, and the old copy is left behind; past 2 * zahl_ +
// 1024 entries, the live lists are first packed again in node order. Example: children [a, b, c]
// and stelle 1 give [a, x, b, c] at the end.
void Gliederungsmodell::KindEinsetzen(int eltern, int stelle, int kind) {
  if (kinder_.size() > 2 * zahl_ + 1024) {
    std::vector<int> gepackt;
    gepackt.reserve(zahl_ + 1);
    for (Knoten& k : knoten_) {
      const std::size_t anfang = gepackt.size();
      gepackt.insert(gepackt.end(), kinder_.begin() + static_cast<std::ptrdiff_t>(k.kinderAnfang),
                     kinder_.begin() + static_cast<std::ptrdiff_t>(k.kinderAnfang) + k.kinderzahl);
      k.kinderAnfang = anfang;
    }
    kinder_.swap(gepackt);
  }
  const std::size_t alt = knoten_[static_cast<std::size_t>(eltern)].kinderAnfang;
  const auto zahl = static_cast<std::size_t>(Kinderzahl(eltern));
  const auto s = static_cast<std::size_t>(stelle);
  const std::size_t neu = kinder_.size();
  kinder_.resize(neu + zahl + 1);
  std::copy_n(kinder_.begin() + static_cast<std::ptrdiff_t>(alt), s,
              kinder_.begin() + static_cast<std::ptrdiff_t>(neu));
  kinder_[neu + s] = kind;
  std::copy_n(kinder_.begin() + static_cast<std::ptrdiff_t>(alt + s), zahl - s,
              kinder_.begin() + static_cast<std::ptrdiff_t>(neu + s + 1));
  knoten_[static_cast<std::size_t>(eltern)].kinderAnfang = neu;
  knoten_[static_cast<std::size_t>(eltern)].kinderzahl = static_cast<int>(zahl + 1);
}

// The later children move one to the left in place; the list keeps its start and its last slot
// goes unused.
void Gliederungsmodell::KindEntfernen(int eltern, int stelle) {
  Knoten& e = knoten_[static_cast<std::size_t>(eltern)];
  const auto anfang = kinder_.begin() + static_cast<std::ptrdiff_t>(e.kinderAnfang);
  std::copy(anfang + stelle + 1, anfang + e.kinderzahl, anfang + stelle);
  --e.kinderzahl;
}

// A start below the file's size reads the file; any other reads texte_, counted from the file's
// end. Example: with a 100-byte file, a start of 120 reads texte_ from byte 20.
std::string_view Gliederungsmodell::TextVon(int nummer) const {
  if (nummer == kWurzel) return {};
  const Gliederungszeile& z = zeilen_[static_cast<std::size_t>(nummer) - 1];
  const std::string_view datei = datei_.text();
  if (z.anfang < datei.size()) return datei.substr(z.anfang, z.laenge);
  return std::string_view(texte_).substr(z.anfang - datei.size(), z.laenge);
}

// The old bytes stay, so texte_ only grows until the next Fuellen clears it.
void Gliederungsmodell::TextAnhaengen(int nummer, const std::string& text) {
  Gliederungszeile& z = zeilen_[static_cast<std::size_t>(nummer) - 1];
  z.anfang = datei_.size() + texte_.size();
  z.laenge = text.size();
  texte_ += text;
}

// Freed numbers are reused first; otherwise knoten_ and zeilen_ grow together, keeping node n at
// line n - 1. The caller sets stelle through Nummerieren after KindEinsetzen.
int Gliederungsmodell::Neu(const std::string& text, int eltern) {
  int nummer;
  if (!frei_.empty()) {
    nummer = frei_.back();
    frei_.pop_back();
  } else {
    nummer = static_cast<int>(knoten_.size());
    knoten_.emplace_back();
    zeilen_.emplace_back();
  }
  TextAnhaengen(nummer, text);
  Knoten& k = knoten_[static_cast<std::size_t>(nummer)];
  k.eltern = eltern;
  k.kinderzahl = 0;
  return nummer;
}

// Nodes are numbered in file order, so node n is line n - 1. Example: depths 0, 1, 1, 0 put nodes
// 1 and 4 under the root and nodes 2 and 3 under node 1; the root's list starts at 0 as [1, 4],
// node 1's at 2 as [2, 3].
void Gliederungsmodell::Fuellen(GliederungImText gelesen) {
  beginResetModel();
  datei_ = std::move(gelesen.inhalt);
  texte_.clear();
  frei_.clear();
  zeilen_ = std::move(gelesen.zeilen);
  // New arrays in large pages: touched page by page, a million nodes would cost more than reading them.
  std::vector<Knoten> knoten;
  GrossReservieren(knoten, zeilen_.size() + 1);
  knoten.emplace_back();
  // The path from the top to the node read last: a node's parent is the path's node one level up.
  std::vector<int> pfad;
  for (const Gliederungszeile& z : zeilen_) {
    // A line deeper than the path allows hangs under the deepest node there is (depth 3 after
    // depth 0 goes under that node); a negative depth counts as 0.
    pfad.resize(std::min(pfad.size(), static_cast<std::size_t>(std::max(z.ebene, 0))));
    const int eltern = pfad.empty() ? kWurzel : pfad.back();
    Knoten& k = knoten.emplace_back();
    k.eltern = eltern;
    k.stelle = knoten[static_cast<std::size_t>(eltern)].kinderzahl++;
    pfad.push_back(static_cast<int>(knoten.size() - 1));
  }
  // The lists of children one after the other, in the order of their parents.
  std::size_t anfang = 0;
  for (Knoten& k : knoten) {
    k.kinderAnfang = anfang;
    anfang += static_cast<std::size_t>(k.kinderzahl);
  }
  std::vector<int> kinder;
  GrossReservieren(kinder, anfang);
  kinder.resize(anfang);
  for (std::size_t i = 1; i < knoten.size(); ++i) {
    const Knoten& k = knoten[i];
    kinder[knoten[static_cast<std::size_t>(k.eltern)].kinderAnfang + static_cast<std::size_t>(k.stelle)] =
        static_cast<int>(i);
  }
  // All arrays change inside the reset, so the view never reads a half-built tree.
  knoten_.swap(knoten);
  kinder_.swap(kinder);
  zahl_ = zeilen_.size();
  endResetModel();
}

void Gliederungsmodell::Fuellen(const std::vector<Gliederungspunkt>& punkte) {
  GliederungImText g;
  std::string texte;
  for (const Gliederungspunkt& p : punkte) {
    g.zeilen.push_back({p.ebene, texte.size(), p.text.size()});
    texte += p.text;
  }
  g.inhalt = Dateipuffer(texte);
  Fuellen(std::move(g));
}

void Gliederungsmodell::Leeren() { Fuellen(GliederungImText{}); }

// Preorder without recursion; a node's depth is the path's length before it is pushed, less the
// root, so top-level nodes get 0.
std::vector<Gliederungspunkt> Gliederungsmodell::Punkte() const {
  std::vector<Gliederungspunkt> punkte;
  punkte.reserve(zahl_);
  // Each node on the path with the next of its children to visit; no recursion, however deep.
  std::vector<std::pair<int, std::size_t>> pfad{{kWurzel, 0}};
  while (!pfad.empty()) {
    const int eltern = pfad.back().first;
    if (pfad.back().second == static_cast<std::size_t>(Kinderzahl(eltern))) {
      pfad.pop_back();
      continue;
    }
    const int kind = Kind(eltern, static_cast<int>(pfad.back().second++));
    punkte.push_back({static_cast<int>(pfad.size()) - 1, std::string(TextVon(kind))});
    pfad.emplace_back(kind, 0);
  }
  return punkte;
}

std::string Gliederungsmodell::Text(const QModelIndex& knoten) const { return std::string(TextVon(Nummer(knoten))); }

void Gliederungsmodell::TextSetzen(const QModelIndex& knoten, const std::string& text) {
  const int nummer = Nummer(knoten);
  if (nummer == kWurzel) return;
  TextAnhaengen(nummer, text);
  const QModelIndex i = IndexVon(nummer);
  emit dataChanged(i, i);
}

// Example: with three children, stelle -1 gives 0 and 99 gives 3; the later siblings then move one
// place on.
QModelIndex Gliederungsmodell::Einfuegen(const QModelIndex& eltern, int stelle, const std::string& text) {
  const int e = Nummer(eltern);
  const int zahl = Kinderzahl(e);
  stelle = std::clamp(stelle, 0, zahl);
  beginInsertRows(IndexVon(e), stelle, stelle);
  const int nummer = Neu(text, e);
  KindEinsetzen(e, stelle, nummer);
  Nummerieren(e, static_cast<std::size_t>(stelle));
  ++zahl_;
  endInsertRows();
  return IndexVon(nummer);
}

QModelIndex Gliederungsmodell::Versetzen(const QModelIndex& knoten, const QModelIndex& eltern, int stelle) {
  const int nummer = Nummer(knoten);
  const int neu = Nummer(eltern);
  if (nummer == kWurzel) return {};
  // Walking up from the new parent to the root (parent -1) and meeting the node means the target
  // is the node or lies in its subtree.
  for (int a = neu; a != -1; a = knoten_[static_cast<std::size_t>(a)].eltern)
    if (a == nummer) return {};
  const int alt = knoten_[static_cast<std::size_t>(nummer)].eltern;
  const int altStelle = knoten_[static_cast<std::size_t>(nummer)].stelle;
  const int ohne = Kinderzahl(neu) - (neu == alt ? 1 : 0);
  stelle = std::clamp(stelle, 0, ohne);
  if (neu == alt && stelle == altStelle) return IndexVon(nummer);
  // The view counts the place among the children before the node is taken out.
  const int ziel = neu == alt && stelle > altStelle ? stelle + 1 : stelle;
  // A move Qt refuses leaves the tree unchanged. The subtree moves along, as its children lists
  // stay untouched.
  if (!beginMoveRows(IndexVon(alt), altStelle, altStelle, IndexVon(neu), ziel)) return {};
  KindEntfernen(alt, altStelle);
  Nummerieren(alt, static_cast<std::size_t>(altStelle));
  KindEinsetzen(neu, stelle, nummer);
  Nummerieren(neu, static_cast<std::size_t>(stelle));
  knoten_[static_cast<std::size_t>(nummer)].eltern = neu;
  endMoveRows();
  return IndexVon(nummer);
}

void Gliederungsmodell::Entfernen(const QModelIndex& knoten) {
  const int nummer = Nummer(knoten);
  if (nummer == kWurzel) return;
  const int eltern = knoten_[static_cast<std::size_t>(nummer)].eltern;
  const int stelle = knoten_[static_cast<std::size_t>(nummer)].stelle;
  beginRemoveRows(IndexVon(eltern), stelle, stelle);
  KindEntfernen(eltern, stelle);
  Nummerieren(eltern, static_cast<std::size_t>(stelle));
  endRemoveRows();
  // The subtree's places are free for new nodes.
  std::vector<int> offen{nummer};
  while (!offen.empty()) {
    const int n = offen.back();
    frei_.push_back(n);
    offen.pop_back();
    // The children are pushed before the reset clears kinderzahl; each freed number goes to frei_
    // and zahl_ drops once per node.
    for (int i = 0; i < Kinderzahl(n); ++i) offen.push_back(Kind(n, i));
    knoten_[static_cast<std::size_t>(n)] = Knoten{};
    zeilen_[static_cast<std::size_t>(n) - 1] = Gliederungszeile{};
    --zahl_;
  }
}

// The internal id is the child's node number, which Nummer reads back.
QModelIndex Gliederungsmodell::index(int zeile, int spalte, const QModelIndex& eltern) const {
  if (spalte != 0 || zeile < 0) return {};
  const int e = Nummer(eltern);
  if (zeile >= Kinderzahl(e)) return {};
  return createIndex(zeile, 0, static_cast<quintptr>(Kind(e, zeile)));
}

// A top-level node's parent is node 0, which IndexVon turns into the invalid index.
QModelIndex Gliederungsmodell::parent(const QModelIndex& knoten) const {
  const int nummer = Nummer(knoten);
  return nummer == kWurzel ? QModelIndex() : IndexVon(knoten_[static_cast<std::size_t>(nummer)].eltern);
}

int Gliederungsmodell::rowCount(const QModelIndex& eltern) const {
  if (eltern.column() > 0) return 0;
  return Kinderzahl(Nummer(eltern));
}

int Gliederungsmodell::columnCount(const QModelIndex&) const { return 1; }

bool Gliederungsmodell::hasChildren(const QModelIndex& eltern) const { return rowCount(eltern) > 0; }

QVariant Gliederungsmodell::data(const QModelIndex& knoten, int rolle) const {
  if (!knoten.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole)) return {};
  const std::string_view text = TextVon(Nummer(knoten));
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The area outside all nodes takes drops onto the top level but cannot be selected or dragged.
Qt::ItemFlags Gliederungsmodell::flags(const QModelIndex& knoten) const {
  if (!knoten.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

// The tree's own drags move nodes; the drop itself is the page's.
Qt::DropActions Gliederungsmodell::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

}  // namespace zt
