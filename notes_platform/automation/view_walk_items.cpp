#include "notes_platform/automation/view_walk_items.h"

#include <algorithm>

namespace notes::automation {
namespace {

// A walk asking for many names is better served by reading each document whole.
constexpr qsizetype kMaxNames = 8;
// A name asked for only after the values were read ahead makes one more pass, at most.
constexpr int kMaxReads = 2;
// A pass reads every item of the file: it pays when the view's documents left to walk are a good part
// of the file's documents, and more than a few batches.
constexpr std::size_t kMinDocuments = 4 * store::Database::kHeadBatch;
constexpr std::size_t kMinShareDivisor = 4;

bool isAscii(QStringView name) {
  return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
}

}  // namespace

std::optional<std::optional<store::Item>> ViewWalkItems::item(const store::Database& database, NOTEID noteId,
                                                              std::size_t position, quint64 stamp,
                                                              QStringView name, bool itemsRead) {
  if (prefetch_ && prefetch_->stamp() != stamp) changed_ = true;
  if (changed_) return std::nullopt;
  // The file compares names without regard to ASCII case only; a note compares other letters too.
  const bool readable = !name.isEmpty() && isAscii(name);
  if (readable && asked_.size() < kMaxNames && !asked_.contains(name, Qt::CaseInsensitive))
    asked_.append(name.toString());
  if (itemsRead) return std::nullopt;
  if (prefetch_)
    if (auto found = prefetch_->item(noteId, name)) return found;
  if (!readable || !asked_.contains(name, Qt::CaseInsensitive)) return std::nullopt;
  // The first batch shows which items the walk asks for.
  if (batches_ < 2 || reads_ >= kMaxReads) return std::nullopt;
  const quint64 now = database.changeStamp();
  if (now != stamp) {
    changed_ = true;
    return std::nullopt;
  }
  const auto documents = documentsWorthReading(position);
  if (!documents) return std::nullopt;
  ++reads_;
  prefetch_ = ItemPrefetch::read(database, asked_, *documents, now);
  if (!prefetch_) {
    changed_ = true;
    return std::nullopt;
  }
  return prefetch_->item(noteId, name);
}

std::optional<std::vector<NOTEID>> ViewWalkItems::documentsWorthReading(std::size_t position) const {
  std::vector<NOTEID> ids;
  for (std::size_t i = position; i < contents_->entries.size(); ++i)
    if (!contents_->entries[i].isCategory) ids.push_back(contents_->entries[i].noteId);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (ids.size() < kMinDocuments || ids.size() * kMinShareDivisor < contents_->databaseDocuments)
    return std::nullopt;
  return ids;
}

}  // namespace notes::automation
