#include "notes_platform/automation/database_impl.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

#include "notes_platform/automation/agent_format.h"
#include "notes_platform/automation/agent_impl.h"
#include "notes_platform/automation/document_collection_impl.h"
#include "notes_platform/automation/document_impl.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/form_format.h"
#include "notes_platform/automation/form_impl.h"
#include "notes_platform/automation/full_text_search.h"
#include "notes_platform/automation/note_collection_impl.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/scanned_note_context.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/automation/view_format.h"
#include "notes_platform/automation/view_impl.h"
#include "notes_platform/capi/timedate.h"
#include "notes_platform/formula/compile_error.h"
#include "notes_platform/formula/formula.h"
#include "notes_platform/formula/store_note_context.h"
#include "notes_platform/store/db_path.h"
#include "notes_platform/store/store_error.h"
#include "notes_platform/store/timedate.h"

namespace notes::automation {
namespace {


bool isHexDigit(QChar c) {
  return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A TIMEDATE as one number of hundredths of a second, to compare instants.
qint64 instantOf(const TIMEDATE& t) {
  return static_cast<qint64>(t.Innards[1] & TIMEDATE_JULIAN_MASK) * TICKS_PER_DAY + t.Innards[0];
}

// The instant of a cut-off date-time (a date counts from its midnight); nothing for Empty.
std::optional<qint64> cutoffOf(const QVariant& cutoff) {
  if (!cutoff.isValid() || cutoff.isNull()) return std::nullopt;
  QDateTime when;
  if (cutoff.typeId() == QMetaType::QDateTime) when = cutoff.toDateTime();
  if (cutoff.typeId() == QMetaType::QDate) when = QDateTime(cutoff.toDate(), QTime(0, 0));
  const TIMEDATE t = nnotes::timedate::fromDateTime(when);
  if (!store::hasDate(t) || !store::hasTime(t))
    raise(error::InvalidArgument, source::Database, {QStringLiteral("cut-off date")});
  return instantOf(t);
}

}  // namespace

DatabaseImpl::DatabaseImpl(std::shared_ptr<const SessionState> session,
                           std::shared_ptr<store::Database> store)
    : session_(std::move(session)),
      store_(std::move(store)),
      server_(store_->server()),
      filePath_(store_->filePath()) {}

DatabaseImpl::DatabaseImpl(std::shared_ptr<const SessionState> session, QString server, QString filePath,
                           bool exists)
    : session_(std::move(session)),
      server_(std::move(server)),
      filePath_(filePath.replace(u'\\', u'/')),
      exists_(exists) {}

const std::shared_ptr<store::Database>& DatabaseImpl::requireOpen(const QString& source) const {
  if (!store_) raise(error::DatabaseNotOpen, source, {filePath_});
  return store_;
}

store::Database& DatabaseImpl::headerSource() {
  if (store_) return *store_;
  if (!exists_) raise(error::DatabaseNotOpen, source::Database, {filePath_});
  if (!header_) header_ = storeCall(source::Database, [&] { return session_->open(server_, filePath_); });
  return *header_;
}

QString DatabaseImpl::Server() {
  return server_;
}

QString DatabaseImpl::FilePath() {
  return filePath_;
}

QString DatabaseImpl::FileName() {
  return filePath_.section(u'/', -1);
}

double DatabaseImpl::Size() {
  return storeCall(source::Database, [&] { return static_cast<double>(headerSource().size()); });
}

QString DatabaseImpl::Title() {
  return storeCall(source::Database, [&] { return headerSource().info().title; });
}

QString DatabaseImpl::TemplateName() {
  return storeCall(source::Database, [&] { return headerSource().info().templateName; });
}

bool DatabaseImpl::IsPublicAddressBook() {
  // The installation's public address book is the local names.nsf at the top of the data directory.
  return server_.isEmpty() && filePath_.compare(QLatin1String("names.nsf"), Qt::CaseInsensitive) == 0;
}

bool DatabaseImpl::isIndexed() {
  return hasFullTextIndex(headerSource());
}

std::shared_ptr<NotesNoteCollection> DatabaseImpl::CreateNoteCollection(bool selectAll) {
  requireOpen(source::Database);
  return std::make_shared<NoteCollectionImpl>(shared_from_this(), selectAll);
}

std::shared_ptr<NotesDocument> DatabaseImpl::CreateDocument() {
  return documentOf(store::Note());
}

std::shared_ptr<DocumentImpl> DatabaseImpl::documentOf(store::Note note) {
  return std::make_shared<DocumentImpl>(shared_from_this(), requireOpen(source::Database), std::move(note));
}

std::shared_ptr<DocumentImpl> DatabaseImpl::openDocument(NOTEID noteId, Items items) {
  const auto& db = requireOpen(source::Database);
  try {
    return documentOf(items == Items::WithTheNote ? db->openNote(noteId) : db->openNoteHead(noteId));
  } catch (const store::StoreError& e) {
    if (e.status() == ERR_INVALID_NOTE) return nullptr;
    raiseStoreError(e, source::Database);
  }
}

std::shared_ptr<NotesDocument> DatabaseImpl::GetDocumentByID(const QString& noteId) {
  requireOpen(source::Database);
  const QString id = noteId.trimmed();
  if (id.isEmpty()) return nullptr;
  if (id.size() > 8 || !std::all_of(id.begin(), id.end(), isHexDigit)) raise(error::InvalidNoteId, source::Database);
  const NOTEID numericId = id.toUInt(nullptr, 16);
  if (std::optional<std::shared_ptr<NotesDocument>> walked = walk_.open(shared_from_this(), numericId))
    return *walked;
  return openDocument(numericId, Items::WithTheNote);
}

std::shared_ptr<NotesDocument> DatabaseImpl::GetDocumentByUNID(const QString& universalId) {
  const auto& db = requireOpen(source::Database);
  std::optional<store::Unid> unid = store::Unid::fromText(universalId.trimmed());
  if (!unid) raise(error::InvalidUniversalId, source::Database);
  try {
    return documentOf(db->openNoteByUnid(*unid));
  } catch (const store::StoreError& e) {
    if (e.status() == ERR_INVALID_NOTE) raise(error::InvalidUniversalId, source::Database);
    raiseStoreError(e, source::Database);
  }
}

std::shared_ptr<NotesDocumentCollection> DatabaseImpl::collectionOf(std::vector<NOTEID> ids) {
  return std::make_shared<DocumentCollectionImpl>(shared_from_this(), std::move(ids));
}

std::shared_ptr<NotesDocumentCollection> DatabaseImpl::Search(const QString& formula, const QVariant& cutoff,
                                                              int maxDocs) {
  const auto& db = requireOpen(source::Database);
  formula::CompileError failure{};
  std::optional<formula::Formula> compiled = formula::Formula::compile(formula, &failure);
  if (!compiled)
    raise(error::FormulaError, source::Database, {formula::compileErrorMessage(static_cast<quint16>(failure.code))});
  const std::optional<qint64> after = cutoffOf(cutoff);

  // Only the items the formula reads are loaded, and "$Name", which tells documents from profiles.
  QStringList itemNames;
  if (!compiled->readsComputedFieldNames()) {
    itemNames = compiled->fieldNames();
    if (!itemNames.contains(kProfileNameItem, Qt::CaseInsensitive)) itemNames << kProfileNameItem;
  }
  // The formula reads the items straight from the scan's bytes; a note is made only for a formula that
  // asks for more of it than its items.
  std::vector<NOTEID> ids;
  formula::StoreNoteContext around(nullptr, db.get());
  std::optional<ScannedNoteContext> context;
  std::optional<formula::FormulaRunner> runner;
  qsizetype profileName = -1;
  bool exceededLimit = false;
  storeCall(source::Database, [&] {
    db->scanItems(NOTE_CLASS_DOCUMENT, itemNames, [&](const store::Database::ScannedNote& note) {
      if (!context) {
        context.emplace(note, *db, around);
        runner.emplace(*compiled, *context);
        profileName = note.nameIndex(kProfileNameItem);
        // At most every note is selected; the list is not grown (and copied) step by step.
        if (maxDocs <= 0) ids.reserve(note.noteCount());
      }
      if ((note.noteClass() & NOTE_CLASS_ALL) != NOTE_CLASS_DOCUMENT) return true;
      if (after && instantOf(note.modified()) <= *after) return true;
      context->setNote(note);
      if (isScannedProfile(note, profileName)) return true;
      const formula::Outcome outcome = runner->run();
      // A formula that runs away on one document would on the next as well: the search ends at the
      // first, rather than spending the whole limit on each and looking like an empty result.
      if (outcome.exceededLimit) {
        exceededLimit = true;
        return false;
      }
      if (outcome.selected) ids.push_back(note.id());
      return maxDocs <= 0 || static_cast<int>(ids.size()) < maxDocs;
    });
  });
  if (exceededLimit) raise(error::NotesError, source::Database, {QString::fromLatin1(formula::errors::kLimitExceeded)});
  return collectionOf(std::move(ids));
}

std::shared_ptr<NotesDocumentCollection> DatabaseImpl::FTSearch(const QString& query, int maxDocs) {
  const auto& db = requireOpen(source::Database);
  std::vector<NOTEID> ids = fullTextSearch(*db, query);
  if (maxDocs > 0 && static_cast<int>(ids.size()) > maxDocs) ids.resize(static_cast<std::size_t>(maxDocs));
  return collectionOf(std::move(ids));
}

std::vector<NOTEID> DatabaseImpl::documentIds() {
  const auto& db = requireOpen(source::Database);
  return storeCall(source::Database, [&] {
    return db->documentIds([](const QByteArray& name) { return !profileNameOfValue(name).isEmpty(); });
  });
}

std::shared_ptr<NotesDocumentCollection> DatabaseImpl::UnprocessedDocuments() {
  return collectionOf(documentIds());
}

std::shared_ptr<NotesDocumentCollection> DatabaseImpl::GetProfileDocCollection(const QString& profileName) {
  const auto& db = requireOpen(source::Database);
  std::vector<NOTEID> ids;
  storeCall(source::Database, [&] {
    db->scanNotes(NOTE_CLASS_DOCUMENT, kindItemNames(), [&](const store::Note& note) {
      const QString name = profileNameOf(note);
      if (!name.isEmpty() && (profileName.isEmpty() || name.compare(profileName, Qt::CaseInsensitive) == 0))
        ids.push_back(note.id());
      return true;
    });
  });
  return collectionOf(std::move(ids));
}

std::shared_ptr<store::Note> DatabaseImpl::findDesign(const QString& name, WORD noteClass,
                                                      std::initializer_list<NoteKind> kinds) {
  const auto& db = requireOpen(source::Database);
  return storeCall(source::Database, [&]() -> std::shared_ptr<store::Note> {
    const NOTEID id = db->findDesignNote(name, noteClass);
    if (id == 0) return nullptr;
    auto note = std::make_shared<store::Note>(db->openNote(id));
    if (std::find(kinds.begin(), kinds.end(), kindOf(*note)) == kinds.end()) return nullptr;
    return note;
  });
}

std::vector<store::Note> DatabaseImpl::designNotes(WORD noteClass, std::initializer_list<NoteKind> kinds) {
  const auto& db = requireOpen(source::Database);
  std::vector<store::Note> notes;
  storeCall(source::Database, [&] {
    db->scanNotes(noteClass, {}, [&](const store::Note& note) {
      if (std::find(kinds.begin(), kinds.end(), kindOf(note)) != kinds.end()) notes.push_back(note);
      return true;
    });
  });
  return notes;
}

std::shared_ptr<NotesForm> DatabaseImpl::GetForm(const QString& name) {
  auto note = findDesign(name, NOTE_CLASS_FORM, {NoteKind::Form, NoteKind::Subform});
  if (!note) return nullptr;
  std::optional<FormDesign> design = FormDesign::read(*note);
  return design ? std::make_shared<FormImpl>(std::move(*design)) : nullptr;
}

std::shared_ptr<NotesView> DatabaseImpl::GetView(const QString& name) {
  const auto& db = requireOpen(source::Database);
  const quint64 stamp = storeCall(source::Database, [&] { return db->changeStamp(); });
  const QString key = name.trimmed().toCaseFolded();
  if (auto found = views_.find(key); found != views_.end() && found->second.stamp == stamp)
    return std::make_shared<ViewImpl>(shared_from_this(), found->second.index);
  views_.erase(key);
  auto note = findDesign(name, NOTE_CLASS_VIEW, {NoteKind::View, NoteKind::Folder});
  if (!note) return nullptr;
  std::optional<ViewDesign> design = ViewDesign::read(*note);
  if (!design) raise(error::FormulaError, source::View, {name});
  auto index = std::make_shared<ViewIndex>(std::move(*design));
  views_[key] = FoundView{stamp, index};
  return std::make_shared<ViewImpl>(shared_from_this(), std::move(index));
}

std::vector<std::shared_ptr<NotesView>> DatabaseImpl::Views() {
  std::vector<std::shared_ptr<NotesView>> views;
  for (const store::Note& note : designNotes(NOTE_CLASS_VIEW, {NoteKind::View, NoteKind::Folder}))
    if (std::optional<ViewDesign> design = ViewDesign::read(note))
      views.push_back(
          std::make_shared<ViewImpl>(shared_from_this(), std::make_shared<ViewIndex>(std::move(*design))));
  return views;
}

std::vector<std::shared_ptr<NotesAgent>> DatabaseImpl::Agents() {
  std::vector<std::shared_ptr<NotesAgent>> agents;
  for (const store::Note& note : designNotes(NOTE_CLASS_FILTER, {NoteKind::Agent}))
    if (std::optional<AgentDesign> design = AgentDesign::read(note))
      agents.push_back(std::make_shared<AgentImpl>(shared_from_this(), std::move(*design)));
  return agents;
}

std::shared_ptr<NotesAgent> DatabaseImpl::GetAgent(const QString& name) {
  auto note = findDesign(name, NOTE_CLASS_FILTER, {NoteKind::Agent});
  if (!note) return nullptr;
  std::optional<AgentDesign> design = AgentDesign::read(*note);
  return design ? std::make_shared<AgentImpl>(shared_from_this(), std::move(*design)) : nullptr;
}

void DatabaseImpl::Close() {
  views_.clear();
  walk_.clear();
  store_.reset();
  header_.reset();
}

}  // namespace notes::automation
