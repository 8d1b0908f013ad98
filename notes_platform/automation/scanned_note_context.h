#pragma once

#include <optional>

#include "notes_platform/formula/note_context.h"
#include "notes_platform/formula/store_note_context.h"
#include "notes_platform/store/database.h"

// What a view's formulas see of a document of the view's scan: its items straight from the bytes the
// scan read, and only when a formula asks for more of the note (its universal ID, times, item names) the
// note made from the scan, as a StoreNoteContext shows it. What lies beyond the note is answered by a
// context the whole scan shares.
namespace notes::automation {

// The value of the note's first item of the name, found by its index among the names the scan asked for
// (a scan of every item has none).
std::optional<QByteArrayView> scannedItemValue(const store::Database::ScannedNote& note, qsizetype index,
                                               const QString& name);
// Whether the scanned note is a profile document, by its first "$Name" item (at that index of the scan's
// names, as scannedItemValue finds it).
bool isScannedProfile(const store::Database::ScannedNote& note, qsizetype profileNameIndex);

class ScannedNoteContext : public formula::NoteContext {
 public:
  // around: a StoreNoteContext of the database without a note.
  ScannedNoteContext(const store::Database::ScannedNote& note, const store::Database& database,
                     formula::StoreNoteContext& around);

  // Moves on to another note of the scan (a formula run over note after note keeps its context).
  void setNote(const store::Database::ScannedNote& note);

  std::optional<formula::Value> readItem(const QString& name) override;
  bool readItemInto(const QString& name, formula::Value& value) override;
  std::optional<QByteArrayView> asciiTextItem(const QString& name) override;
  Write writeItem(const QString& name, const formula::Value& value) override;
  Write removeItem(const QString& name) override;

  quint32 noteId() const override;
  QString universalId() const override;
  std::optional<formula::DateTime> created() const override;
  std::optional<formula::DateTime> modified() const override;
  QString databaseTitle() const override;
  QString databaseServer() const override;
  QString databaseFilePath() const override;
  QString userName() const override;

  bool isNewNote() const override;
  QString parentUniversalId() const override;
  QStringList authorNames() const override;
  QStringList itemNames() const override;
  qint64 noteSize() const override;
  std::vector<Attachment> attachments() const override;
  QString replicaId() const override;
  Access access() const override;
  QStringList managers() const override;
  formula::Value environment(const QString& name) override;
  formula::Value setEnvironment(const QString& name, const QString& value) override;
  formula::Value lookup(const Lookup& request) override;
  formula::Value databaseExists(const QString& server, const QString& database) override;
  formula::Value profileField(const QString& profile, const QString& field, const QString& user) override;
  formula::Value setProfileField(const QString& profile, const QString& field, const formula::Value& value,
                                 const QString& user) override;
  formula::Value documentField(const QString& universalId, const QString& field) override;
  formula::Value setDocumentField(const QString& universalId, const QString& field,
                                  const formula::Value& value) override;

 private:
  formula::StoreNoteContext& whole() const;

  const store::Database::ScannedNote* note_;
  const store::Database& database_;
  formula::StoreNoteContext& around_;
  mutable std::optional<formula::StoreNoteContext> whole_;
};

}  // namespace notes::automation
