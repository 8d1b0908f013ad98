#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/item.h"

namespace notes::automation {

// The first item of each of a few names of many documents, read in one pass over the database's items
// in the order the file keeps them. A walk through a view reaches its documents in the view's order,
// which the file does not keep: reading a few items of each document one after another would read most
// of the file in pieces, once for each document.
class ItemPrefetch {
 public:
  // Values are read up to this many bytes; the documents after that are not held.
  static constexpr std::size_t kMaxBytes = 32u << 20;

  // Reads the items of the names of the documents of the IDs (sorted, each once) that the user may read.
  // stamp is the database's change stamp before the read; nothing when the database changed meanwhile.
  static std::shared_ptr<const ItemPrefetch> read(const store::Database& database, const QStringList& names,
                                                  const std::vector<NOTEID>& noteIds, quint64 stamp);

  // The stamp of the database the values were read at.
  quint64 stamp() const { return stamp_; }
  bool holdsName(QStringView name) const { return nameIndex(name) >= 0; }
  // The document's first item of the name: nothing when it is not held here (a name not read, a document
  // not read); an empty optional inside when the document has no item of the name.
  std::optional<std::optional<store::Item>> item(NOTEID noteId, QStringView name) const;

 private:
  ItemPrefetch(QStringList names, quint64 stamp) : names_(std::move(names)), stamp_(stamp) {}
  qsizetype nameIndex(QStringView name) const;

  struct Cell {
    std::uint32_t offset = 0;  // in bytes_
    std::int32_t size = -1;    // -1 for a document without an item of the name
    WORD flags = 0;
  };
  QStringList names_;
  quint64 stamp_;
  std::vector<NOTEID> ids_;  // the documents held, ascending
  std::vector<Cell> cells_;  // names_.size() per document, in the order of ids_
  std::string bytes_;
};

}  // namespace notes::automation
