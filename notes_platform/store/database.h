#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/acl.h"
#include "notes_platform/store/item_name_filter.h"
#include "notes_platform/store/note.h"
#include "notes_platform/store/unid.h"
#include "notes_platform/store/value_codec.h"

namespace notes::store {

class CachedStatement;
class Connection;
class Installation;
class Statement;

// What the header of a database holds.
struct DatabaseInfo {
  WORD dbClass = DBCLASS_NOTEFILE;
  QString title;
  QString templateName;        // the name of the template this file is
  QString designTemplateName;  // the template this file inherits its design from
  TIMEDATE replicaId{{0, 0}};
  TIMEDATE created{{0, 0}};

  // "XXXXXXXX:XXXXXXXX": Innards[1], then Innards[0].
  QString replicaIdText() const;
};

// One open database file, local or on a server, seen by one user. Every read and write is checked
// against the database's ACL and the documents' Readers and Authors items; what the user may not do
// fails with ERR_NOACCESS and hands out nothing. Each save and each deletion is one transaction, so a
// note is always stored whole or not at all; other processes may have the same file open.
//
// Failures are StoreErrors carrying the C API status: ERR_NOEXIST (no such file), ERR_NO_SUCH_SERVER
// and ERR_SERVER_NOT_RESPONDING, ERR_NOACCESS, ERR_INVALID_NOTE (no such note, or a deletion stub),
// ERR_DB_CORRUPT, ERR_NOT_A_DATABASE, ERR_DISK_FULL, ERR_READONLY, ERR_DB_BUSY, ERR_DB_IO, ERR_BAD_PARAM.
// A Database is used from one thread at a time.
class Database {
 public:
  // Opens an existing database file of a server's data directory ("" for the local one) as the
  // installation's user, or as the named user. The path is relative to the data directory, or absolute
  // inside it.
  static std::shared_ptr<Database> open(const Installation& installation, QStringView server,
                                        QStringView path);
  static std::shared_ptr<Database> open(const Installation& installation, QStringView server,
                                        QStringView path, const QString& userName);

  // Creates a database file of the class (DBCLASS_*; DBCLASS_BY_EXTENSION gives a template for .ntf
  // and a database otherwise). An existing file stays as it is and fails with ERR_DB_EXISTS unless
  // force is set, which replaces it in one step: only the Manager of the existing database may (a
  // damaged local file anyone may), and a kill at any moment leaves the old or the new file. Missing folders
  // are created. The creating user (the installation's unless named) becomes Manager; everyone else gets the
  // "-Default-" level Designer, or Manager when the installation names no user.
  static void create(const Installation& installation, QStringView server, QStringView path, WORD dbClass,
                     bool force);
  static void create(const Installation& installation, QStringView server, QStringView path, WORD dbClass,
                     bool force, const QString& userName);

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The server's canonical name, empty for a local database.
  const QString& server() const { return server_; }
  // The path relative to the data directory, "/" between folders.
  const QString& filePath() const { return filePath_; }
  QString fileName() const;
  const QString& absoluteFilePath() const { return absolutePath_; }
  const QString& userName() const { return userName_; }
  bool isReadOnly() const;
  // The bytes the database takes, committed changes of every process included.
  qint64 size() const;
  // Changes whenever this or another connection commits a change to the file, so that what is computed
  // from the notes (view entries) can be kept until then.
  quint64 changeStamp() const;

  DatabaseInfo info() const;
  // Changes the title and the two template names (the rest of the header stays). Designer access.
  void setInfo(const DatabaseInfo& info);

  const Access& access() const { return access_; }
  // The ACL; its list of roles is read at the first call (an open reads only the entries, which give
  // the user's access).
  const Acl& acl() const;
  // Replaces the ACL. Manager access.
  void setAcl(const Acl& acl);

  // The note of a note ID, read whole in one query. NOTE_ID_SPECIAL | class names the first note of
  // that class (NOTE_ID_SPECIAL | NOTE_CLASS_ICON the icon note, "FFFF0010"). The ACL is kept in
  // tables of its own; NOTE_ID_SPECIAL | NOTE_CLASS_ACL ("FFFF0040", kAclNoteId) gives it as the
  // platform's ACL note: a note of the ACL class under that ID, written from the ACL when it is read,
  // which cannot be saved.
  Note openNote(NOTEID noteId) const;
  static constexpr NOTEID kAclNoteId = NOTE_ID_SPECIAL | NOTE_CLASS_ACL;
  Note openNoteByUnid(const Unid& unid) const;
  // The note of a note ID with its header only (identity, class, times, sequence): its items are read
  // by loadItems when they are first needed. Whether the user may read the note is decided here, as
  // openNote does; its Readers and Authors items are read for that only when it has Readers.
  Note openNoteHead(NOTEID noteId) const;
  // The heads of several notes (up to kHeadBatch a query), in the order of the IDs: none for a note
  // that does not exist, is a deletion stub or may not be read.
  static constexpr std::size_t kHeadBatch = 64;
  std::vector<std::optional<Note>> openNoteHeads(const std::vector<NOTEID>& noteIds) const;
  // Reads the items of a note opened by openNoteHead, each note's items in one query together with
  // its state. A note changed by someone else since it was opened gets the items it holds now, read
  // whole in that query, if the user may still read them; it keeps the sequence it was opened at, so
  // that saving it fails as a conflict unless forced (which writes it whole). A note deleted since it
  // was opened fails with ERR_INVALID_NOTE, one the user may no longer read with ERR_NOACCESS; either
  // way the note stays without items. A note whose items are read already stays as it is.
  void loadItems(Note& note) const;
  // The same for several notes, up to kHeadBatch a query; a note that cannot be read stays without
  // items, to fail when it is loaded alone.
  void loadItems(const std::vector<Note*>& notes) const;
  // The note ID a special note ID stands for; other IDs as they are. 0 when there is no such note.
  NOTEID resolveNoteId(NOTEID noteId) const;

  // Stores the note whole in one transaction: a new note gets its note ID, universal ID and creation
  // time; every save sets the modification time and stores the attachment bodies the note holds. A
  // note that changed in the database since it was read fails with kErrNoteConflict unless updateFlags
  // has UPDATE_FORCE. Creating a document needs the create right, changing one Editor access or Author
  // access and a name in its Authors items; design notes need Designer access.
  void saveNote(Note& note, WORD updateFlags = 0);

  // Deletes a note: with UPDATE_NOSTUB it is removed at once, otherwise a deletion stub stays (which
  // no reader sees). Needs the delete right and the right to change the note.
  void deleteNote(NOTEID noteId, WORD updateFlags = 0);

  // The note IDs of the notes of any of the classes that the user may read, ascending.
  std::vector<NOTEID> noteIds(WORD classMask = NOTE_CLASS_DOCUMENT) const;

  // The note IDs of the documents that the user may read, ascending, less those whose first "$Name"
  // item leaveOut refuses (profile documents): only the "$Name" items are read, and the Readers and
  // Authors items of the documents that have Readers.
  std::vector<NOTEID> documentIds(const std::function<bool(const QByteArray&)>& leaveOut) const;

  // Reads every note of the classes that the user may read, in note ID order, in one query; with
  // itemNames, a note holds only those items (and its Readers and Authors items) and cannot be saved.
  // The visitor returns false to stop.
  void scanNotes(WORD classMask, const QStringList& itemNames,
                 const std::function<bool(const Note&)>& visit) const;

  // One note as scanItems hands it to its visitor.
  class ScannedNote;
  // Reads every note of the classes that the user may read, in note ID order, with only the items of the
  // names (every item when there are none) and a protected note's Readers and Authors items, in one pass
  // over the items, without making a Note of each: what a view is computed from. The visitor returns
  // false to stop.
  void scanItems(WORD classMask, const QStringList& itemNames,
                 const std::function<bool(const ScannedNote&)>& visit) const;

  // The note ID of the first design note of the classes whose "$TITLE" names it (its name or one of
  // the aliases after "|", compared without regard to case); 0 when there is none.
  NOTEID findDesignNote(QStringView name, WORD classMask) const;

  // Whether the database keeps a full-text index of its documents.
  bool isFullTextIndexed() const;
  // Builds the full-text index of the documents' searchable text (full_text.h); from then on every save
  // and deletion keeps it up to date in its own transaction. Designer access; an existing index stays.
  void createFullTextIndex();
  // The documents the user may read that match a query in SQLite FTS5 syntax (words, "phrases", AND,
  // OR, NOT, parentheses, prefix*; case and accents do not count), best matches first. A database
  // without an index is searched all the same, by a scan. Fails with ERR_BAD_PARAM for a query that is
  // no FTS5 query. With itemName, a hit is left out when leaveOut says so of the value of its first item
  // of that name (profile documents, by their "$Name"); only the hits are looked at.
  std::vector<NOTEID> fullTextSearch(const QString& query, const QString& itemName = QString(),
                                     const std::function<bool(const QByteArray&)>& leaveOut = {}) const;

  // The bytes of a file attachment of a note read from this database (or not yet saved).
  QByteArray attachmentContent(const Note& note, const FileObject& file) const;
  // Loads the bodies of every attachment of the note into it, so that a copy of the note can be
  // saved into another database (see Note::clearIdentity).
  void loadAttachments(Note& note) const;

 private:
  Database(std::unique_ptr<Connection> connection, QString server, QString filePath, QString absolutePath,
           QString userName);

  void loadAcl();
  Note aclNote() const;
  // The database that a forced creation replaces, opened as the user, who must be its Manager; null
  // for a damaged local file, which has no ACL to ask.
  static std::shared_ptr<Database> openToReplace(const Installation& installation, QStringView server,
                                                 QStringView path, const QString& userName);
  // Moves everything in the log into the file and empties the log; ERR_DB_BUSY while others read.
  void checkpointCompletely();
  Note loadNote(NOTEID noteId) const;
  // Gives a note opened without items the items read for it with the note's state at that read; says
  // whether it could.
  enum class ItemsTaken { Taken, Deleted, Refused };
  // A note without items from the columns note_id, unid, note_class, created, modified, sequence.
  Note headOf(const CachedStatement& s) const;
  // An item's name from its stored bytes; the name at the same place of the last note read serves
  // again when it is the same, as it mostly is for the notes of one form.
  QString itemName(QByteArrayView stored, std::size_t place) const;
  ItemsTaken takeItems(Note& note, qint64 sequence, bool deleted, std::vector<Item>&& items) const;
  std::vector<Item> protectionItems(NOTEID noteId) const;
  // The note ID of a universal ID; fails with ERR_INVALID_NOTE when there is no such note.
  NOTEID noteIdOfUnid(const Unid& unid) const;
  // The notes whose first "$Name" item leaveOut refuses, read through the index of those items when
  // the database has it (indexed), else by a scan of the items.
  std::set<NOTEID> leftOutByName(const std::function<bool(const QByteArray&)>& leaveOut, bool indexed) const;
  // The notes among rows of (note_id, value), in note and item order, whose first value leaveOut
  // refuses.
  template <class Rows>
  static std::set<NOTEID> firstValuesLeftOut(Rows& rows,
                                             const std::function<bool(const QByteArray&)>& leaveOut);
  // The notes with whether Readers items protect each (see readable).
  std::vector<std::pair<NOTEID, bool>> withProtection(const std::vector<NOTEID>& ids) const;
  void requireChangeRight(const std::vector<Item>& storedItems, WORD noteClass) const;
  void indexFullText(NOTEID noteId, const std::vector<Item>* items);

  // The steps of saveNote, in their order.
  struct SavedHead;
  // Fails for a note that cannot be saved here at all: read in part or without its items, of another
  // database, the ACL note, or a read-only file.
  void requireSavable(const Note& note) const;
  // A new note's row: needs the create right (Designer access for design notes); gives it the next
  // note ID, a universal ID unless it keeps its own (which replaces a deletion stub of it) and a
  // creation time unless it has one.
  SavedHead insertNoteRow(const Note& note, bool readers, const TIMEDATE& now);
  NOTEID allocateNoteId();
  // A stored note's row: fails on a conflict unless forced and without the right to change the note;
  // the item rows go unless they still hold what the note read or last saved.
  SavedHead updateNoteRow(const Note& note, WORD updateFlags, bool readers, const TIMEDATE& now);
  // Stores the bodies of new attachments, giving their items in attached the real object IDs, and
  // checks that the other attachments are this note's own; the object IDs the items refer to.
  std::set<DWORD> storeAttachments(const Note& note, NOTEID id, const std::vector<Item>& items,
                                   std::vector<Item>& attached);
  // Deletes the stored note's attachment bodies that no item refers to any more.
  void dropUnreferencedObjects(const Note& note, const SavedHead& head, const std::set<DWORD>& referenced);
  // Gives the note what the saved rows hold (with attached, the items holding the real object IDs).
  void takeSavedState(Note& note, const SavedHead& head, const TIMEDATE& now,
                      std::vector<Item>* attached) const;
  // Whether the file has the index of the notes' "$Name" items (schema.h).
  bool hasProfileIndex() const;
  // Writes a note's items over the rows that held stored (none for a note whose rows are gone).
  void writeItems(NOTEID noteId, const std::vector<Item>& stored, const std::vector<Item>& items);
  std::vector<NOTEID> readable(std::vector<std::pair<NOTEID, bool>> candidates) const;
  Note noteOf(const ScannedNote& scanned) const;
  // The statements of a scan's walks over item rows (item_row_walk.h).
  struct ItemWalks;
  ItemWalks itemWalks(const QStringList& itemNames) const;

  std::unique_ptr<Connection> connection_;
  QString server_;
  QString filePath_;
  QString absolutePath_;
  QString userName_;
  mutable Acl acl_;
  mutable bool aclRolesRead_ = false;
  Access access_;
  quint64 localChanges_ = 0;
  // Whether the file was seen to have a full-text index: it is never dropped, so once seen it is not
  // asked for again.
  mutable bool fullTextIndexSeen_ = false;
  mutable std::vector<QString> recentNames_;
};

template <class Rows>
std::set<NOTEID> Database::firstValuesLeftOut(Rows& rows,
                                              const std::function<bool(const QByteArray&)>& leaveOut) {
  std::set<NOTEID> leftOut;
  NOTEID last = 0;
  while (rows.step()) {
    const auto id = static_cast<NOTEID>(rows.integer(0));
    if (id == last) continue;  // the first value of a note counts
    last = id;
    if (leaveOut(rows.blob(1))) leftOut.insert(id);
  }
  return leftOut;
}

// A note of Database::scanItems, valid during the visit only: its identity and the bytes of its items as
// the file holds them.
class Database::ScannedNote {
 public:
  NOTEID id() const { return id_; }
  WORD noteClass() const { return class_; }
  // When the note was last saved.
  TIMEDATE modified() const;
  // How many notes of the classes the scan passes over; those the user may not read are not visited.
  std::size_t noteCount() const { return noteCount_; }
  // The index of a name among the names asked for (compared without regard to case); -1 when it was not
  // asked for.
  qsizetype nameIndex(QStringView name) const;
  // The value of the note's first item of the name at that index; nothing when the note has none.
  std::optional<QByteArrayView> value(qsizetype nameIndex) const;
  // The flags of that item; 0 when the note has none.
  WORD flags(qsizetype nameIndex) const;
  // The value of the note's first item of the name among those read; nothing when it has none.
  std::optional<QByteArrayView> value(QStringView name) const;
  // The same for a name read again from note after note (a formula's field names): its place among
  // the names asked for is found once per scan and known again by the name's storage.
  std::optional<QByteArrayView> value(const QString& name) const;
  // The note with the items read, as scanNotes gives it (it cannot be saved); made at the first call.
  const Note& note() const;

 private:
  friend class Database;
  struct Row {
    qint64 seq;
    qsizetype nameIndex;  // among the names asked for; -1 for a Readers or Authors item not asked for
    WORD flags;
    qsizetype name;  // offsets and sizes in bytes_
    qsizetype nameSize;
    qsizetype value;
    qsizetype valueSize;
  };
  ScannedNote(const Database& database, const QStringList& names);
  // The value of the first item of a name not among those asked for.
  std::optional<QByteArrayView> valueNotAskedFor(QStringView name) const;
  void clear();
  void append(qint64 seq, QByteArrayView name, WORD flags, QByteArrayView value);
  // Puts the rows in the note's order when they came from more than one walk (mixed), and finds the
  // first of each name.
  void finish(bool mixed);

  const Database& database_;
  const QStringList& names_;
  bool asciiNames_ = true;
  ItemNameSet nameSet_;
  std::size_t noteCount_ = 0;
  NOTEID id_ = 0;
  WORD class_ = 0;
  qint64 modified_ = 0;  // as the file holds it
  std::string bytes_;    // the items' names and values
  std::vector<Row> rows_;
  std::vector<qsizetype> first_;  // per name asked for, its first row; -1 for none
  mutable std::optional<Note> note_;
  // Names value() was asked for, each with its index among the names asked for; a copy of the name
  // keeps its storage, by which it is known again.
  struct KnownName {
    QString name;
    qsizetype index;
  };
  mutable std::vector<KnownName> knownNames_;
};

}  // namespace notes::store
