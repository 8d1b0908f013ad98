#include "notes_platform/automation/item_prefetch.h"

#include <algorithm>

namespace notes::automation {

std::shared_ptr<const ItemPrefetch> ItemPrefetch::read(const store::Database& database,
                                                       const QStringList& names,
                                                       const std::vector<NOTEID>& noteIds, quint64 stamp) {
  std::shared_ptr<ItemPrefetch> prefetch(new ItemPrefetch(names, stamp));
  prefetch->ids_.reserve(noteIds.size());
  prefetch->cells_.reserve(noteIds.size() * static_cast<std::size_t>(names.size()));
  auto wanted = noteIds.begin();
  std::vector<qsizetype> indexes;
  // The scan hands out the notes the user may read, in note ID order, as the IDs wanted are sorted.
  database.scanItems(NOTE_CLASS_DOCUMENT, names, [&](const store::Database::ScannedNote& note) {
    wanted = std::lower_bound(wanted, noteIds.end(), note.id());
    if (wanted == noteIds.end()) return false;
    if (*wanted != note.id()) return true;
    if (indexes.empty())
      for (const QString& name : names) indexes.push_back(note.nameIndex(name));
    if (prefetch->bytes_.size() > kMaxBytes) return false;
    prefetch->ids_.push_back(note.id());
    for (const qsizetype index : indexes) {
      Cell cell;
      if (const std::optional<QByteArrayView> value = note.value(index)) {
        cell.offset = static_cast<std::uint32_t>(prefetch->bytes_.size());
        cell.size = static_cast<std::int32_t>(value->size());
        cell.flags = note.flags(index);
        prefetch->bytes_.append(value->data(), static_cast<std::size_t>(value->size()));
      }
      prefetch->cells_.push_back(cell);
    }
    return true;
  });
  if (database.changeStamp() != stamp) return nullptr;
  return prefetch;
}

qsizetype ItemPrefetch::nameIndex(QStringView name) const {
  for (qsizetype i = 0; i < names_.size(); ++i)
    if (name.size() == names_[i].size() && name.compare(names_[i], Qt::CaseInsensitive) == 0) return i;
  return -1;
}

std::optional<std::optional<store::Item>> ItemPrefetch::item(NOTEID noteId, QStringView name) const {
  const qsizetype index = nameIndex(name);
  if (index < 0) return std::nullopt;
  const auto at = std::lower_bound(ids_.begin(), ids_.end(), noteId);
  if (at == ids_.end() || *at != noteId) return std::nullopt;
  const Cell& cell =
      cells_[static_cast<std::size_t>(at - ids_.begin()) * static_cast<std::size_t>(names_.size()) +
             static_cast<std::size_t>(index)];
  if (cell.size < 0) return std::optional<store::Item>();
  return std::optional<store::Item>(
      store::Item{names_[index], cell.flags, QByteArray(bytes_.data() + cell.offset, cell.size)});
}

}  // namespace notes::automation
