#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <vector>

namespace notes::store {

class Connection;
class Statement;

// The SQL function item_named(name, names) a scan chooses its item rows with: whether an item's name is
// one of a set of names, compared as the items table compares names (ASCII letters without regard to
// case, every other byte as it is). A scan passes every item row of the file, and comparing the name's
// bytes here costs far less per row than SQLite comparing the column with each name in its collation.
void registerItemNameFilter(Connection& connection);

// The names an item_named call looks for, bound to its second parameter.
class ItemNameSet {
 public:
  explicit ItemNameSet(const QStringList& names);

  // False when no name of the set has this byte size.
  bool mayContain(qsizetype size) const { return size < 64 ? (lengths_ >> size & 1) != 0 : longNames_; }
  bool contains(QByteArrayView name) const { return indexOf(name) >= 0; }
  // The position of the name in the set; -1 when it is not in it.
  qsizetype indexOf(QByteArrayView name) const;
  // Hands a copy of the set to the statement's parameter; the statement owns it from then on.
  void bindTo(Statement& statement, int index) const;

 private:
  std::vector<QByteArray> names_;  // UTF-8, ASCII letters in lower case
  quint64 lengths_ = 0;            // bit n set for a name of n bytes (below 64)
  bool longNames_ = false;         // whether a name has 64 bytes or more
};

}  // namespace notes::store
