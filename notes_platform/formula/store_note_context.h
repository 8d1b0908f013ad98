#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/formula/note_context.h"

namespace notes::store {
class Database;
class Note;
}  // namespace notes::store

namespace formula {

// Item values of the store (canonical form) as formula values and back. Values the language has no
// value for (rich text, objects) read as nothing; error values cannot be stored.
std::optional<Value> valueFromItem(QByteArrayView canonical);
// The same value as valueFromItem, written into value, whose storage is used again where value alone
// holds it; false (value then unspecified) where valueFromItem gives nothing.
bool valueFromItemInto(QByteArrayView canonical, Value& value);
std::optional<QByteArray> itemFromValue(const Value& value);

DateTime dateTimeFromTimeDate(const TIMEDATE& time);
TIMEDATE timeDateFromDateTime(const DateTime& time);

// What formulas need of the layer above the store, which knows views and profile documents; that
// layer hands it over when it is loaded. Without it, lookups and profile documents give error values.
struct ViewRow {
  NOTEID noteId = 0;
  std::vector<Value> columns;  // every column's value, in column order
};
struct ViewRows {
  int sortedColumn = -1;      // the first sorted column, from 0; -1 when no column is sorted
  std::vector<ViewRow> rows;  // in the view's order, each document once
};
struct StoreServices {
  // The rows of a view or folder named by its name or an alias; nothing when there is none.
  std::function<std::optional<ViewRows>(const notes::store::Database&, const QString& view)> viewRows;
  // The "$Name" of the profile document of a profile name and a user ("" for the database's own).
  std::function<QString(const QString& profile, const QString& user)> profileNoteName;
  // The message of a status of the store.
  std::function<QString(STATUS)> statusText;
  // Whether the database holds an agent of a name (its title or an alias).
  std::function<bool(const notes::store::Database&, const QString& name)> hasAgent;
};
void setStoreServices(StoreServices services);

// A formula's view of a note of the store and of its database. The note may be null (no note); the
// database may be null (then the database functions answer empty texts, and the user is the given
// one). Reading is all a context does unless changes are allowed.
class StoreNoteContext : public NoteContext {
 public:
  StoreNoteContext(const notes::store::Note* note, const notes::store::Database* database,
                   QString userName = QString());

  // Reads another note from now on (of the same database), as a selection over a database does.
  void setNote(const notes::store::Note* note) { note_ = note; }

  // Lets FIELD and @SetField change the note in memory (it must be the note that is read); saving it
  // is the caller's business.
  void allowChanges(notes::store::Note* note) { writable_ = note; }

  std::optional<Value> readItem(const QString& name) override;
  Write writeItem(const QString& name, const Value& value) override;

  quint32 noteId() const override;
  QString universalId() const override;
  std::optional<DateTime> created() const override;
  std::optional<DateTime> modified() const override;
  QString databaseTitle() const override;
  QString databaseServer() const override;
  QString databaseFilePath() const override;
  QString userName() const override;

  Write removeItem(const QString& name) override;
  bool isNewNote() const override;
  QString parentUniversalId() const override;
  QStringList authorNames() const override;
  QStringList itemNames() const override;
  qint64 noteSize() const override;
  std::vector<Attachment> attachments() const override;
  QString replicaId() const override;
  Access access() const override;
  QStringList managers() const override;
  Value environment(const QString& name) override;
  Value setEnvironment(const QString& name, const QString& value) override;
  Value lookup(const Lookup& request) override;
  Value databaseExists(const QString& server, const QString& database) override;
  Value profileField(const QString& profile, const QString& field, const QString& user) override;
  Value setProfileField(const QString& profile, const QString& field, const Value& value,
                        const QString& user) override;
  Value documentField(const QString& universalId, const QString& field) override;
  Value setDocumentField(const QString& universalId, const QString& field, const Value& value) override;
  Value templateVersion() override;
  Value hasAgent(const QString& name) override;
  QStringList databaseRoles() const override;
  QString notesIniPath() const override;
  Value addressBooks() override;
  Value directoryLookup(const DirectoryLookup& request) override;

 private:
  const notes::store::Note* note_;
  const notes::store::Database* database_;
  notes::store::Note* writable_ = nullptr;
  QString userName_;
  mutable std::optional<QString> title_;

  // The address books a lookup searches, opened as the user, the public one first; the files that do
  // not exist are left out.
  std::vector<std::shared_ptr<notes::store::Database>> openAddressBooks() const;
};

}  // namespace formula
