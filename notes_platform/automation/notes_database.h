#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "notes_platform/automation/notes_objects.h"

namespace notes::automation {

// One database, local or on a server, as the session's user sees it: what the ACL and the documents'
// Readers and Authors items refuse fails with the platform's "You are not authorized" error.
class NotesDatabase : public NotesObject {
 public:
  // The server's canonical name; "" for a local database.
  virtual QString Server() = 0;
  // The path relative to the data directory, "/" between folders.
  virtual QString FilePath() = 0;
  virtual QString FileName() = 0;
  // The bytes the file takes.
  virtual double Size() = 0;
  virtual QString Title() = 0;
  // The name of the template this database is ("" for a database that is no template).
  virtual QString TemplateName() = 0;
  virtual bool IsOpen() = 0;
  virtual bool IsPublicAddressBook() = 0;
  // Whether the database has a full-text index.
  virtual bool isIndexed() = 0;

  virtual std::shared_ptr<NotesNoteCollection> CreateNoteCollection(bool selectAll) = 0;
  // A new document of this database, held in memory until its first Save.
  virtual std::shared_ptr<NotesDocument> CreateDocument() = 0;
  // The note of a hexadecimal note ID ("FFFF0010" is the icon note). Nothing for an empty ID and for a
  // note that does not exist; a text that is no note ID raises an error.
  virtual std::shared_ptr<NotesDocument> GetDocumentByID(const QString& noteId) = 0;
  // The document of a 32-digit universal ID; raises error::InvalidUniversalId when there is none.
  virtual std::shared_ptr<NotesDocument> GetDocumentByUNID(const QString& universalId) = 0;
  // The documents a selection formula selects, compiled once and evaluated on each document; with a
  // cut-off date-time (an invalid QVariant for none) only those modified after it; maxDocs 0 for no
  // limit.
  virtual std::shared_ptr<NotesDocumentCollection> Search(const QString& formula, const QVariant& cutoff,
                                                          int maxDocs) = 0;
  // The documents that match a full-text query (words, "phrases", AND, OR, NOT, parentheses, the
  // wildcards * and ?, [Field] CONTAINS word); maxDocs 0 for no limit. A database without an index is
  // searched all the same.
  virtual std::shared_ptr<NotesDocumentCollection> FTSearch(const QString& query, int maxDocs) = 0;
  // The documents not yet processed: every document of the database.
  virtual std::shared_ptr<NotesDocumentCollection> UnprocessedDocuments() = 0;
  // The profile documents of that name, or all of them for an empty name.
  virtual std::shared_ptr<NotesDocumentCollection> GetProfileDocCollection(
      const QString& profileName = QString()) = 0;
  // Design elements by name or alias, without regard to case; Nothing when there is none.
  virtual std::shared_ptr<NotesForm> GetForm(const QString& name) = 0;
  virtual std::shared_ptr<NotesView> GetView(const QString& name) = 0;
  virtual std::vector<std::shared_ptr<NotesView>> Views() = 0;
  virtual std::vector<std::shared_ptr<NotesAgent>> Agents() = 0;
  virtual std::shared_ptr<NotesAgent> GetAgent(const QString& name) = 0;
  // Closes the database; its documents stay usable.
  virtual void Close() = 0;
};

}  // namespace notes::automation
