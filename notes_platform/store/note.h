#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <map>
#include <vector>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/item.h"
#include "notes_platform/store/unid.h"

namespace notes::store {

class Database;

// A note in memory: what Database::openNote reads and Database::saveNote writes, whole. Items keep
// their order; several items may share a name, as the platform allows. A note that has never been
// saved has the note ID 0; saving gives it its note ID, universal ID and times. A note opened by
// Database::openNoteHead holds its header only until Database::loadItems reads its items: until then it
// shows no items and cannot be saved or copied.
class Note {
 public:
  explicit Note(WORD noteClass = NOTE_CLASS_DOCUMENT) : class_(noteClass) {}

  NOTEID id() const { return id_; }
  bool isNew() const { return id_ == 0; }
  const Unid& unid() const { return unid_; }
  WORD noteClass() const { return class_; }
  TIMEDATE created() const { return created_; }
  TIMEDATE modified() const { return modified_; }
  // The file the note was read from or last saved to (empty for a new note).
  const QString& databaseFile() const { return databaseFile_; }
  // A note read by a scan that asked for some items only; it cannot be saved.
  bool isPartial() const { return partial_; }
  // False for a note opened without its items that are not read yet.
  bool hasItemsRead() const { return itemsRead_; }

  // The universal ID the next first save gives the note (for copies that keep their identity); a null
  // one lets the save choose.
  void setUnid(const Unid& unid);
  void setNoteClass(WORD noteClass) { class_ = noteClass; }
  // The creation time a first save keeps; without one the save sets the time of the save.
  void setCreated(const TIMEDATE& created) { created_ = created; }

  // Makes the note new again, so that saving stores it as a new note in this or another database.
  // Attachment bodies must have been loaded into the note first (Database::loadAttachments).
  void clearIdentity();

  const std::vector<Item>& items() const { return items_; }
  qsizetype itemCount() const { return static_cast<qsizetype>(items_.size()); }
  const Item& itemAt(qsizetype index) const { return items_.at(static_cast<std::size_t>(index)); }
  Item& itemAt(qsizetype index) { return items_.at(static_cast<std::size_t>(index)); }
  // The index of the first item of the name at or after from; -1 when there is none.
  qsizetype indexOf(QStringView name, qsizetype from = 0) const;
  bool hasItem(QStringView name) const { return indexOf(name) >= 0; }
  // The first item of the name, or null.
  const Item* item(QStringView name) const;

  void appendItem(Item item);
  void insertItem(qsizetype index, Item item);
  // Gives the first item of the name this value and these flags and removes the other items of the
  // name; appends a new item when the note has none of the name. Returns the item.
  Item& setItem(QStringView name, QByteArray value, WORD flags);
  // Removes every item of the name; returns how many there were.
  qsizetype removeItems(QStringView name);
  void removeItemAt(qsizetype index);
  // Appends every item of another note in its order, attachment bodies included, so that the next save
  // stores them with this note. The other note's bodies must have been loaded into it first
  // (Database::loadAttachments), as for a copy.
  void appendItemsOf(Note other);

  // Adds a "$FILE" item for a file attachment whose bytes are stored with the note at its next save.
  // A name that an attachment of the note already has (compared without regard to case) is made
  // distinct ("figures (2).csv"), so that every attachment stays reachable by its name. Returns the
  // index of the new item.
  qsizetype attachFile(const QString& fileName, QByteArray content, const TIMEDATE& created,
                       const TIMEDATE& modified, WORD itemFlags = ITEM_SUMMARY);
  // fileName, or the first "name (n).ext" that no attachment of the note has.
  QString freeAttachmentName(const QString& fileName) const;
  // Attachment bodies that wait for the next save, by the provisional object ID their item holds.
  const std::map<DWORD, QByteArray>& pendingAttachments() const { return pending_; }
  // Provisional object IDs have this bit; stored ones never do.
  static constexpr DWORD kPendingObject = 0x80000000u;

 private:
  friend class Database;

  NOTEID id_ = 0;
  Unid unid_;
  WORD class_;
  TIMEDATE created_{{ALLDAY, ANYDAY}};
  TIMEDATE modified_{{ALLDAY, ANYDAY}};
  qint64 sequence_ = 0;
  QString databaseFile_;
  bool partial_ = false;
  bool itemsRead_ = true;
  std::vector<Item> items_;
  // The items as the database holds them since this note was read or saved, so that a save writes
  // only what changed; none for a new note.
  std::vector<Item> stored_;
  bool hasStored_ = false;
  std::map<DWORD, QByteArray> pending_;
  DWORD nextPending_ = kPendingObject + 1;
};

}  // namespace notes::store
