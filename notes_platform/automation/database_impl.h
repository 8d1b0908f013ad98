#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/walk_documents.h"
#include "notes_platform/store/database.h"

namespace notes::automation {

class DocumentImpl;
struct ViewIndex;

class DatabaseImpl : public NotesDatabase, public std::enable_shared_from_this<DatabaseImpl> {
 public:
  // A database the session opened.
  DatabaseImpl(std::shared_ptr<const SessionState> session, std::shared_ptr<store::Database> store);
  // A database that is not open: an entry of a database directory (whose header can be read) or a
  // path that names no database file.
  DatabaseImpl(std::shared_ptr<const SessionState> session, QString server, QString filePath, bool exists);

  QString Server() override;
  QString FilePath() override;
  QString FileName() override;
  double Size() override;
  QString Title() override;
  QString TemplateName() override;
  bool IsOpen() override { return store_ != nullptr; }
  bool IsPublicAddressBook() override;
  bool isIndexed() override;
  std::shared_ptr<NotesNoteCollection> CreateNoteCollection(bool selectAll) override;
  std::shared_ptr<NotesDocument> CreateDocument() override;
  std::shared_ptr<NotesDocument> GetDocumentByID(const QString& noteId) override;
  std::shared_ptr<NotesDocument> GetDocumentByUNID(const QString& universalId) override;
  std::shared_ptr<NotesDocumentCollection> Search(const QString& formula, const QVariant& cutoff,
                                                  int maxDocs) override;
  std::shared_ptr<NotesDocumentCollection> FTSearch(const QString& query, int maxDocs) override;
  std::shared_ptr<NotesDocumentCollection> UnprocessedDocuments() override;
  std::shared_ptr<NotesDocumentCollection> GetProfileDocCollection(const QString& profileName) override;
  std::shared_ptr<NotesForm> GetForm(const QString& name) override;
  std::shared_ptr<NotesView> GetView(const QString& name) override;
  std::vector<std::shared_ptr<NotesView>> Views() override;
  std::vector<std::shared_ptr<NotesAgent>> Agents() override;
  std::shared_ptr<NotesAgent> GetAgent(const QString& name) override;
  void Close() override;

  // For the other classes of the face.
  const std::shared_ptr<const SessionState>& session() const { return session_; }
  // The open database; raises error::DatabaseNotOpen.
  const std::shared_ptr<store::Database>& requireOpen(const QString& source) const;
  // A document object for a note read from this database.
  std::shared_ptr<DocumentImpl> documentOf(store::Note note);
  // The note of an ID as a document; Nothing when the note does not exist (any more). WithTheNote reads
  // its items with its header in one query: a note opened alone is nearly always read, and reading its
  // items on first use would take a second read of the file. OnFirstUse reads them when first asked
  // for, so that a walk that looks at some of its documents only does not read the items of every one.
  enum class Items { OnFirstUse, WithTheNote };
  std::shared_ptr<DocumentImpl> openDocument(NOTEID noteId, Items items = Items::OnFirstUse);
  // The documents (profiles left out) in note ID order.
  std::vector<NOTEID> documentIds();
  // Where a walk through a note collection of this database stands, for GetDocumentByID.
  WalkDocuments& collectionWalk() { return walk_; }

 private:
  // The database whose header a directory entry reads; the open one when open.
  store::Database& headerSource();
  std::shared_ptr<NotesDocumentCollection> collectionOf(std::vector<NOTEID> ids);
  std::shared_ptr<store::Note> findDesign(const QString& name, WORD noteClass,
                                          std::initializer_list<NoteKind> kinds);
  std::vector<store::Note> designNotes(WORD noteClass, std::initializer_list<NoteKind> kinds);

  std::shared_ptr<const SessionState> session_;
  std::shared_ptr<store::Database> store_;
  std::shared_ptr<store::Database> header_;
  QString server_;
  QString filePath_;
  bool exists_ = true;
  // The views found by name, each with the change stamp of the database it was found at: while the
  // database does not change, GetView hands out the same index and finds no design note again.
  struct FoundView {
    quint64 stamp = 0;
    std::shared_ptr<ViewIndex> index;
  };
  std::map<QString, FoundView> views_;
  WalkDocuments walk_;
};

}  // namespace notes::automation
