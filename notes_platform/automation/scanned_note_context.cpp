#include "notes_platform/automation/scanned_note_context.h"

#include <cstring>

#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/store/value_codec.h"

namespace notes::automation {

std::optional<QByteArrayView> scannedItemValue(const store::Database::ScannedNote& note, qsizetype index,
                                               const QString& name) {
  return index >= 0 ? note.value(index) : note.value(name);
}

bool isScannedProfile(const store::Database::ScannedNote& note, qsizetype profileNameIndex) {
  const std::optional<QByteArrayView> name = scannedItemValue(note, profileNameIndex, kProfileNameItem);
  return name && !profileNameOfValue(*name).isEmpty();
}

ScannedNoteContext::ScannedNoteContext(const store::Database::ScannedNote& note,
                                       const store::Database& database, formula::StoreNoteContext& around)
    : note_(&note), database_(database), around_(around) {}

void ScannedNoteContext::setNote(const store::Database::ScannedNote& note) {
  note_ = &note;
  whole_.reset();
}

formula::StoreNoteContext& ScannedNoteContext::whole() const {
  if (!whole_) whole_.emplace(&note_->note(), &database_);
  return *whole_;
}

std::optional<formula::Value> ScannedNoteContext::readItem(const QString& name) {
  formula::Value value;
  if (!readItemInto(name, value)) return std::nullopt;
  return value;
}

bool ScannedNoteContext::readItemInto(const QString& name, formula::Value& value) {
  const std::optional<QByteArrayView> bytes = note_->value(name);
  if (!bytes) return false;
  // An item of a type the language cannot read (rich text, attachments) reads as the empty text.
  if (!formula::valueFromItemInto(*bytes, value)) value = formula::Value();
  return true;
}

std::optional<QByteArrayView> ScannedNoteContext::asciiTextItem(const QString& name) {
  const std::optional<QByteArrayView> bytes = note_->value(name);
  if (!bytes || store::dataTypeOf(*bytes) != TYPE_TEXT) return std::nullopt;
  // ASCII from the space on reads as itself; tabs, line ends and every other byte are left to the full read.
  // Eight bytes at a time: the block has a byte below 0x20 or from 0x80 on when this finds one.
  const QByteArrayView characters = store::dataOf(*bytes);
  constexpr quint64 kOnes = 0x0101010101010101ULL;
  qsizetype n = 0;
  for (; n + 8 <= characters.size(); n += 8) {
    quint64 block;
    std::memcpy(&block, characters.data() + n, sizeof block);
    if (((block | ((block - 0x20 * kOnes) & ~block)) & (0x80 * kOnes)) != 0) return std::nullopt;
  }
  for (; n < characters.size(); ++n) {
    const auto c = static_cast<unsigned char>(characters[n]);
    if (c < 0x20 || c >= 0x80) return std::nullopt;
  }
  return characters;
}

formula::NoteContext::Write ScannedNoteContext::writeItem(const QString& name, const formula::Value& value) {
  return around_.writeItem(name, value);
}
formula::NoteContext::Write ScannedNoteContext::removeItem(const QString& name) {
  return around_.removeItem(name);
}
quint32 ScannedNoteContext::noteId() const {
  return note_->id();
}
QString ScannedNoteContext::universalId() const {
  return whole().universalId();
}
std::optional<formula::DateTime> ScannedNoteContext::created() const {
  return whole().created();
}
std::optional<formula::DateTime> ScannedNoteContext::modified() const {
  return whole().modified();
}
QString ScannedNoteContext::databaseTitle() const {
  return around_.databaseTitle();
}
QString ScannedNoteContext::databaseServer() const {
  return around_.databaseServer();
}
QString ScannedNoteContext::databaseFilePath() const {
  return around_.databaseFilePath();
}
QString ScannedNoteContext::userName() const {
  return around_.userName();
}
bool ScannedNoteContext::isNewNote() const {
  return false;
}
QString ScannedNoteContext::parentUniversalId() const {
  return whole().parentUniversalId();
}
QStringList ScannedNoteContext::authorNames() const {
  return whole().authorNames();
}
QStringList ScannedNoteContext::itemNames() const {
  return whole().itemNames();
}
qint64 ScannedNoteContext::noteSize() const {
  return whole().noteSize();
}
std::vector<formula::NoteContext::Attachment> ScannedNoteContext::attachments() const {
  return whole().attachments();
}
QString ScannedNoteContext::replicaId() const {
  return around_.replicaId();
}
formula::NoteContext::Access ScannedNoteContext::access() const {
  return around_.access();
}
QStringList ScannedNoteContext::managers() const {
  return around_.managers();
}
formula::Value ScannedNoteContext::environment(const QString& name) {
  return around_.environment(name);
}
formula::Value ScannedNoteContext::setEnvironment(const QString& name, const QString& value) {
  return around_.setEnvironment(name, value);
}
formula::Value ScannedNoteContext::lookup(const Lookup& request) {
  return around_.lookup(request);
}
formula::Value ScannedNoteContext::databaseExists(const QString& server, const QString& database) {
  return around_.databaseExists(server, database);
}
formula::Value ScannedNoteContext::profileField(const QString& profile, const QString& field,
                                                const QString& user) {
  return around_.profileField(profile, field, user);
}
formula::Value ScannedNoteContext::setProfileField(const QString& profile, const QString& field,
                                                   const formula::Value& value, const QString& user) {
  return around_.setProfileField(profile, field, value, user);
}
formula::Value ScannedNoteContext::documentField(const QString& universalId, const QString& field) {
  return around_.documentField(universalId, field);
}
formula::Value ScannedNoteContext::setDocumentField(const QString& universalId, const QString& field,
                                                    const formula::Value& value) {
  return around_.setDocumentField(universalId, field, value);
}

}  // namespace notes::automation
