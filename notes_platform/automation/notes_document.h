#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "notes_platform/automation/notes_objects.h"

namespace notes::automation {

// A set of documents of one database, in a fixed order.
class NotesDocumentCollection : public NotesObject {
 public:
  virtual int Count() = 0;
  virtual std::shared_ptr<NotesDocument> GetFirstDocument() = 0;
  // The document after the given one; Nothing after the last and for a document not in the collection.
  virtual std::shared_ptr<NotesDocument> GetNextDocument(const std::shared_ptr<NotesDocument>& document) = 0;
  // The n-th document, from 1; Nothing outside the collection.
  virtual std::shared_ptr<NotesDocument> GetNthDocument(int n) = 0;
  // Deletes every document of the collection from the database; force deletes documents that others
  // changed meanwhile too.
  virtual void RemoveAll(bool force) = 0;
};

// A note of a database held in memory: changes stay in memory until Save.
class NotesDocument : public NotesObject {
 public:
  // The note ID in hexadecimal without leading zeros; "" for a document never saved.
  virtual QString NoteID() = 0;
  virtual QString UniversalID() = 0;
  // A note handle of the C API for the stored note (NOTEHANDLE), valid while the document lives.
  virtual quint32 Handle() = 0;
  virtual std::shared_ptr<NotesDatabase> ParentDatabase() = 0;

  // Every item in the note's order.
  virtual std::vector<std::shared_ptr<NotesItem>> Items() = 0;
  virtual bool HasItem(const QString& name) = 0;
  // The values of the first item of the name; one empty text when there is no such item.
  virtual QVariantList GetItemValue(const QString& name) = 0;
  // The first item of the name; Nothing when there is none.
  virtual std::shared_ptr<NotesItem> GetFirstItem(const QString& name) = 0;
  virtual std::shared_ptr<NotesRichTextItem> CreateRichTextItem(const QString& name) = 0;
  // Gives the first item of the name this value (a text, number, date-time or a list of one kind of
  // them) and removes the other items of the name; creates the item when there is none.
  virtual std::shared_ptr<NotesItem> ReplaceItemValue(const QString& name, const QVariant& value) = 0;
  virtual void RemoveItem(const QString& name) = 0;

  // Deletes the document, leaving a deletion stub. Without force a document that someone else changed
  // since it was read is not deleted and the answer is false.
  virtual bool Remove(bool force) = 0;
  // Deletes the document without a stub.
  virtual bool RemovePermanently(bool force) = 0;
  // Stores the document whole. Without force a document that someone else changed since it was read is
  // not saved and the answer is false.
  virtual bool Save(bool force, bool createResponse, bool markRead = false) = 0;
  // Stores a copy in another database, as a new note with a universal ID of its own; returns the copy.
  virtual std::shared_ptr<NotesDocument> CopyToDatabase(const std::shared_ptr<NotesDatabase>& database) = 0;
  // Copies every item of this document, attachments included, into another document in memory (of this
  // or another database): appended after its items, or replacing the items of the same names when
  // replace is set. Nothing is stored until the other document's Save.
  virtual void CopyAllItems(const std::shared_ptr<NotesDocument>& target, bool replace) = 0;

  // The file attachment of that name (without regard to case); Nothing when there is none.
  virtual std::shared_ptr<NotesEmbeddedObject> GetAttachment(const QString& fileName) = 0;
  // Whether the document holds file attachments or embedded objects.
  virtual bool HasEmbedded() = 0;
  // The MIME entity tree of the MIME item of that name; Nothing when the item is not MIME.
  virtual std::shared_ptr<NotesMIMEEntity> GetMIMEEntity(
      const QString& itemName = QStringLiteral("Body")) = 0;
};

}  // namespace notes::automation
