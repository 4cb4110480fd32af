// The nodes of the outline tree `Gliederung` as the tree view reads them. The nodes stand in one
// array, each with its parent and its place among its siblings, and their texts in a second one
// (places in the file's bytes, or in the texts given since);
// the view asks only for the rows it lays out and draws, so loading an outline costs one pass over
// its nodes, however many there are. Moves, inserts and deletions tell the view what changed, so
// that its expansion and its current node follow the nodes they belong to.
#pragma once

#include <QAbstractItemModel>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/Gliederung.h"

namespace zt {

class Gliederungsmodell : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit Gliederungsmodell(QObject* eltern = nullptr);

  // Replaces the tree by the nodes, given in tree order with their depth (as the file is read).
  void Fuellen(GliederungImText gelesen);
  void Fuellen(const std::vector<Gliederungspunkt>& punkte);
  void Leeren();
  // The nodes in tree order with their depth (as the file is written).
  std::vector<Gliederungspunkt> Punkte() const;
  std::size_t Knotenzahl() const { return zahl_; }

  std::string Text(const QModelIndex& knoten) const;
  void TextSetzen(const QModelIndex& knoten, const std::string& text);
  // A new node at `stelle` among the children of `eltern` (the top level for an invalid index).
  QModelIndex Einfuegen(const QModelIndex& eltern, int stelle, const std::string& text);
  // The node with its subtree to `stelle` among the children of `eltern`, counted as if the node
  // had been taken out first; the node's new index. Nothing (an invalid index) for a place in its
  // own subtree.
  QModelIndex Versetzen(const QModelIndex& knoten, const QModelIndex& eltern, int stelle);
  // The node with its subtree deleted.
  void Entfernen(const QModelIndex& knoten);

  QModelIndex index(int zeile, int spalte, const QModelIndex& eltern = {}) const override;
  QModelIndex parent(const QModelIndex& knoten) const override;
  int rowCount(const QModelIndex& eltern = {}) const override;
  int columnCount(const QModelIndex& eltern = {}) const override;
  bool hasChildren(const QModelIndex& eltern = {}) const override;
  QVariant data(const QModelIndex& knoten, int rolle = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& knoten) const override;
  Qt::DropActions supportedDropActions() const override;

 private:
  // A node's place in the tree; its text is its place in zeilen_.
  struct Knoten {
    int eltern = -1;               // the parent's place in the array; the root has none
    int stelle = 0;                // the place among the parent's children
    std::size_t kinderAnfang = 0;  // the children's list in kinder_
    int kinderzahl = 0;
  };
  static constexpr int kWurzel = 0;  // the invisible root above the top-level nodes

  int Nummer(const QModelIndex& knoten) const;
  QModelIndex IndexVon(int nummer) const;
  // The places among the children from `ab` on, after children were taken out or put in.
  void Nummerieren(int eltern, std::size_t ab);
  int Neu(const std::string& text, int eltern);
  int Kind(int eltern, int i) const {
    return kinder_[knoten_[static_cast<std::size_t>(eltern)].kinderAnfang + static_cast<std::size_t>(i)];
  }
  int Kinderzahl(int eltern) const { return knoten_[static_cast<std::size_t>(eltern)].kinderzahl; }
  void KindEinsetzen(int eltern, int stelle, int kind);
  void KindEntfernen(int eltern, int stelle);
  std::string_view TextVon(int nummer) const;
  // The node's text becomes `text`, put after the texts there are.
  void TextAnhaengen(int nummer, const std::string& text);

  Dateipuffer datei_;  // the file's text
  std::string texte_;  // the texts given since, placed after the file's
  std::vector<Knoten> knoten_;
  // The bytes of each node's text in the file's text and texte_ one after the other, node n at n - 1
  // (the root has no text): the places the file was read into, taken over as they are, so that a
  // large outline is not copied node by node.
  std::vector<Gliederungszeile> zeilen_;
  // The lists of children, each in one piece; a list that grows moves to the end, and the whole
  // is packed again when the lists left behind take more room than the nodes.
  std::vector<int> kinder_;
  std::vector<int> frei_;  // places of deleted nodes, for the next new ones
  std::size_t zahl_ = 0;   // the nodes in the tree
};

}  // namespace zt
