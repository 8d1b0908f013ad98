// Reading every note of some classes in one pass (Database::scanNotes): what searches, views and
// collections are built on, so its cost per note and per item is kept to what the rows themselves
// cost.
#include <QByteArrayView>
#include <algorithm>
#include <cstring>
#include <optional>

#include "notes_platform/store/database.h"
#include "notes_platform/store/item_row_walk.h"
#include "notes_platform/store/sqlite_connection.h"
#include "notes_platform/store/timedate.h"

namespace notes::store {
namespace {

// Item names made into texts once: a scan meets the same few names in every note. Names beyond
// kMaxNames (a scan of whole notes of a database with very many names) are made each time.
class ItemNames {
 public:
  const QString& nameOf(QByteArrayView utf8) {
    for (const auto& [bytes, name] : names_)
      if (bytes.size() == utf8.size() && std::memcmp(bytes.constData(), utf8.data(), utf8.size()) == 0)
        return name;
    if (names_.size() >= kMaxNames) {
      other_ = QString::fromUtf8(utf8);
      return other_;
    }
    names_.emplace_back(utf8.toByteArray(), QString::fromUtf8(utf8));
    return names_.back().second;
  }

 private:
  static constexpr std::size_t kMaxNames = 64;
  std::vector<std::pair<QByteArray, QString>> names_;
  QString other_;
};

// The items of the note visited last, given back when its visit is over, so that the next note's
// items reuse their buffers instead of allocating their own. A visitor that kept a copy of an item
// shares its value, and filling the item then gives it a buffer of its own.
class ItemPool {
 public:
  std::vector<Item> takeList() { return std::move(list_); }

  Item& append(std::vector<Item>& items, const QString& name, WORD flags, QByteArrayView value) {
    if (spare_.empty()) {
      items.emplace_back();
    } else {
      items.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    Item& item = items.back();
    if (!item.name.isSharedWith(name)) item.name = name;
    item.flags = flags;
    if (value.isEmpty()) {
      item.value = QByteArray();
    } else {
      item.value.resize(value.size());
      std::memcpy(item.value.data(), value.data(), static_cast<std::size_t>(value.size()));
    }
    return item;
  }

  void giveBack(std::vector<Item>& items) {
    for (Item& item : items) spare_.push_back(std::move(item));
    items.clear();
    list_ = std::move(items);
  }

 private:
  std::vector<Item> list_;
  std::vector<Item> spare_;
};

}  // namespace

void Database::scanNotes(WORD classMask, const QStringList& itemNames,
                         const std::function<bool(const Note&)>& visit) const {
  if (!access_.atLeast(AccessLevel::Reader)) return;
  // Walks side by side, all in note ID order: the notes, and the items (of the names asked for) of the
  // whole table in one sequential pass, which costs far less than looking up each note's items. All
  // read the same snapshot: the first step of the notes walk opens the read for the others.
  Statement notes = connection_->prepare(
      "SELECT note_id, unid, note_class, created, modified, sequence, has_readers FROM notes "
      "WHERE deleted = 0 AND (note_class & ?1) != 0 ORDER BY note_id");
  notes.bind(1, classMask);

  const bool someItems = !itemNames.isEmpty();
  ItemWalks walks = itemWalks(itemNames);
  ItemRowWalk items(std::move(walks.items));
  ItemRowWalk profiles(std::move(walks.profiles));
  // A protected note read with some items only gets its Readers and Authors items too, in their place.
  std::optional<Statement> protection;
  if (someItems)
    protection = connection_->prepare(
        "SELECT seq, name, flags, value FROM items WHERE note_id = ? AND (flags & ?) != 0 ORDER BY seq");

  ItemNames names;
  ItemPool pool;
  // Items from the profile index and the protection items, by seq, merged into the walk's.
  std::vector<std::pair<qint64, Item>> extra;
  // One note object serves every row: what a visitor can see of it is all set again for each.
  Note note;
  note.databaseFile_ = absolutePath_;
  note.partial_ = someItems;
  while (notes.step()) {
    note.class_ = static_cast<WORD>(notes.integer(2));
    note.id_ = static_cast<NOTEID>(notes.integer(0));
    note.unid_ = Unid::fromLatin1(notes.bytes(1)).value_or(Unid());
    note.created_ = unpackTimeDate(notes.integer(3));
    note.modified_ = unpackTimeDate(notes.integer(4));
    note.sequence_ = notes.integer(5);
    const bool isProtected = notes.integer(6) != 0;

    extra.clear();
    if (isProtected && protection) {
      protection->reset();
      protection->bind(1, static_cast<qint64>(note.id_)).bind(2, kProtectionFlags);
      while (protection->step())
        extra.emplace_back(protection->integer(0),
                           Item{names.nameOf(protection->bytes(1)), static_cast<WORD>(protection->integer(2)),
                                protection->blob(3)});
      protection->reset();
    }
    const std::size_t protectionCount = extra.size();
    for (; profiles.at(note.id_); profiles.next())
      extra.emplace_back(profiles.seq(), Item{names.nameOf(profiles.name()), profiles.flags(),
                                              profiles.value().toByteArray()});
    if (protectionCount > 0 && extra.size() > protectionCount) {
      // A "$Name" that is a Readers or Authors item too comes once.
      std::stable_sort(extra.begin(), extra.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      extra.erase(std::unique(extra.begin(), extra.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  extra.end());
    }

    note.items_ = pool.takeList();
    auto nextExtra = extra.begin();
    for (; items.at(note.id_); items.next()) {
      if (nextExtra != extra.end()) {
        const qint64 seq = items.seq();
        for (; nextExtra != extra.end() && nextExtra->first < seq; ++nextExtra)
          note.items_.push_back(std::move(nextExtra->second));
        // An item both walks give is taken once.
        if (nextExtra != extra.end() && nextExtra->first == seq) continue;
      }
      pool.append(note.items_, names.nameOf(items.name()), items.flags(), items.value());
    }
    for (; nextExtra != extra.end(); ++nextExtra) note.items_.push_back(std::move(nextExtra->second));

    const bool go = !mayRead(note.items_, userName_, access_) || visit(note);
    pool.giveBack(note.items_);
    if (!go) return;
  }
}

}  // namespace notes::store
