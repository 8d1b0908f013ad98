#include "notes_platform/store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <optional>
#include <set>

#include <unistd.h>

#include "notes_platform/store/db_path.h"
#include "notes_platform/store/file_replace.h"
#include "notes_platform/store/installation.h"
#include "notes_platform/store/item_rows.h"
#include "notes_platform/store/names.h"
#include "notes_platform/store/schema.h"
#include "notes_platform/store/sqlite_connection.h"
#include "notes_platform/store/statement_slots.h"
#include "notes_platform/store/store_error.h"
#include "notes_platform/store/timedate.h"

namespace notes::store {
namespace {

[[noreturn]] void refused(const QString& what) {
  fail(ERR_NOACCESS, QStringLiteral("You are not authorized to %1").arg(what));
}

[[noreturn]] void noNote(NOTEID noteId) {
  fail(ERR_INVALID_NOTE,
       QStringLiteral("Invalid or nonexistent document %1").arg(noteId, 8, 16, QLatin1Char('0')).toUpper());
}

bool isDocument(WORD noteClass) {
  return (noteClass & NOTE_CLASS_ALL) == NOTE_CLASS_DOCUMENT;
}

WORD classOf(WORD dbClass, const QString& path) {
  switch (dbClass) {
    case DBCLASS_BY_EXTENSION:
      return QFileInfo(path).suffix().compare(QLatin1String("ntf"), Qt::CaseInsensitive) == 0
                 ? DBCLASS_TEMPLATEFILE
                 : DBCLASS_NOTEFILE;
    case DBCLASS_NOTEFILE:
    case DBCLASS_DESKTOP:
    case DBCLASS_NOTECLIPBOARD:
    case DBCLASS_TEMPLATEFILE:
      return dbClass;
    default:
      fail(ERR_BAD_DBCLASS,
           QStringLiteral("Unknown database class %1").arg(dbClass, 4, 16, QLatin1Char('0')));
  }
}

QString rolesText(const QStringList& roles) {
  return roles.join(QLatin1Char('\n'));
}

QStringList rolesOf(const QString& text) {
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void writeAcl(Connection& connection, const Acl& acl) {
  connection.exec("DELETE FROM acl; DELETE FROM acl_roles");
  Statement insert = connection.prepare(
      "INSERT INTO acl (name, level, can_create, can_delete, roles) VALUES (?, ?, ?, ?, ?)");
  for (const AclEntry& entry : acl.entries) {
    insert.reset();
    insert.bind(1, entry.name)
        .bind(2, static_cast<int>(entry.level))
        .bind(3, entry.canCreateDocuments ? 1 : 0)
        .bind(4, entry.canDeleteDocuments ? 1 : 0)
        .bind(5, rolesText(entry.roles))
        .run();
  }
  Statement role = connection.prepare("INSERT OR IGNORE INTO acl_roles (name) VALUES (?)");
  for (const QString& name : acl.roles) {
    role.reset();
    role.bind(1, name).run();
  }
}

bool isPendingObject(const Item& item) {
  if (item.dataType() != TYPE_OBJECT) return false;
  const auto file = decodeFileObject(item.value);
  return file && (file->objectId & Note::kPendingObject);
}

// Items read or saved once share their values with the note's copies: values in the same memory need
// no comparing.
template <typename Text>
bool sameText(const Text& was, const Text& now) {
  return (was.constData() == now.constData() && was.size() == now.size()) || was == now;
}

bool isSameItem(const Item& was, const Item& item) {
  return was.flags == item.flags && sameText(was.name, item.name) && sameText(was.value, item.value);
}

}  // namespace

QString DatabaseInfo::replicaIdText() const {
  return QStringLiteral("%1:%2")
      .arg(replicaId.Innards[1], 8, 16, QLatin1Char('0'))
      .arg(replicaId.Innards[0], 8, 16, QLatin1Char('0'))
      .toUpper();
}

Database::Database(std::unique_ptr<Connection> connection, QString server, QString filePath,
                   QString absolutePath, QString userName)
    : connection_(std::move(connection)),
      server_(std::move(server)),
      filePath_(std::move(filePath)),
      absolutePath_(std::move(absolutePath)),
      userName_(std::move(userName)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const Installation& installation, QStringView server,
                                         QStringView path) {
  return open(installation, server, path, installation.userName());
}

std::shared_ptr<Database> Database::open(const Installation& installation, QStringView server,
                                         QStringView path, const QString& userName) {
  installation.requireExists();
  const QString base = installation.dataDirectoryOf(server);
  const QString serverName = server.trimmed().isEmpty() ? QString() : installation.findServer(server)->name;
  bool isFile = false;
  QString relative;
  const QString file = resolveInside(base, path, &isFile, &relative);
  if (!isFile) fail(ERR_NOEXIST, QStringLiteral("File does not exist: %1").arg(path));
  removeAbandonedBuilds(file);
  auto connection = std::make_unique<Connection>(file, false);
  prepareConnection(*connection);
  std::shared_ptr<Database> db(new Database(std::move(connection), serverName, relative, file, userName));
  int version = kSchemaVersion;
  {
    // The schema is read inside this transaction, by its first statements, rather than in a read of
    // its own before it: every open and search pays for each read's locks.
    ReadTransaction opening(*db->connection_);
    version = checkFileFormat(*db->connection_);
    db->loadAcl();
    // From the schema the statements before have read, which is the file's.
    db->fullTextIndexSeen_ = db->connection_->hasTable("fulltext");
  }
  setDurability(*db->connection_);
  if (!db->access_.atLeast(AccessLevel::Depositor))
    refused(QStringLiteral("access the database %1").arg(path));
  if (!db->isReadOnly()) upgradeSchema(*db->connection_, version);
  return db;
}

bool Database::hasProfileIndex() const {
  CachedStatement s = connection_->cached(
      kHasProfileIndex, "SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = 'items_profile_names'");
  return s.step();
}

void Database::create(const Installation& installation, QStringView server, QStringView path, WORD dbClass,
                      bool force) {
  create(installation, server, path, dbClass, force, installation.userName());
}

void Database::create(const Installation& installation, QStringView server, QStringView path, WORD dbClass,
                      bool force, const QString& userName) {
  installation.requireExists();
  const QString base = installation.dataDirectoryOf(server);
  const QString file = resolveInside(base, path);
  const WORD fileClass = classOf(dbClass, file);
  const bool replacing = QFileInfo::exists(file);
  if (replacing && !force) fail(ERR_DB_EXISTS, QStringLiteral("Database already exists: %1").arg(path));
  if (!QDir().mkpath(QFileInfo(file).path()))
    fail(ERR_DB_IO, QStringLiteral("Cannot create the folder of %1").arg(path));
  removeAbandonedBuilds(file);
  std::shared_ptr<Database> old = replacing ? openToReplace(installation, server, path, userName) : nullptr;

  // The file is built under a temporary name and put in place when complete, so nobody ever opens half a
  // database, and a database that appears meanwhile is not overwritten.
  BuildingFile building(file);
  {
    // Nobody sees the file before it is complete, so it is built without a journal and synced once.
    Connection connection(building.path(), true);
    // Pages of 8 KB keep a rich-text body of a few kilobytes inside its item's row: with smaller ones
    // each such value spilled its tail onto an overflow page of its own, mostly empty.
    connection.exec("PRAGMA page_size = 8192; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
    Transaction transaction(connection);
    createSchema(connection);
    auto* random = QRandomGenerator::system();
    Statement header = connection.prepare(
        "INSERT INTO database (id, db_class, replica_id, created, next_note_id) VALUES (1, ?, ?, ?, 4)");
    header.bind(1, fileClass)
        .bind(2, packTimeDate(TIMEDATE{{random->generate(), random->generate()}}))
        .bind(3, packTimeDate(currentTimeDate()))
        .run();
    Acl acl;
    const QString creator = canonicalName(userName);
    acl.set(AclEntry{QString::fromUtf16(Acl::kDefaultEntry),
                     creator.isEmpty() ? AccessLevel::Manager : AccessLevel::Designer,
                     true,
                     creator.isEmpty(),
                     {}});
    if (!creator.isEmpty()) acl.set(AclEntry{creator, AccessLevel::Manager, true, true, {}});
    writeAcl(connection, acl);
    transaction.commit();
    connection.exec("PRAGMA journal_mode = WAL");
  }
  building.sync();
  if (!replacing) {
    if (!building.moveIntoPlace())
      fail(ERR_DB_EXISTS, QStringLiteral("Database already exists: %1").arg(path));
    return;
  }
  // The old file's log is emptied into it first: a log left next to the new file would be read as the
  // new file's own.
  if (old) {
    old->checkpointCompletely();
    old.reset();
  } else {
    removeSideFiles(file);
  }
  building.replaceTarget();
}

std::shared_ptr<Database> Database::openToReplace(const Installation& installation, QStringView server,
                                                  QStringView path, const QString& userName) {
  std::shared_ptr<Database> old;
  try {
    old = open(installation, server, path, userName);
  } catch (const StoreError& e) {
    // A damaged file has no ACL to ask; its owner may replace it on this machine, nobody on a server.
    const bool damaged = e.status() == ERR_DB_CORRUPT || e.status() == ERR_NOT_A_DATABASE;
    if (!damaged || !server.trimmed().isEmpty()) throw;
    return nullptr;
  }
  if (!old->access_.atLeast(AccessLevel::Manager))
    refused(QStringLiteral("replace the database %1").arg(path));
  if (old->isReadOnly()) fail(ERR_READONLY, QStringLiteral("%1 is read-only").arg(path));
  return old;
}

void Database::checkpointCompletely() {
  Statement s = connection_->prepare("PRAGMA wal_checkpoint(TRUNCATE)");
  if (!s.step() || s.integer(0) != 0)
    fail(ERR_DB_BUSY, absolutePath_ + QStringLiteral(": Database is in use by another process"));
}

QString Database::fileName() const {
  return QFileInfo(filePath_).fileName();
}

bool Database::isReadOnly() const {
  return connection_->isReadOnly();
}

qint64 Database::size() const {
  CachedStatement s =
      connection_->cached(kSize, "SELECT page_count * page_size FROM pragma_page_count, pragma_page_size");
  return s.step() ? s.integer(0) : 0;
}

quint64 Database::changeStamp() const {
  CachedStatement s = connection_->cached(kDataVersion, "PRAGMA data_version");
  quint64 version = s.step() ? static_cast<quint64>(s.integer(0)) : 0;
  return (version << 32) + localChanges_;
}

DatabaseInfo Database::info() const {
  CachedStatement s =
      connection_->cached(kReadHeader,
                          "SELECT db_class, title, template_name, design_template, replica_id, "
                          "created FROM database WHERE id = 1");
  if (!s.step()) fail(ERR_DB_CORRUPT, absolutePath_ + QStringLiteral(": the database header is missing"));
  DatabaseInfo info;
  info.dbClass = static_cast<WORD>(s.integer(0));
  info.title = s.text(1);
  info.templateName = s.text(2);
  info.designTemplateName = s.text(3);
  info.replicaId = unpackTimeDate(s.integer(4));
  info.created = unpackTimeDate(s.integer(5));
  s.reset();
  return info;
}

void Database::setInfo(const DatabaseInfo& info) {
  if (!access_.atLeast(AccessLevel::Designer)) refused(QStringLiteral("change the database's properties"));
  Transaction transaction(*connection_);
  Statement s = connection_->prepare(
      "UPDATE database SET title = ?, template_name = ?, design_template = ? WHERE id = 1");
  s.bind(1, info.title).bind(2, info.templateName).bind(3, info.designTemplateName).run();
  transaction.commit();
  ++localChanges_;
}

void Database::loadAcl() {
  Acl acl;
  Statement entries =
      connection_->prepare("SELECT name, level, can_create, can_delete, roles FROM acl ORDER BY rowid");
  while (entries.step()) {
    AclEntry entry;
    entry.name = entries.text(0);
    entry.level = static_cast<AccessLevel>(std::clamp<qint64>(entries.integer(1), 0, 6));
    entry.canCreateDocuments = entries.integer(2) != 0;
    entry.canDeleteDocuments = entries.integer(3) != 0;
    entry.roles = rolesOf(entries.text(4));
    acl.entries.push_back(std::move(entry));
  }
  acl_ = std::move(acl);
  aclRolesRead_ = false;
  access_ = acl_.accessFor(userName_);
}

const Acl& Database::acl() const {
  if (!aclRolesRead_) {
    QStringList roles;
    Statement s = connection_->prepare("SELECT name FROM acl_roles ORDER BY rowid");
    while (s.step()) roles << s.text(0);
    acl_.roles = std::move(roles);
    aclRolesRead_ = true;
  }
  return acl_;
}

void Database::setAcl(const Acl& acl) {
  if (!access_.atLeast(AccessLevel::Manager)) refused(QStringLiteral("change the access control list"));
  if (isReadOnly()) fail(ERR_READONLY, absolutePath_);
  Acl normalized;
  for (const AclEntry& entry : acl.entries) normalized.set(entry);
  normalized.roles = acl.roles;
  Transaction transaction(*connection_);
  writeAcl(*connection_, normalized);
  transaction.commit();
  ++localChanges_;
  acl_ = std::move(normalized);
  aclRolesRead_ = true;
  access_ = acl_.accessFor(userName_);
}

NOTEID Database::resolveNoteId(NOTEID noteId) const {
  if ((noteId & 0xFFFF0000u) != NOTE_ID_SPECIAL) return noteId;
  // One design class, perhaps with the default mark: no class, the document class or several classes
  // name no note (they would match documents or any note).
  const qint64 wanted = noteId & 0xFFFFu;
  const qint64 kind = wanted & NOTE_CLASS_ALL;
  if (kind == 0 || kind == NOTE_CLASS_DOCUMENT || (kind & (kind - 1)) != 0) return 0;
  CachedStatement s =
      connection_->cached(kSpecialNote,
                          "SELECT note_id FROM notes WHERE deleted = 0 AND (note_class & ?1) = ?2 "
                          "AND (note_class & ?3) = ?3 ORDER BY note_id LIMIT 1");
  s.bind(1, NOTE_CLASS_ALL).bind(2, kind).bind(3, wanted);
  return s.step() ? static_cast<NOTEID>(s.integer(0)) : 0;
}

Note Database::aclNote() const {
  static const QString levels[] = {QStringLiteral("No Access"), QStringLiteral("Depositor"),
                                   QStringLiteral("Reader"),    QStringLiteral("Author"),
                                   QStringLiteral("Editor"),    QStringLiteral("Designer"),
                                   QStringLiteral("Manager")};
  QStringList entries;
  for (const AclEntry& entry : acl().entries) {
    QString text = entry.name + QStringLiteral(": ") + levels[static_cast<int>(entry.level)];
    if (entry.canCreateDocuments) text += QStringLiteral(", create documents");
    if (entry.canDeleteDocuments) text += QStringLiteral(", delete documents");
    if (!entry.roles.isEmpty()) text += QStringLiteral(", ") + entry.roles.join(QLatin1Char(' '));
    entries << text;
  }
  Note note(NOTE_CLASS_ACL);
  note.id_ = kAclNoteId;
  note.databaseFile_ = absolutePath_;
  note.created_ = note.modified_ = info().created;
  note.items_.push_back(Item{QStringLiteral("$ACLEntries"), ITEM_SUMMARY, encodeTexts(entries)});
  note.items_.push_back(Item{QStringLiteral("$ACLRoles"), ITEM_SUMMARY, encodeTexts(acl().roles)});
  return note;
}

Note Database::loadNote(NOTEID noteId) const {
  if (noteId == kAclNoteId && resolveNoteId(noteId) == 0) return aclNote();
  const NOTEID id = resolveNoteId(noteId);
  if (id == 0 || id % 4 != 0 || id > NOTEID_MASK) noNote(noteId);
  CachedStatement s =
      connection_->cached(kLoadNote,
                          "SELECT n.unid, n.note_class, n.created, n.modified, n.sequence, n.deleted, "
                          "i.name, i.flags, i.value FROM notes n LEFT JOIN items i ON i.note_id = n.note_id "
                          "WHERE n.note_id = ? ORDER BY i.seq");
  s.bind(1, static_cast<qint64>(id));
  Note note;
  bool found = false;
  bool deleted = false;
  while (s.step()) {
    if (!found) {
      found = true;
      note.id_ = id;
      note.unid_ = Unid::fromLatin1(s.bytes(0)).value_or(Unid());
      note.class_ = static_cast<WORD>(s.integer(1));
      note.created_ = unpackTimeDate(s.integer(2));
      note.modified_ = unpackTimeDate(s.integer(3));
      note.sequence_ = s.integer(4);
      note.databaseFile_ = absolutePath_;
      deleted = s.integer(5) != 0;
    }
    if (!s.isNull(6))
      note.items_.push_back(
          Item{itemName(s.bytes(6), note.items_.size()), static_cast<WORD>(s.integer(7)), s.blob(8)});
  }
  s.reset();
  if (!found || deleted) noNote(noteId);
  note.stored_ = note.items_;
  note.hasStored_ = true;
  return note;
}

Note Database::openNote(NOTEID noteId) const {
  Note note = loadNote(noteId);
  if (!mayRead(note.items_, userName_, access_)) refused(QStringLiteral("read this document"));
  return note;
}

NOTEID Database::noteIdOfUnid(const Unid& unid) const {
  CachedStatement s =
      connection_->cached(kFindUnid, "SELECT note_id FROM notes WHERE unid = ? AND deleted = 0");
  s.bind(1, unid.toText());
  NOTEID id = s.step() ? static_cast<NOTEID>(s.integer(0)) : 0;
  s.reset();
  if (id == 0)
    fail(ERR_INVALID_NOTE, QStringLiteral("Invalid or nonexistent document %1").arg(unid.toText()));
  return id;
}

Note Database::openNoteByUnid(const Unid& unid) const {
  return openNote(noteIdOfUnid(unid));
}

Note Database::headOf(const CachedStatement& s) const {
  Note note(static_cast<WORD>(s.integer(2)));
  note.id_ = static_cast<NOTEID>(s.integer(0));
  note.unid_ = Unid::fromLatin1(s.bytes(1)).value_or(Unid());
  note.created_ = unpackTimeDate(s.integer(3));
  note.modified_ = unpackTimeDate(s.integer(4));
  note.sequence_ = s.integer(5);
  note.databaseFile_ = absolutePath_;
  note.itemsRead_ = false;
  note.hasStored_ = false;
  return note;
}

QString Database::itemName(QByteArrayView stored, std::size_t place) const {
  if (place < recentNames_.size()) {
    const QString& recent = recentNames_[place];
    // Byte for character, ASCII only: other bytes are UTF-8 and are decoded.
    bool same = recent.size() == stored.size();
    for (qsizetype i = 0; same && i < stored.size(); ++i)
      same = static_cast<unsigned char>(stored[i]) < 0x80 &&
             recent[i].unicode() == static_cast<char16_t>(stored[i]);
    if (same) return recent;
  }
  QString name = QString::fromUtf8(stored);
  if (place < 256) {
    if (recentNames_.size() <= place) recentNames_.resize(place + 1);
    recentNames_[place] = name;
  }
  return name;
}

Note Database::openNoteHead(NOTEID noteId) const {
  if (noteId == kAclNoteId && resolveNoteId(noteId) == 0) return aclNote();
  const NOTEID id = resolveNoteId(noteId);
  if (id == 0 || id % 4 != 0 || id > NOTEID_MASK) noNote(noteId);
  CachedStatement s = connection_->cached(
      kNoteHead,
      "SELECT note_id, unid, note_class, created, modified, sequence, has_readers FROM notes "
      "WHERE note_id = ? AND deleted = 0");
  s.bind(1, static_cast<qint64>(id));
  if (!s.step()) noNote(noteId);
  Note note = headOf(s);
  const bool isProtected = s.integer(6) != 0;
  s.reset();
  if (!(isProtected ? mayRead(protectionItems(id), userName_, access_) : mayRead({}, userName_, access_)))
    refused(QStringLiteral("read this document"));
  return note;
}

namespace {

// "?1, ?2, ..., ?n" for a statement that takes a batch of note IDs.
QByteArray batchMarks(std::size_t n) {
  QByteArray marks;
  for (std::size_t k = 1; k <= n; ++k) marks += (k > 1 ? ", ?" : "?") + QByteArray::number(qulonglong(k));
  return marks;
}

}  // namespace

std::vector<std::optional<Note>> Database::openNoteHeads(const std::vector<NOTEID>& noteIds) const {
  std::vector<std::optional<Note>> heads(noteIds.size());
  if (!access_.atLeast(AccessLevel::Reader)) return heads;
  static const QByteArray sql =
      "SELECT note_id, unid, note_class, created, modified, sequence, has_readers FROM notes "
      "WHERE deleted = 0 AND note_id IN (" +
      batchMarks(kHeadBatch) + ")";
  for (std::size_t from = 0; from < noteIds.size(); from += kHeadBatch) {
    const std::size_t to = std::min(noteIds.size(), from + kHeadBatch);
    CachedStatement s = connection_->cached(kNoteHeads, sql.constData());
    // Places the batch does not fill ask for note 0, which never exists.
    for (std::size_t k = 0; k < kHeadBatch; ++k)
      s.bind(static_cast<int>(k + 1), from + k < to ? static_cast<qint64>(noteIds[from + k]) : 0);
    std::vector<std::pair<Note, bool>> found;
    while (s.step()) found.emplace_back(headOf(s), s.integer(6) != 0);
    s.reset();
    for (auto& [note, isProtected] : found) {
      if (isProtected && !mayRead(protectionItems(note.id_), userName_, access_)) continue;
      // A note ID may stand in the batch more than once.
      for (std::size_t k = from; k < to; ++k)
        if (noteIds[k] == note.id_) heads[k] = note;
    }
  }
  return heads;
}

Database::ItemsTaken Database::takeItems(Note& note, qint64 sequence, bool deleted,
                                         std::vector<Item>&& items) const {
  if (deleted) return ItemsTaken::Deleted;
  // The note changed since it was opened: what it holds now was read whole in one query, so it is
  // consistent; the sequence stays the one it was opened at, so that a save meets the conflict check.
  if (sequence != note.sequence_ && !mayRead(items, userName_, access_)) return ItemsTaken::Refused;
  note.items_ = std::move(items);
  note.stored_ = note.items_;
  note.hasStored_ = true;
  note.itemsRead_ = true;
  return ItemsTaken::Taken;
}

void Database::loadItems(Note& note) const {
  if (note.itemsRead_) return;
  CachedStatement s =
      connection_->cached(kNoteItems,
                          "SELECT n.sequence, n.deleted, i.name, i.flags, i.value FROM notes n "
                          "LEFT JOIN items i ON i.note_id = n.note_id WHERE n.note_id = ? ORDER BY i.seq");
  s.bind(1, static_cast<qint64>(note.id_));
  bool found = false;
  qint64 sequence = 0;
  bool deleted = false;
  std::vector<Item> items;
  while (s.step()) {
    if (!found) {
      found = true;
      sequence = s.integer(0);
      deleted = s.integer(1) != 0;
    }
    if (!s.isNull(2))
      items.push_back(Item{itemName(s.bytes(2), items.size()), static_cast<WORD>(s.integer(3)), s.blob(4)});
  }
  s.reset();
  switch (found ? takeItems(note, sequence, deleted, std::move(items)) : ItemsTaken::Deleted) {
    case ItemsTaken::Taken:
      return;
    case ItemsTaken::Deleted:
      noNote(note.id_);
    case ItemsTaken::Refused:
      refused(QStringLiteral("read this document"));
  }
}

void Database::loadItems(const std::vector<Note*>& notes) const {
  static const QByteArray sql =
      "SELECT n.note_id, n.sequence, n.deleted, i.name, i.flags, i.value FROM notes n "
      "LEFT JOIN items i ON i.note_id = n.note_id WHERE n.note_id IN (" +
      batchMarks(kHeadBatch) + ") ORDER BY n.note_id, i.seq";
  std::vector<Note*> waiting;
  for (Note* note : notes)
    if (note && !note->itemsRead_ && !note->isNew()) waiting.push_back(note);
  for (std::size_t from = 0; from < waiting.size(); from += kHeadBatch) {
    const std::size_t to = std::min(waiting.size(), from + kHeadBatch);
    CachedStatement s = connection_->cached(kNoteItemsBatch, sql.constData());
    for (std::size_t k = 0; k < kHeadBatch; ++k)
      s.bind(static_cast<int>(k + 1), from + k < to ? static_cast<qint64>(waiting[from + k]->id_) : 0);
    NOTEID current = 0;
    qint64 sequence = 0;
    bool deleted = false;
    std::vector<Item> items;
    const auto give = [&] {
      if (current == 0) return;
      // A note ID may stand in the batch more than once; the last one takes the items read.
      std::size_t last = to;
      for (std::size_t k = from; k < to; ++k)
        if (waiting[k]->id_ == current && !waiting[k]->itemsRead_) last = k;
      for (std::size_t k = from; k < last; ++k)
        if (waiting[k]->id_ == current && !waiting[k]->itemsRead_)
          takeItems(*waiting[k], sequence, deleted, std::vector<Item>(items));
      if (last < to) takeItems(*waiting[last], sequence, deleted, std::move(items));
      items = {};
      items.reserve(recentNames_.size());
    };
    while (s.step()) {
      const auto id = static_cast<NOTEID>(s.integer(0));
      if (id != current) {
        give();
        current = id;
        sequence = s.integer(1);
        deleted = s.integer(2) != 0;
      }
      if (!s.isNull(3))
        items.push_back(Item{itemName(s.bytes(3), items.size()), static_cast<WORD>(s.integer(4)), s.blob(5)});
    }
    give();
  }
}

std::vector<Item> Database::protectionItems(NOTEID noteId) const {
  CachedStatement s = connection_->cached(
      kProtectionItems,
      "SELECT name, flags, value FROM items WHERE note_id = ? AND (flags & ?) != 0 ORDER BY seq");
  s.bind(1, static_cast<qint64>(noteId)).bind(2, kProtectionFlags);
  std::vector<Item> items;
  while (s.step()) items.push_back(Item{s.text(0), static_cast<WORD>(s.integer(1)), s.blob(2)});
  s.reset();
  return items;
}

void Database::requireChangeRight(const std::vector<Item>& storedItems, WORD noteClass) const {
  if (!mayRead(storedItems, userName_, access_)) refused(QStringLiteral("change this document"));
  if (!isDocument(noteClass)) {
    if (!access_.atLeast(AccessLevel::Designer))
      refused(QStringLiteral("change the design of this database"));
    return;
  }
  if (access_.atLeast(AccessLevel::Editor)) return;
  if (access_.level == AccessLevel::Author && isNamedInAuthors(storedItems, userName_, access_)) return;
  refused(QStringLiteral("change this document"));
}

// What a save gives the note's row: its identity, creation time and new sequence, and whether its item
// rows are written over what the note last read or saved (incremental) or afresh.
struct Database::SavedHead {
  NOTEID id = 0;
  Unid unid;
  TIMEDATE created{};
  qint64 sequence = 0;
  bool incremental = false;
};

void Database::saveNote(Note& note, WORD updateFlags) {
  requireSavable(note);

  // New attachments give their items the real object IDs, on a copy of the items so that a failed save
  // leaves the note as it was; other saves write the note's own items.
  const bool attaching = std::any_of(note.items_.begin(), note.items_.end(), isPendingObject);
  std::vector<Item> attached = attaching ? note.items_ : std::vector<Item>();
  const std::vector<Item>& items = attaching ? attached : note.items_;
  Transaction transaction(*connection_);
  const bool isNew = note.isNew();
  const TIMEDATE now = currentTimeDate();
  const bool readers = hasReaders(items);
  const SavedHead head =
      isNew ? insertNoteRow(note, readers, now) : updateNoteRow(note, updateFlags, readers, now);

  const std::set<DWORD> referenced = storeAttachments(note, head.id, items, attached);
  if (!isNew) dropUnreferencedObjects(note, head, referenced);

  static const std::vector<Item> noRows;
  writeItems(head.id, head.incremental ? note.stored_ : noRows, items);
  indexFullText(head.id, isDocument(note.class_) ? &items : nullptr);
  transaction.commit();
  ++localChanges_;

  takeSavedState(note, head, now, attaching ? &attached : nullptr);
}

void Database::requireSavable(const Note& note) const {
  if (note.partial_)
    fail(ERR_BAD_PARAM, QStringLiteral("A note read with some of its items only cannot be saved"));
  // Saved without its items, a note would lose them all.
  if (!note.itemsRead_) fail(ERR_BAD_PARAM, QStringLiteral("The note's items have not been read"));
  if (!note.isNew() && note.databaseFile_ != absolutePath_)
    fail(ERR_BAD_PARAM, QStringLiteral("The note belongs to another database"));
  if (isReadOnly()) fail(ERR_READONLY, QStringLiteral("%1 is read-only").arg(filePath_));
  // The ACL note is written from the ACL's own tables: it is there, but it is not saved as a note.
  if (!note.isNew() && note.id_ == kAclNoteId) refused(QStringLiteral("change the ACL note as a document"));
}

NOTEID Database::allocateNoteId() {
  CachedStatement next =
      connection_->cached(kNextNoteId,
                          "UPDATE OR FAIL database SET next_note_id = next_note_id + 4 WHERE "
                          "id = 1 RETURNING next_note_id - 4");
  if (!next.step()) fail(ERR_DB_CORRUPT, absolutePath_ + QStringLiteral(": the database header is missing"));
  const auto id = static_cast<NOTEID>(next.integer(0));
  next.run();
  if (id == 0 || id > NOTEID_MASK) fail(ERR_DB_CORRUPT, absolutePath_ + QStringLiteral(": no note IDs left"));
  return id;
}

Database::SavedHead Database::insertNoteRow(const Note& note, bool readers, const TIMEDATE& now) {
  if (isDocument(note.class_) ? !access_.canCreateDocuments : !access_.atLeast(AccessLevel::Designer))
    refused(isDocument(note.class_) ? QStringLiteral("create documents")
                                    : QStringLiteral("change the design"));
  SavedHead head;
  head.id = allocateNoteId();
  head.unid = note.unid_;
  if (head.unid.isNull()) {
    head.unid = Unid::generate();
  } else {
    // A copy that keeps its universal ID replaces a deletion stub of it.
    connection_->cached(kDropStubOfUnid, "DELETE FROM notes WHERE unid = ? AND deleted = 1")
        .bind(1, head.unid.toText())
        .run();
  }
  head.created = hasDate(note.created_) && hasTime(note.created_) ? note.created_ : now;
  head.sequence = 1;
  connection_
      ->cached(
          kInsertNote,
          "INSERT OR FAIL INTO notes (note_id, unid, note_class, created, modified, sequence, has_readers) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bind(1, static_cast<qint64>(head.id))
      .bind(2, head.unid.toText())
      .bind(3, note.class_)
      .bind(4, packTimeDate(head.created))
      .bind(5, packTimeDate(now))
      .bind(6, head.sequence)
      .bind(7, readers ? 1 : 0)
      .run();
  return head;
}

Database::SavedHead Database::updateNoteRow(const Note& note, WORD updateFlags, bool readers,
                                            const TIMEDATE& now) {
  SavedHead head{note.id_, note.unid_, note.created_};
  CachedStatement state =
      connection_->cached(kNoteState, "SELECT sequence, deleted, note_class FROM notes WHERE note_id = ?");
  state.bind(1, static_cast<qint64>(head.id));
  if (!state.step() || state.integer(1) != 0) noNote(head.id);
  const qint64 storedSequence = state.integer(0);
  const WORD storedClass = static_cast<WORD>(state.integer(2));
  state.reset();
  if (storedSequence != note.sequence_ && !(updateFlags & UPDATE_FORCE))
    fail(kErrNoteConflict, QStringLiteral("Someone else modified this document at the same time"));
  // Items are rewritten whole unless the rows still hold what this note read or last saved; those
  // rows then also tell who may change the note without asking the file again.
  head.incremental = note.hasStored_ && storedSequence == note.sequence_;
  // The rows the note holds are not copied: a save that changes two items would copy them all.
  const WORD changedClass = isDocument(storedClass) ? note.class_ : storedClass;
  if (head.incremental)
    requireChangeRight(note.stored_, changedClass);
  else
    requireChangeRight(protectionItems(head.id), changedClass);
  head.sequence = storedSequence + 1;
  connection_
      ->cached(kUpdateNote,
               "UPDATE OR FAIL notes SET note_class = ?, modified = ?, sequence = ?, has_readers = ? WHERE "
               "note_id = ?")
      .bind(1, note.class_)
      .bind(2, packTimeDate(now))
      .bind(3, head.sequence)
      .bind(4, readers ? 1 : 0)
      .bind(5, static_cast<qint64>(head.id))
      .run();
  if (!head.incremental)
    connection_->cached(kDeleteItems, "DELETE FROM items WHERE note_id = ?")
        .bind(1, static_cast<qint64>(head.id))
        .run();
  return head;
}

std::set<DWORD> Database::storeAttachments(const Note& note, NOTEID id, const std::vector<Item>& items,
                                           std::vector<Item>& attached) {
  // New bodies are stored and their items (in attached, which items then is) get the real object IDs;
  // the others must be this note's own.
  const bool isNew = note.isNew();
  std::set<DWORD> referenced;
  for (std::size_t index = 0; index < items.size(); ++index) {
    const Item& item = items[index];
    if (item.dataType() != TYPE_OBJECT) continue;
    auto file = decodeFileObject(item.value);
    if (!file) continue;
    if (file->objectId & Note::kPendingObject) {
      auto body = note.pending_.find(file->objectId);
      if (body == note.pending_.end())
        fail(ERR_BAD_PARAM, QStringLiteral("The attachment %1 has no content").arg(file->fileName));
      CachedStatement insert = connection_->cached(
          kInsertObject, "INSERT OR FAIL INTO objects (note_id, body) VALUES (?, ?) RETURNING object_id");
      insert.bind(1, static_cast<qint64>(id)).bindBlob(2, body->second);
      if (!insert.step()) fail(ERR_DB_IO, absolutePath_ + QStringLiteral(": the attachment was not stored"));
      file->objectId = static_cast<DWORD>(insert.integer(0));
      insert.run();
      attached[index].value = encodeFileObject(*file);
    } else {
      CachedStatement owner =
          connection_->cached(kObjectOwner, "SELECT note_id FROM objects WHERE object_id = ?");
      owner.bind(1, static_cast<qint64>(file->objectId));
      const bool own = owner.step() && owner.integer(0) == static_cast<qint64>(id) && !isNew;
      owner.reset();
      if (!own)
        fail(ERR_BAD_PARAM, QStringLiteral("The attachment %1 belongs to another note").arg(file->fileName));
    }
    referenced.insert(file->objectId);
  }
  return referenced;
}

void Database::dropUnreferencedObjects(const Note& note, const SavedHead& head,
                                       const std::set<DWORD>& referenced) {
  // A note's stored bodies are those its stored items refer to: rows that refer to none leave none to
  // look for.
  const auto refersToObject = [](const Item& item) { return item.dataType() == TYPE_OBJECT; };
  if (head.incremental && std::none_of(note.stored_.begin(), note.stored_.end(), refersToObject)) return;
  CachedStatement objects =
      connection_->cached(kNoteObjects, "SELECT object_id FROM objects WHERE note_id = ?");
  objects.bind(1, static_cast<qint64>(head.id));
  std::vector<qint64> unused;
  while (objects.step())
    if (!referenced.count(static_cast<DWORD>(objects.integer(0)))) unused.push_back(objects.integer(0));
  objects.reset();
  for (qint64 objectId : unused)
    connection_->cached(kDeleteObject, "DELETE FROM objects WHERE object_id = ?").bind(1, objectId).run();
}

void Database::takeSavedState(Note& note, const SavedHead& head, const TIMEDATE& now,
                              std::vector<Item>* attached) const {
  note.id_ = head.id;
  note.unid_ = head.unid;
  note.created_ = head.created;
  note.modified_ = now;
  note.sequence_ = head.sequence;
  note.databaseFile_ = absolutePath_;
  if (attached) note.items_ = std::move(*attached);
  // What the rows now hold, sharing the values of the rows that stayed as they were.
  note.stored_.resize(note.items_.size());
  for (std::size_t seq = 0; seq < note.items_.size(); ++seq)
    if (!isSameItem(note.stored_[seq], note.items_[seq])) note.stored_[seq] = note.items_[seq];
  note.hasStored_ = true;
  note.pending_.clear();
}

void Database::writeItems(NOTEID noteId, const std::vector<Item>& stored, const std::vector<Item>& items) {
  // An item's row is its position in the note: rows that still hold the same item stay as they are.
  const auto key = static_cast<qint64>(noteId);
  const std::size_t common = std::min(stored.size(), items.size());
  for (std::size_t seq = 0; seq < common; ++seq) {
    const Item& was = stored[seq];
    const Item& item = items[seq];
    if (isSameItem(was, item)) continue;
    connection_
        ->cached(kUpdateItem,
                 "UPDATE OR FAIL items SET name = ?, flags = ?, value = ? WHERE note_id = ? AND seq = ?")
        .bind(1, item.name)
        .bind(2, item.flags)
        .bindBlob(3, item.value)
        .bind(4, key)
        .bind(5, static_cast<qint64>(seq))
        .run();
  }
  if (stored.size() > items.size())
    connection_->cached(kDeleteItemsFrom, "DELETE FROM items WHERE note_id = ? AND seq >= ?")
        .bind(1, key)
        .bind(2, static_cast<qint64>(items.size()))
        .run();
  insertItemRows(*connection_, key, items, common);
}

void Database::deleteNote(NOTEID noteId, WORD updateFlags) {
  if (isReadOnly()) fail(ERR_READONLY, QStringLiteral("%1 is read-only").arg(filePath_));
  const NOTEID id = resolveNoteId(noteId);
  // The ACL note exists for as long as the database does: deleting it is refused, not "no such note".
  if (noteId == kAclNoteId && id == 0) refused(QStringLiteral("delete the ACL note"));
  if (id == 0 || id % 4 != 0 || id > NOTEID_MASK) noNote(noteId);
  Transaction transaction(*connection_);
  CachedStatement state =
      connection_->cached(kNoteState, "SELECT sequence, deleted, note_class FROM notes WHERE note_id = ?");
  state.bind(1, static_cast<qint64>(id));
  if (!state.step() || state.integer(1) != 0) noNote(noteId);
  const WORD noteClass = static_cast<WORD>(state.integer(2));
  state.reset();
  requireChangeRight(protectionItems(id), noteClass);
  if (isDocument(noteClass) && !access_.canDeleteDocuments) refused(QStringLiteral("delete documents"));
  const qint64 key = static_cast<qint64>(id);
  connection_->cached(kDeleteItems, "DELETE FROM items WHERE note_id = ?").bind(1, key).run();
  connection_->cached(kDeleteNoteObjects, "DELETE FROM objects WHERE note_id = ?").bind(1, key).run();
  indexFullText(id, nullptr);
  if (updateFlags & UPDATE_NOSTUB) {
    connection_->cached(kDeleteNoteRow, "DELETE FROM notes WHERE note_id = ?").bind(1, key).run();
  } else {
    connection_
        ->cached(kMakeStub,
                 "UPDATE OR FAIL notes SET deleted = 1, has_readers = 0, sequence = sequence + 1, modified = "
                 "? WHERE "
                 "note_id = ?")
        .bind(1, packTimeDate(currentTimeDate()))
        .bind(2, key)
        .run();
  }
  transaction.commit();
  ++localChanges_;
}

std::vector<NOTEID> Database::noteIds(WORD classMask) const {
  if (!access_.atLeast(AccessLevel::Reader)) return {};
  CachedStatement s = connection_->cached(
      kNoteIds,
      "SELECT note_id, has_readers FROM notes WHERE deleted = 0 AND (note_class & ?) != 0 ORDER BY note_id");
  s.bind(1, classMask);
  std::vector<std::pair<NOTEID, bool>> candidates;
  while (s.step()) candidates.emplace_back(static_cast<NOTEID>(s.integer(0)), s.integer(1) != 0);
  s.reset();
  return readable(std::move(candidates));
}

std::set<NOTEID> Database::leftOutByName(const std::function<bool(const QByteArray&)>& leaveOut,
                                         bool indexed) const {
  CachedStatement names =
      indexed ? connection_->cached(kProfileNames,
                                    "SELECT note_id, value FROM items INDEXED BY items_profile_names WHERE "
                                    "name = '$Name' ORDER BY note_id, seq")
              : connection_->cached(
                    kProfileNamesScan,
                    "SELECT note_id, value FROM items WHERE name = '$Name' ORDER BY note_id, seq");
  return firstValuesLeftOut(names, leaveOut);
}

std::vector<NOTEID> Database::documentIds(const std::function<bool(const QByteArray&)>& leaveOut) const {
  if (!access_.atLeast(AccessLevel::Reader)) return {};
  // Where the database keeps an index of the "$Name" items, only they are read; otherwise a scan of the
  // items finds them.
  const std::set<NOTEID> leftOut = leftOutByName(leaveOut, hasProfileIndex());
  Statement s = connection_->prepare(
      "SELECT note_id, has_readers FROM notes WHERE deleted = 0 AND (note_class & ?1) = ?2 ORDER BY note_id");
  s.bind(1, NOTE_CLASS_ALL).bind(2, NOTE_CLASS_DOCUMENT);
  std::vector<std::pair<NOTEID, bool>> candidates;
  while (s.step())
    if (const auto id = static_cast<NOTEID>(s.integer(0)); !leftOut.count(id))
      candidates.emplace_back(id, s.integer(1) != 0);
  s.reset();
  return readable(std::move(candidates));
}

std::vector<NOTEID> Database::readable(std::vector<std::pair<NOTEID, bool>> candidates) const {
  std::vector<NOTEID> ids;
  ids.reserve(candidates.size());
  for (const auto& [id, isProtected] : candidates)
    if (!isProtected || mayRead(protectionItems(id), userName_, access_)) ids.push_back(id);
  return ids;
}

NOTEID Database::findDesignNote(QStringView name, WORD classMask) const {
  const QStringView wanted = name.trimmed();
  if (wanted.isEmpty() || !access_.atLeast(AccessLevel::Reader)) return 0;
  CachedStatement s =
      connection_->cached(kDesignTitles,
                          "SELECT n.note_id, i.value FROM notes n JOIN items i ON i.note_id = n.note_id "
                          "WHERE n.deleted = 0 AND (n.note_class & ?) != 0 AND i.name = '$TITLE' "
                          "ORDER BY n.note_id, i.seq");
  s.bind(1, classMask);
  std::vector<NOTEID> matches;
  NOTEID last = 0;
  while (s.step()) {
    auto id = static_cast<NOTEID>(s.integer(0));
    if (id == last) continue;  // the first "$TITLE" of a note counts
    last = id;
    auto titles = decodeTexts(s.blob(1));
    if (!titles) continue;
    bool match = false;
    for (const QString& title : *titles)
      for (QStringView part : QStringView(title).split(QLatin1Char('|')))
        match = match || part.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
    if (match) matches.push_back(id);
  }
  s.reset();
  for (NOTEID id : matches)
    if (mayRead(protectionItems(id), userName_, access_)) return id;
  return 0;
}

QByteArray Database::attachmentContent(const Note& note, const FileObject& file) const {
  if (file.objectId & Note::kPendingObject) {
    auto body = note.pending_.find(file.objectId);
    if (body == note.pending_.end())
      fail(ERR_BAD_PARAM, QStringLiteral("The attachment %1 has no content").arg(file.fileName));
    return body->second;
  }
  if (note.isNew() || note.databaseFile_ != absolutePath_)
    fail(ERR_BAD_PARAM, QStringLiteral("The attachment %1 is not in this database").arg(file.fileName));
  CachedStatement s =
      connection_->cached(kReadObject, "SELECT body FROM objects WHERE object_id = ? AND note_id = ?");
  s.bind(1, static_cast<qint64>(file.objectId)).bind(2, static_cast<qint64>(note.id_));
  if (!s.step()) {
    s.reset();
    fail(ERR_INVALID_NOTE, QStringLiteral("The attachment %1 does not exist").arg(file.fileName));
  }
  QByteArray body = s.blob(0);
  s.reset();
  return body;
}

void Database::loadAttachments(Note& note) const {
  for (Item& item : note.items_) {
    if (item.dataType() != TYPE_OBJECT) continue;
    auto file = decodeFileObject(item.value);
    if (!file || (file->objectId & Note::kPendingObject)) continue;
    QByteArray body = attachmentContent(note, *file);
    file->objectId = note.nextPending_++;
    note.pending_.emplace(file->objectId, std::move(body));
    item.value = encodeFileObject(*file);
  }
}

}  // namespace notes::store
