// The scan a view is computed from: every readable note of some classes with a few of its items, read as
// bytes in one pass over the items table, with no Note made unless its visitor asks for one.
#include <QString>
#include <algorithm>
#include <limits>

#include "notes_platform/store/database.h"
#include "notes_platform/store/sqlite_connection.h"
#include "notes_platform/store/statement_slots.h"
#include "notes_platform/store/timedate.h"

namespace notes::store {
namespace {

// Up to this many names are compared one after another, the item's name read once (a CASE); more through
// the lookup table SQLite makes of an IN list, which costs more per item than a few comparisons.
constexpr qsizetype kNamesCompared = 6;

bool isAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

Database::ScannedNote::ScannedNote(const Database& database, const QStringList& names)
    : database_(database), names_(names), first_(static_cast<std::size_t>(names.size()), -1) {
  for (const QString& name : names) {
    utf8Names_.push_back(name.toUtf8());
    asciiNames_ = asciiNames_ && isAscii(utf8Names_.back());
  }
}

qsizetype Database::ScannedNote::nameIndex(QStringView name) const {
  for (qsizetype i = 0; i < names_.size(); ++i)
    if (name.compare(names_[i], Qt::CaseInsensitive) == 0) return i;
  return -1;
}

std::optional<QByteArrayView> Database::ScannedNote::value(qsizetype nameIndex) const {
  if (nameIndex < 0 || nameIndex >= names_.size()) return std::nullopt;
  const qsizetype row = first_[static_cast<std::size_t>(nameIndex)];
  if (row < 0) return std::nullopt;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  return QByteArrayView(bytes_.data() + r.value, r.valueSize);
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
  // The file compares names without regard to ASCII case; names asked for in other letters are matched
  // as the items of a note match them.
  qsizetype index = -1;
  if (asciiNames_ && isAscii(name)) {
    for (std::size_t i = 0; i < utf8Names_.size() && index < 0; ++i)
      if (utf8Names_[i].size() == name.size() &&
          qstrnicmp(utf8Names_[i].constData(), name.data(), static_cast<size_t>(name.size())) == 0)
        index = static_cast<qsizetype>(i);
  } else {
    index = nameIndex(QString::fromUtf8(name));
  }
  const auto row = static_cast<qsizetype>(rows_.size());
  rows_.push_back(Row{seq, index, flags, static_cast<qsizetype>(bytes_.size()), name.size(),
                      static_cast<qsizetype>(bytes_.size()) + name.size(), value.size()});
  bytes_.append(name.data(), static_cast<std::size_t>(name.size()));
  bytes_.append(value.data(), static_cast<std::size_t>(value.size()));
  if (index >= 0 && first_[static_cast<std::size_t>(index)] < 0)
    first_[static_cast<std::size_t>(index)] = row;
}

void Database::scanItems(WORD classMask, const QStringList& itemNames,
                         const std::function<bool(const ScannedNote&)>& visit) const {
  if (!access_.atLeast(AccessLevel::Reader)) return;
  // The notes and the items side by side, both in note ID order, as scanNotes walks them; both
  // statements read the same snapshot.
  Statement notes = connection_->prepare(
      "SELECT note_id, note_class, has_readers FROM notes "
      "WHERE deleted = 0 AND (note_class & ?1) != 0 ORDER BY note_id");
  notes.bind(1, classMask);
  QString sql = QStringLiteral("SELECT note_id, seq, name, flags, value FROM items");
  if (!itemNames.isEmpty()) {
    QStringList marks;
    for (qsizetype k = 0; k < itemNames.size(); ++k) marks << QStringLiteral("?%1").arg(k + 1);
    sql += itemNames.size() <= kNamesCompared
               ? QStringLiteral(" WHERE CASE name WHEN %1 THEN 1 END")
                     .arg(marks.join(QStringLiteral(" THEN 1 WHEN ")))
               : QStringLiteral(" WHERE name IN (%1)").arg(marks.join(QLatin1Char(',')));
  }
  sql += QStringLiteral(" ORDER BY note_id, seq");
  Statement items = connection_->prepare(sql);
  for (qsizetype k = 0; k < itemNames.size(); ++k) items.bind(static_cast<int>(k + 1), itemNames[k]);
  // A protected note read with some items only gets its Readers and Authors items too, in their place.
  std::optional<Statement> protection;

  // The notes are listed first (a short list), so that the visitor knows how many there are. The items'
  // first step is taken while the notes' read is open, so that both read the same state of the file.
  struct Header {
    NOTEID id;
    WORD noteClass;
    bool isProtected;
  };
  std::vector<Header> headers;
  bool moreItems = false;
  if (notes.step()) {
    moreItems = items.step();
    do
      headers.push_back(Header{static_cast<NOTEID>(notes.integer(0)), static_cast<WORD>(notes.integer(1)),
                               notes.integer(2) != 0});
    while (notes.step());
  }

  ScannedNote note(*this, itemNames);
  note.noteCount_ = headers.size();
  std::vector<Item> protectionItems;
  for (const Header& header : headers) {
    note.clear();
    note.id_ = header.id;
    note.class_ = header.noteClass;
    const bool isProtected = header.isProtected;
    const bool separateProtection = isProtected && !itemNames.isEmpty();
    protectionItems.clear();
    std::vector<std::pair<qint64, qsizetype>> protectionRows;  // seq, index in protectionItems
    if (separateProtection) {
      if (!protection)
        protection = connection_->prepare(
            "SELECT seq, name, flags, value FROM items WHERE note_id = ? AND (flags & ?) != 0 ORDER BY seq");
      protection->reset();
      protection->bind(1, static_cast<qint64>(note.id_)).bind(2, kProtectionFlags);
      while (protection->step()) {
        protectionRows.emplace_back(protection->integer(0), static_cast<qsizetype>(protectionItems.size()));
        protectionItems.push_back(
            Item{protection->text(1), static_cast<WORD>(protection->integer(2)), protection->blob(3)});
      }
      protection->reset();
    }
    auto nextProtected = protectionRows.begin();
    const auto appendProtected = [&](qint64 before) {
      for (; nextProtected != protectionRows.end() && nextProtected->first < before; ++nextProtected) {
        const Item& item = protectionItems[static_cast<std::size_t>(nextProtected->second)];
        const QByteArray name = item.name.toUtf8();
        note.append(nextProtected->first, name, item.flags, item.value);
      }
    };
    while (moreItems && static_cast<NOTEID>(items.integer(0)) <= note.id_) {
      if (static_cast<NOTEID>(items.integer(0)) == note.id_) {
        const qint64 seq = items.integer(1);
        const auto flags = static_cast<WORD>(items.integer(3));
        appendProtected(seq);
        if (!separateProtection || !(flags & kProtectionFlags))
          note.append(seq, items.bytes(2), flags, items.bytes(4));
      }
      moreItems = items.step();
    }
    appendProtected(std::numeric_limits<qint64>::max());
    if (isProtected) {
      if (!separateProtection) {
        for (const ScannedNote::Row& row : note.rows_)
          if (row.flags & kProtectionFlags)
            protectionItems.push_back(Item{QString::fromUtf8(note.bytes_.data() + row.name, row.nameSize),
                                           row.flags,
                                           QByteArray(note.bytes_.data() + row.value, row.valueSize)});
      }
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
