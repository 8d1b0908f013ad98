#include "notes_platform/automation/session_impl.h"

#include "notes_platform/automation/database_impl.h"
#include "notes_platform/automation/db_directory_impl.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/store_failure.h"
#include "notes_platform/store/db_path.h"
#include "notes_platform/store/store_error.h"

namespace notes::automation {
namespace {


// The public address book: names.nsf at the top of the local data directory.
const QString kPublicAddressBook = QStringLiteral("names.nsf");

}  // namespace

std::shared_ptr<DatabaseImpl> openDatabase(const std::shared_ptr<const SessionState>& session,
                                           const QString& server, const QString& path,
                                           const QString& source) {
  return storeCall(source, [&]() -> std::shared_ptr<DatabaseImpl> {
    const store::Installation inst = session->installation();
    const QString serverName = server.trimmed().isEmpty() ? QString() : [&] {
      inst.dataDirectoryOf(server);  // a server that is unknown or down fails here
      return inst.findServer(server)->name;
    }();
    if (path.trimmed().isEmpty()) return std::make_shared<DatabaseImpl>(session, serverName, path, false);
    try {
      return std::make_shared<DatabaseImpl>(session, store::Database::open(inst, server, path));
    } catch (const store::StoreError& e) {
      if (e.status() != ERR_NOEXIST) throw;
      return std::make_shared<DatabaseImpl>(session, serverName, path, false);
    }
  });
}

void SessionImpl::requireReady() const {
  if (!state_->initialized) raise(error::NotInitialized, source::Session);
}

void SessionImpl::Initialize(const QString& /*password*/) {
  const store::Installation inst = state_->installation();
  storeCall(source::Session, [&] { inst.requireExists(); });
  state_->initialized = true;
}

QString SessionImpl::UserName() {
  requireReady();
  return state_->installation().userName();
}

std::shared_ptr<NotesDatabase> SessionImpl::CurrentDatabase() {
  requireReady();
  if (state_->kind == SessionState::Kind::BackEnd) return nullptr;
  const store::ClientState client = storeCall(source::Session, [&] { return state_->installation().clientState(); });
  if (!client.running) raise(error::ClientNotRunning, source::Session);
  if (client.currentDatabase.isEmpty()) return nullptr;
  const auto [server, path] = store::splitNetPath(client.currentDatabase);
  auto database = openDatabase(state_, server, path, source::Session);
  return database->IsOpen() ? database : nullptr;
}

QString SessionImpl::NotesVersion() {
  requireReady();
  return QStringLiteral("Release 9.0.1");
}

std::shared_ptr<NotesDbDirectory> SessionImpl::GetDbDirectory(const QString& server) {
  requireReady();
  return std::make_shared<DbDirectoryImpl>(state_, server);
}

std::shared_ptr<NotesDatabase> SessionImpl::GetDatabase(const QString& server, const QString& path) {
  requireReady();
  return openDatabase(state_, server, path, source::Session);
}

std::vector<std::shared_ptr<NotesDatabase>> SessionImpl::AddressBooks() {
  requireReady();
  // The public address book first, then the others notes.ini names ("NAMES=names.nsf,other.nsf").
  QStringList paths{kPublicAddressBook};
  const QString named = state_->installation().notesIniValue(QStringLiteral("NAMES"));
  for (const QString& path : named.split(u',', Qt::SkipEmptyParts))
    if (!paths.contains(path.trimmed(), Qt::CaseInsensitive)) paths << path.trimmed();
  std::vector<std::shared_ptr<NotesDatabase>> books;
  for (const QString& path : paths) {
    auto book = openDatabase(state_, QString(), path, source::Session);
    if (book->IsOpen()) books.push_back(std::move(book));
  }
  return books;
}

QString SessionImpl::GetEnvironmentString(const QString& name, bool system) {
  requireReady();
  // The client answers with its data directory as a full path, also where notes.ini holds it relative
  // to the installation.
  if (system && name.compare(QLatin1String("Directory"), Qt::CaseInsensitive) == 0)
    return state_->installation().dataDirectory();
  return state_->installation().notesIniValue(system ? name : QStringLiteral("$") + name);
}

bool SessionImpl::ConvertMime() {
  requireReady();
  return state_->convertMime;
}

void SessionImpl::setConvertMime(bool convert) {
  requireReady();
  state_->convertMime = convert;
}

}  // namespace notes::automation
