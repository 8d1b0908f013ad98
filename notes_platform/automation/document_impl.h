#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "notes_platform/automation/notes_document.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/note.h"

namespace notes::automation {

class DatabaseImpl;
class NoteBatch;

// A note in memory. Items handed out keep a serial number of their item, so that they keep naming the
// same item while others are added and removed; every change of the note's items goes through here.
// A document of a walk (through a view or a collection) holds the note's header only until something
// asks for an item: the items are read then (with those of the notes after it in its batch, for a
// view). A document opened alone by its ID or universal ID holds its items from the start.
class DocumentImpl : public NotesDocument, public std::enable_shared_from_this<DocumentImpl> {
 public:
  DocumentImpl(std::shared_ptr<DatabaseImpl> parent, std::shared_ptr<store::Database> store,
               store::Note note);
  DocumentImpl(std::shared_ptr<DatabaseImpl> parent, std::shared_ptr<store::Database> store,
               std::shared_ptr<store::Note> note, std::weak_ptr<NoteBatch> batch);
  ~DocumentImpl() override;

  QString NoteID() override;
  QString UniversalID() override;
  quint32 Handle() override;
  std::shared_ptr<NotesDatabase> ParentDatabase() override;
  std::vector<std::shared_ptr<NotesItem>> Items() override;
  bool HasItem(const QString& name) override;
  QVariantList GetItemValue(const QString& name) override;
  std::shared_ptr<NotesItem> GetFirstItem(const QString& name) override;
  std::shared_ptr<NotesRichTextItem> CreateRichTextItem(const QString& name) override;
  std::shared_ptr<NotesItem> ReplaceItemValue(const QString& name, const QVariant& value) override;
  void RemoveItem(const QString& name) override;
  bool Remove(bool force) override;
  bool RemovePermanently(bool force) override;
  bool Save(bool force, bool createResponse, bool markRead) override;
  std::shared_ptr<NotesDocument> CopyToDatabase(const std::shared_ptr<NotesDatabase>& database) override;
  void CopyAllItems(const std::shared_ptr<NotesDocument>& target, bool replace) override;
  std::shared_ptr<NotesEmbeddedObject> GetAttachment(const QString& fileName) override;
  bool HasEmbedded() override;
  std::shared_ptr<NotesMIMEEntity> GetMIMEEntity(const QString& itemName) override;

  // For items and embedded objects: the note with its items read.
  const store::Note& note(const QString& source) const;
  // The note's header (ID, universal ID, class, times), its items perhaps not read yet.
  const store::Note& head(const QString& source) const;
  store::Database& storeDatabase() const { return *store_; }
  // The item of a serial; raises error::ItemRemoved when it left the note.
  store::Item& itemOf(quint64 serial, const QString& source);
  qsizetype indexOf(quint64 serial) const;
  quint64 serialAt(qsizetype index) const;
  // Takes the items of a note copied from another document (CopyAllItems).
  void takeItemsOf(store::Note copy, bool replace);
  // Attaches a file's bytes; returns the serial of the new "$FILE" item.
  quint64 attachFile(const QString& fileName, QByteArray content, const TIMEDATE& created,
                     const TIMEDATE& modified);

 private:
  std::shared_ptr<NotesItem> itemObject(qsizetype index);
  void removeItemAt(qsizetype index);
  bool remove(bool force, WORD updateFlags);
  store::Note& mutableNote(const QString& source);
  void followNote() const;
  void readItems() const;
  // The first item of the name of a note of a view walk whose items are not read, when the walk read it
  // ahead (NoteBatch::walkItem): nothing otherwise; an empty optional inside when the note has none. The
  // walk learns from each call which items its documents are asked for.
  std::optional<std::optional<store::Item>> walkItem(const QString& name) const;

  std::shared_ptr<DatabaseImpl> parent_;
  std::shared_ptr<store::Database> store_;
  // Shared with the note handle, so that the C API sees the document as it stands in memory.
  std::shared_ptr<store::Note> note_;
  // The notes of a view walk whose items are read together with this one's.
  std::weak_ptr<NoteBatch> batch_;
  mutable std::vector<quint64> serials_;
  mutable quint64 nextSerial_ = 1;
  bool removed_ = false;
  NOTEHANDLE handle_ = NULLHANDLE;
};

}  // namespace notes::automation
