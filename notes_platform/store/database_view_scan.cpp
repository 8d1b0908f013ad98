// The scan a view is computed from: every readable note of some classes with a few of its items, read as
// bytes in one pass over the items table, with no Note made unless its visitor asks for one.
#include <QAnyStringView>
#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

#include "notes_platform/store/database.h"
#include "notes_platform/store/item_name_filter.h"
#include "notes_platform/store/item_row_walk.h"
#include "notes_platform/store/sqlite_connection.h"
#include "notes_platform/store/statement_slots.h"
#include "notes_platform/store/timedate.h"

namespace notes::store {
namespace {

bool isAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What a scan lists of each note before it visits them.
struct ScanHeader {
  NOTEID id;
  WORD noteClass;
  bool isProtected;
  qint64 modified;
};

// The list of a scan's headers, whose storage the next scan on the thread takes over: a scan of a large
// database lists many notes, and memory new to the process, grown step by step and touched page by
// page, costs more than reading their headers. A scan inside another's visitor starts from an empty one.
struct SpareHeaders {
  // More than this many headers are not kept after the scan.
  static constexpr std::size_t kKept = std::size_t(1) << 20;
  static std::vector<ScanHeader>& kept() {
    thread_local std::vector<ScanHeader> list;
    return list;
  }
  SpareHeaders() : headers(std::exchange(kept(), {})) { headers.clear(); }
  ~SpareHeaders() {
    if (headers.capacity() > kKept) return;
    headers.clear();
    kept() = std::move(headers);
  }
  SpareHeaders(const SpareHeaders&) = delete;
  SpareHeaders& operator=(const SpareHeaders&) = delete;

  std::vector<ScanHeader> headers;
};

}  // namespace

Database::ScannedNote::ScannedNote(const Database& database, const QStringList& names)
    : database_(database),
      names_(names),
      nameSet_(names),
      first_(static_cast<std::size_t>(names.size()), -1) {
  for (const QString& name : names) asciiNames_ = asciiNames_ && isAscii(name.toUtf8());
}

qsizetype Database::ScannedNote::nameIndex(QStringView name) const {
  for (qsizetype i = 0; i < names_.size(); ++i)
    if (sameItemName(name, names_[i])) return i;
  return -1;
}

std::optional<QByteArrayView> Database::ScannedNote::value(qsizetype nameIndex) const {
  if (nameIndex < 0 || nameIndex >= names_.size()) return std::nullopt;
  const qsizetype row = first_[static_cast<std::size_t>(nameIndex)];
  if (row < 0) return std::nullopt;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  return QByteArrayView(bytes_.data() + r.value, r.valueSize);
}

WORD Database::ScannedNote::flags(qsizetype nameIndex) const {
  if (nameIndex < 0 || nameIndex >= names_.size()) return 0;
  const qsizetype row = first_[static_cast<std::size_t>(nameIndex)];
  return row < 0 ? WORD(0) : rows_[static_cast<std::size_t>(row)].flags;
}

std::optional<QByteArrayView> Database::ScannedNote::value(QStringView name) const {
  if (const qsizetype index = nameIndex(name); index >= 0) return value(index);
  return valueNotAskedFor(name);
}

std::optional<QByteArrayView> Database::ScannedNote::value(const QString& name) const {
  // A few names at most: a formula's fields and what its functions compute.
  constexpr std::size_t kKnownNames = 32;
  for (const KnownName& known : knownNames_) {
    if (known.name.constData() == name.constData() && known.name.size() == name.size())
      return known.index >= 0 ? value(known.index) : valueNotAskedFor(name);
  }
  const qsizetype index = nameIndex(name);
  if (knownNames_.size() < kKnownNames) knownNames_.push_back(KnownName{name, index});
  return index >= 0 ? value(index) : valueNotAskedFor(name);
}

std::optional<QByteArrayView> Database::ScannedNote::valueNotAskedFor(QStringView name) const {
  // Every item was read, or it may be a Readers or Authors item.
  for (const Row& r : rows_) {
    const QUtf8StringView rowName(bytes_.data() + r.name, r.nameSize);
    if (QAnyStringView::compare(rowName, name, Qt::CaseInsensitive) == 0)
      return QByteArrayView(bytes_.data() + r.value, r.valueSize);
  }
  return std::nullopt;
}

TIMEDATE Database::ScannedNote::modified() const {
  return unpackTimeDate(modified_);
}

const Note& Database::ScannedNote::note() const {
  if (!note_) note_ = database_.noteOf(*this);
  return *note_;
}

void Database::ScannedNote::clear() {
  bytes_.clear();
  rows_.clear();
  std::fill(first_.begin(), first_.end(), -1);
  note_.reset();
}

void Database::ScannedNote::append(qint64 seq, QByteArrayView name, WORD flags, QByteArrayView value) {
  // The file compares names without regard to ASCII case, as the name set does; a name in other letters
  // than ASCII may still match one asked for with full case folding, as the items of a note match.
  qsizetype index = nameSet_.indexOf(name);
  if (index < 0 && !(asciiNames_ && isAscii(name))) index = nameIndex(QString::fromUtf8(name));
  // The first row of each name as the rows come; finish() finds them again when it puts them in order.
  if (index >= 0 && first_[static_cast<std::size_t>(index)] < 0)
    first_[static_cast<std::size_t>(index)] = static_cast<qsizetype>(rows_.size());
  rows_.push_back(Row{seq, index, flags, static_cast<qsizetype>(bytes_.size()), name.size(),
                      static_cast<qsizetype>(bytes_.size()) + name.size(), value.size()});
  bytes_.append(name.data(), static_cast<std::size_t>(name.size()));
  bytes_.append(value.data(), static_cast<std::size_t>(value.size()));
}

void Database::ScannedNote::finish(bool mixed) {
  if (!mixed) return;
  std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.seq < b.seq; });
  std::fill(first_.begin(), first_.end(), -1);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const qsizetype index = rows_[row].nameIndex;
    if (index >= 0 && first_[static_cast<std::size_t>(index)] < 0)
      first_[static_cast<std::size_t>(index)] = static_cast<qsizetype>(row);
  }
}

Database::ItemWalks Database::itemWalks(const QStringList& itemNames) const {
  ItemWalks walks;
  QStringList walkedNames = itemNames;
  if (!itemNames.isEmpty() && itemNames.contains(QStringView(kProfileNameItem), Qt::CaseInsensitive) &&
      hasProfileIndex()) {
    walkedNames.removeIf([](const QString& name) {
      return name.compare(QStringView(kProfileNameItem), Qt::CaseInsensitive) == 0;
    });
    walks.profiles = connection_->prepare(
        "SELECT note_id, seq, name, flags, value FROM items INDEXED BY items_profile_names "
        "WHERE name = '$Name' ORDER BY note_id, seq");
  }
  if (itemNames.isEmpty()) {
    walks.items =
        connection_->prepare("SELECT note_id, seq, name, flags, value FROM items ORDER BY note_id, seq");
  } else if (!walkedNames.isEmpty()) {
    // The names are compared in the program, on each row's bytes (item_named), before the row's value is
    // read: every item row of the file passes this test.
    walks.items = connection_->prepare(
        "SELECT note_id, seq, name, flags, value FROM items WHERE item_named(name, ?1) ORDER BY note_id, "
        "seq");
    ItemNameSet(walkedNames).bindTo(*walks.items, 1);
  }
  return walks;
}

void Database::scanItems(WORD classMask, const QStringList& itemNames,
                         const std::function<bool(const ScannedNote&)>& visit) const {
  if (!access_.atLeast(AccessLevel::Reader)) return;
  Statement notes = connection_->prepare(
      "SELECT note_id, note_class, has_readers, modified FROM notes "
      "WHERE deleted = 0 AND (note_class & ?1) != 0 ORDER BY note_id");
  notes.bind(1, classMask);
  // The items of the names in one pass over the whole table, beside the notes in note ID order.
  ItemWalks walks = itemWalks(itemNames);
  ItemRowWalk items(std::move(walks.items));
  ItemRowWalk profiles(std::move(walks.profiles));
  // A protected note read with some items only gets its Readers and Authors items too, in their place.
  std::optional<Statement> protection;

  // The notes are listed first (a short list), so that the visitor knows how many there are. The other
  // walks take their first step while the notes' read is open, so that all read the same state of the file.
  SpareHeaders spare;
  std::vector<ScanHeader>& headers = spare.headers;
  if (notes.step()) {
    items.start();
    profiles.start();
    do
      headers.push_back(ScanHeader{static_cast<NOTEID>(notes.integer(0)), static_cast<WORD>(notes.integer(1)),
                                   notes.integer(2) != 0, notes.integer(3)});
    while (notes.step());
  }

  ScannedNote note(*this, itemNames);
  note.noteCount_ = headers.size();
  std::vector<Item> protectionItems;
  for (const ScanHeader& header : headers) {
    note.clear();
    note.id_ = header.id;
    note.class_ = header.noteClass;
    note.modified_ = header.modified;
    const bool separateProtection = header.isProtected && !itemNames.isEmpty();
    // Rows of more than one walk are put in the note's order by their seq, which only then is read.
    const bool mixed = separateProtection || profiles.at(note.id_);
    const auto take = [&](ItemRowWalk& walk) {
      for (; walk.at(note.id_); walk.next()) {
        const WORD flags = walk.flags();
        if (separateProtection && (flags & kProtectionFlags)) continue;
        note.append(mixed ? walk.seq() : 0, walk.name(), flags, walk.value());
      }
    };
    take(items);
    take(profiles);
    protectionItems.clear();
    if (separateProtection) {
      if (!protection)
        protection = connection_->prepare(
            "SELECT seq, name, flags, value FROM items WHERE note_id = ? AND (flags & ?) != 0 ORDER BY seq");
      protection->reset();
      protection->bind(1, static_cast<qint64>(note.id_)).bind(2, kProtectionFlags);
      while (protection->step()) {
        note.append(protection->integer(0), protection->bytes(1), static_cast<WORD>(protection->integer(2)),
                    protection->bytes(3));
      }
      protection->reset();
    }
    note.finish(mixed);
    if (header.isProtected) {
      for (const ScannedNote::Row& row : note.rows_)
        if (row.flags & kProtectionFlags)
          protectionItems.push_back(Item{QString::fromUtf8(note.bytes_.data() + row.name, row.nameSize),
                                         row.flags,
                                         QByteArray(note.bytes_.data() + row.value, row.valueSize)});
      if (!mayRead(protectionItems, userName_, access_)) continue;
    }
    if (!visit(note)) return;
  }
}

Note Database::noteOf(const ScannedNote& scanned) const {
  // The rest of the note's header is read only for a note that is asked for: a view's formulas seldom
  // need it. The scan's read is still open, so this reads the same state of the file.
  Note note(scanned.class_);
  note.id_ = scanned.id_;
  CachedStatement header = connection_->cached(
      kScannedNoteHeader, "SELECT unid, created, modified, sequence FROM notes WHERE note_id = ?");
  header.bind(1, static_cast<qint64>(scanned.id_));
  if (header.step()) {
    note.unid_ = Unid::fromText(header.text(0)).value_or(Unid());
    note.created_ = unpackTimeDate(header.integer(1));
    note.modified_ = unpackTimeDate(header.integer(2));
    note.sequence_ = header.integer(3);
  }
  note.databaseFile_ = absolutePath_;
  note.partial_ = !scanned.names_.isEmpty();
  note.items_.reserve(scanned.rows_.size());
  for (const ScannedNote::Row& row : scanned.rows_)
    note.items_.push_back(Item{QString::fromUtf8(scanned.bytes_.data() + row.name, row.nameSize), row.flags,
                               QByteArray(scanned.bytes_.data() + row.value, row.valueSize)});
  return note;
}

}  // namespace notes::store
