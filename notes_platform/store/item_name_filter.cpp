#include "notes_platform/store/item_name_filter.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

#include "notes_platform/store/sqlite_connection.h"

namespace notes::store {
namespace {

// The type SQLite checks before it hands a bound set to the function.
constexpr char kPointerType[] = "notes.store.ItemNameSet";

constexpr std::array<unsigned char, 256> asciiLowerCase() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  return table;
}
constexpr std::array<unsigned char, 256> kLower = asciiLowerCase();

void itemNamed(sqlite3_context* context, int, sqlite3_value** args) {
  // The set, found by its type the first time, is kept with the call for the rows after it: the
  // parameter does not change while the statement runs.
  auto* names = static_cast<const ItemNameSet*>(sqlite3_get_auxdata(context, 1));
  if (!names) {
    names = static_cast<const ItemNameSet*>(sqlite3_value_pointer(args[1], kPointerType));
    if (!names) {
      sqlite3_result_error(context, "item_named: no names bound", -1);
      return;
    }
    sqlite3_set_auxdata(context, 1, const_cast<ItemNameSet*>(names), nullptr);
  }
  // Most rows are told apart by their name's length alone. A name that is not one of the set gives NULL,
  // the result of a call that sets none.
  const int size = sqlite3_value_bytes(args[0]);
  if (!names->mayContain(size)) return;
  // The bytes of the text as the row holds them, without the copy a terminated text may need.
  const auto* bytes = static_cast<const char*>(sqlite3_value_blob(args[0]));
  if (names->contains(QByteArrayView(bytes, size))) sqlite3_result_int(context, 1);
}

}  // namespace

void registerItemNameFilter(Connection& connection) {
  // Only the store's own statements may call it, never a trigger or view a file brings along.
  const int rc = sqlite3_create_function_v2(connection.handle(), "item_named", 2,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                            itemNamed, nullptr, nullptr, nullptr);
  connection.check(rc, QStringLiteral("registering the item name filter"));
}

ItemNameSet::ItemNameSet(const QStringList& names) {
  for (const QString& name : names) {
    QByteArray utf8 = name.toUtf8();
    for (char& c : utf8) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
    if (utf8.size() < 64)
      lengths_ |= quint64(1) << utf8.size();
    else
      longNames_ = true;
    names_.push_back(std::move(utf8));
  }
}

qsizetype ItemNameSet::indexOf(QByteArrayView name) const {
  const qsizetype size = name.size();
  if (!mayContain(size)) return -1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  for (std::size_t k = 0; k < names_.size(); ++k) {
    if (names_[k].size() != size) continue;
    const auto* wanted = reinterpret_cast<const unsigned char*>(names_[k].constData());
    qsizetype i = 0;
    while (i < size && kLower[bytes[i]] == wanted[i]) ++i;
    if (i == size) return static_cast<qsizetype>(k);
  }
  return -1;
}

void ItemNameSet::bindTo(Statement& statement, int index) const {
  statement.bindPointer(index, new ItemNameSet(*this), kPointerType,
                        [](void* set) { delete static_cast<ItemNameSet*>(set); });
}

}  // namespace notes::store
