#include "notes_platform/store/item_rows.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <bit>

#include "notes_platform/store/sqlite_connection.h"
#include "notes_platform/store/statement_slots.h"

namespace notes::store {
namespace {

// A note has some thirty items, and each run of a statement costs more than a small row's insert: the
// rows go in runs of 16, 8, 4, 2 and 1 rows, any count needing at most one run of each size below 16.
constexpr std::size_t kLongestRun = 16;
constexpr int kColumns = 5;
constexpr Slot kRunSlots[] = {kInsertItem, kInsertItems2, kInsertItems4, kInsertItems8, kInsertItems16};
static_assert(std::size(kRunSlots) == std::bit_width(kLongestRun));

// The insert of `rows` rows, a power of two up to kLongestRun.
const char* insertOf(std::size_t rows) {
  static const auto statements = [] {
    std::array<QByteArray, std::size(kRunSlots)> texts;
    for (std::size_t size = 0; size < texts.size(); ++size) {
      texts[size] = "INSERT OR FAIL INTO items (note_id, seq, name, flags, value) VALUES (?, ?, ?, ?, ?)";
      for (std::size_t row = 1; row < (std::size_t{1} << size); ++row) texts[size] += ", (?, ?, ?, ?, ?)";
    }
    return texts;
  }();
  return statements[static_cast<std::size_t>(std::countr_zero(rows))].constData();
}

}  // namespace

void insertItemRows(Connection& connection, qint64 noteId, const std::vector<Item>& items, std::size_t from) {
  std::size_t seq = from;
  while (seq < items.size()) {
    const std::size_t rows = std::min(kLongestRun, std::bit_floor(items.size() - seq));
    // The names in UTF-8 and the values are bound without a copy: they outlive the statement's use,
    // which ends before them.
    std::array<QByteArray, kLongestRun> names;
    CachedStatement insert = connection.cached(kRunSlots[std::countr_zero(rows)], insertOf(rows));
    for (std::size_t row = 0; row < rows; ++row, ++seq) {
      const Item& item = items[seq];
      const int first = static_cast<int>(row) * kColumns;
      names[row] = item.name.toUtf8();
      insert.bind(first + 1, noteId)
          .bind(first + 2, static_cast<qint64>(seq))
          .bindBorrowedText(first + 3, names[row])
          .bind(first + 4, item.flags)
          .bindBorrowedBlob(first + 5, item.value);
    }
    insert.run();
  }
}

}  // namespace notes::store
