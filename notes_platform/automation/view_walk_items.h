#pragma once

#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

#include "notes_platform/automation/item_prefetch.h"
#include "notes_platform/automation/view_entries.h"

namespace notes::automation {

// The items a walk through a view's documents asks them for. Once a walk has asked the documents of its
// first batch for the same few items, the rest of the view's documents have those items read ahead in
// one pass (ItemPrefetch), when the view holds enough of the database's documents for that to cost
// less than reading them document by document. The values serve documents opened while the database
// has not changed since: they are what the document held when it was opened. A walk that changes the
// database reads its documents' items as they are asked for.
class ViewWalkItems {
 public:
  explicit ViewWalkItems(std::shared_ptr<const ViewContents> contents) : contents_(std::move(contents)) {}

  // A batch of the walk's documents was opened.
  void batchOpened() { ++batches_; }
  // The first item of the name of the document at the position, opened at the stamp: nothing when the
  // values read ahead do not hold it or its items are read already (they then serve); an empty optional
  // inside when it has no item of the name. Either way the walk notes that it asks for the name.
  std::optional<std::optional<store::Item>> item(const store::Database& database, NOTEID noteId,
                                                 std::size_t position, quint64 stamp, QStringView name,
                                                 bool itemsRead);

 private:
  // Whether reading ahead from the position serves enough documents to be worth one pass over the file.
  std::optional<std::vector<NOTEID>> documentsWorthReading(std::size_t position) const;

  std::shared_ptr<const ViewContents> contents_;
  std::shared_ptr<const ItemPrefetch> prefetch_;
  QStringList asked_;
  int batches_ = 0;
  int reads_ = 0;
  bool changed_ = false;  // the database changed during the walk
};

}  // namespace notes::automation
