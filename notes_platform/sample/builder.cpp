#include "notes_platform/sample/builder.h"

#include <QDir>
#include <algorithm>

#include "notes_platform/formula/formula.h"
#include "notes_platform/sample/items.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/db_path.h"
#include "notes_platform/store/names.h"
#include "notes_platform/store/note.h"
#include "notes_platform/store/profile_file.h"
#include "notes_platform/store/store_error.h"
#include "notes_platform/store/timedate.h"
#include "notes_platform/store/value_codec.h"

namespace notes::sample {
namespace {

const QString kServerSection = QStringLiteral("Server");

QString builderName() {
  return QString::fromUtf16(Builder::kBuilderName);
}

QString databaseKey(const DatabaseRef& db) {
  return store::joinNetPath(store::canonicalName(db.server),
                            QString(db.path).replace(QLatin1Char('\\'), QLatin1Char('/')))
      .toLower();
}

// A formula that a design note stores must compile: a design that cannot run is a broken fixture, and
// the message says where it breaks.
void requireCompiles(const QString& text, const QString& what) {
  formula::CompileError error{};
  if (!formula::Formula::compile(text, &error))
    store::fail(ERR_BAD_PARAM, QStringLiteral("The formula of %1 does not compile at offset %2: %3")
                                   .arg(what)
                                   .arg(error.offset)
                                   .arg(formula::compileErrorMessage(static_cast<quint16>(error.code))));
}

std::vector<store::Item> designItems(automation::NoteKind kind, const QString& title) {
  std::vector<store::Item> out{items::text(QStringLiteral("$TITLE"), title)};
  const QString letter = automation::kindMark(kind).flag;
  if (!letter.isEmpty()) out.push_back(items::text(QStringLiteral("$Flags"), letter));
  return out;
}

void append(std::vector<store::Item>& to, std::vector<store::Item> more) {
  for (store::Item& item : more) to.push_back(std::move(item));
}

}  // namespace

Builder::Builder(const QString& home, const QString& userName) : installation_(home) {
  const QString user = store::canonicalName(userName);
  if (user.isEmpty()) store::fail(ERR_BAD_PARAM, QStringLiteral("An installation needs a user name"));
  if (!QDir().mkpath(installation_.home() + QStringLiteral("/data")))
    store::fail(ERR_DB_IO, QStringLiteral("Cannot create the folder %1/data").arg(installation_.home()));
  installation_.setNotesIniValue(u"Directory", QStringLiteral("data"));
  installation_.setNotesIniValue(u"NotesProgram", installation_.home());
  installation_.setNotesIniValue(u"UserName", user);
}

Builder::~Builder() = default;

QString Builder::serverFolder(const QString& name) const {
  const QString common = store::commonName(name);
  const bool unsafe = common.isEmpty() || common == QLatin1String(".") || common == QLatin1String("..") ||
                      common.contains(QLatin1Char('\\')) ||
                      std::any_of(common.begin(), common.end(), [](QChar c) { return c.unicode() < 0x20; });
  if (unsafe) store::fail(ERR_BAD_NAME, QStringLiteral("%1 cannot name a server folder").arg(name));
  return installation_.serversDirectory() + QLatin1Char('/') + common;
}

void Builder::addServer(const ServerSpec& server) {
  const QString name = store::canonicalName(server.name);
  const QString folder = serverFolder(name);
  if (!QDir().mkpath(folder + QStringLiteral("/data")))
    store::fail(ERR_DB_IO, QStringLiteral("Cannot create the folder %1/data").arg(folder));
  QStringList users;
  for (const QString& user : server.users) users << store::canonicalName(user);
  store::ProfileFile ini(folder + QStringLiteral("/server.ini"));
  ini.setValue(kServerSection, u"Name", name);
  ini.setValue(kServerSection, u"Reachable", server.reachable ? QStringLiteral("1") : QStringLiteral("0"));
  ini.setValue(kServerSection, u"Title", server.title);
  ini.setValue(kServerSection, u"Release", server.release);
  ini.setValue(kServerSection, u"Users", users.join(QLatin1Char(';')));
  ini.setValue(kServerSection, u"Tasks", server.tasks.join(QLatin1Char(';')));
  ini.save();
}

void Builder::setServerReachable(const QString& name, bool reachable) {
  auto server = installation_.findServer(name);
  if (!server) store::fail(ERR_NO_SUCH_SERVER, QStringLiteral("Server %1 is not known").arg(name));
  store::ProfileFile ini(server->iniPath);
  ini.setValue(kServerSection, u"Reachable", reachable ? QStringLiteral("1") : QStringLiteral("0"));
  ini.save();
  // What the builder holds open of a server that went down must not go on working behind its back.
  if (!reachable)
    std::erase_if(open_,
                  [&](const auto& entry) { return store::sameName(entry.second->server(), server->name); });
}

DatabaseRef Builder::createDatabase(const QString& server, const QString& path, const QString& title,
                                    const std::optional<store::Acl>& acl) {
  QString serverName;
  if (!server.trimmed().isEmpty()) {
    auto info = installation_.findServer(server);
    if (!info) store::fail(ERR_NO_SUCH_SERVER, QStringLiteral("Server %1 is not known").arg(server));
    serverName = info->name;
  }
  store::Database::create(installation_, serverName, path, DBCLASS_BY_EXTENSION, false, builderName());
  auto opened = store::Database::open(installation_, serverName, path, builderName());
  const DatabaseRef ref{serverName, opened->filePath()};
  store::Database& db = *(open_[databaseKey(ref)] = std::move(opened));

  store::DatabaseInfo info = db.info();
  info.title = title;
  db.setInfo(info);

  store::Acl wanted;
  if (acl) {
    wanted = *acl;
  } else {
    wanted.set(store::AclEntry{userName(), store::AccessLevel::Manager, true, true, {}});
    wanted.set(store::AclEntry{
        QString::fromUtf16(store::Acl::kDefaultEntry), store::AccessLevel::Designer, true, true, {}});
  }
  wanted.set(store::AclEntry{builderName(), store::AccessLevel::Manager, true, true, {}});
  db.setAcl(wanted);
  return ref;
}

void Builder::setTemplateNames(const DatabaseRef& db, const QString& templateName,
                               const QString& designTemplateName) {
  store::Database& database = this->database(db);
  store::DatabaseInfo info = database.info();
  info.templateName = templateName;
  info.designTemplateName = designTemplateName;
  database.setInfo(info);
}

store::Database& Builder::database(const DatabaseRef& db) {
  const QString key = databaseKey(db);
  auto found = open_.find(key);
  if (found == open_.end())
    found = open_.emplace(key, store::Database::open(installation_, db.server, db.path, builderName())).first;
  return *found->second;
}

NoteRef Builder::save(const DatabaseRef& db, WORD noteClass, std::vector<store::Item> items,
                      const std::vector<Attachment>& attachments) {
  store::Note note(noteClass);
  for (store::Item& item : items) note.appendItem(std::move(item));
  const TIMEDATE now = store::currentTimeDate();
  for (const Attachment& file : attachments) note.attachFile(file.fileName, file.content, now, now);
  database(db).saveNote(note);
  return NoteRef{db, note.id(), note.unid().toText()};
}

NoteRef Builder::addDocument(const DatabaseRef& db, std::vector<store::Item> items,
                             const std::vector<Attachment>& attachments) {
  return save(db, NOTE_CLASS_DOCUMENT, std::move(items), attachments);
}

NoteRef Builder::addProfileDocument(const DatabaseRef& db, const QString& profileName,
                                    std::vector<store::Item> items) {
  if (profileName.trimmed().isEmpty()) store::fail(ERR_BAD_PARAM, QStringLiteral("A profile needs a name"));
  std::vector<store::Item> all{
      items::text(QStringLiteral("$Name"), automation::profileNoteName(profileName))};
  append(all, std::move(items));
  return save(db, NOTE_CLASS_DOCUMENT, std::move(all));
}

NoteRef Builder::saveDesign(const DatabaseRef& db, std::optional<store::Note> note, const QString& what) {
  if (!note) store::fail(ERR_BAD_PARAM, QStringLiteral("%1 cannot be stored").arg(what));
  database(db).saveNote(*note);
  return NoteRef{db, note->id(), note->unid().toText()};
}

NoteRef Builder::addForm(const DatabaseRef& db, const automation::FormDesign& form) {
  return saveDesign(db, form.toNote(), QStringLiteral("The form %1").arg(form.title));
}

NoteRef Builder::addView(const DatabaseRef& db, const automation::ViewDesign& view) {
  const QString what = QStringLiteral("the view %1").arg(view.title);
  requireCompiles(view.selectionFormula, what);
  for (const automation::ViewColumn& column : view.columns)
    if (!column.formula.isEmpty())
      requireCompiles(column.formula, what + QStringLiteral(", column ") + column.title);
  return saveDesign(db, view.toNote(), what);
}

NoteRef Builder::addAgent(const DatabaseRef& db, const automation::AgentDesign& agent) {
  const QString what = QStringLiteral("the agent %1").arg(agent.title);
  requireCompiles(agent.formula, what);
  return saveDesign(db, agent.toNote(), what);
}

NoteRef Builder::setIconFlags(const DatabaseRef& db, const QString& flags) {
  store::Database& database = this->database(db);
  const NOTEID iconId = database.resolveNoteId(NOTE_ID_SPECIAL | NOTE_CLASS_ICON);
  if (iconId == 0) {
    std::vector<store::Item> all = designItems(automation::NoteKind::Icon, database.info().title);
    all.push_back(items::text(QStringLiteral("$Flags"), flags));
    return save(db, NOTE_CLASS_ICON, std::move(all));
  }
  store::Note icon = database.openNote(iconId);
  icon.setItem(u"$Flags", store::encodeText(flags), ITEM_SUMMARY);
  database.saveNote(icon);
  return NoteRef{db, icon.id(), icon.unid().toText()};
}

NoteRef Builder::addDesignNote(const DatabaseRef& db, automation::NoteKind kind, const QString& title,
                               std::vector<store::Item> items) {
  const WORD noteClass = automation::kindMark(kind).noteClass;
  if (noteClass == NOTE_CLASS_NONE || noteClass == NOTE_CLASS_DOCUMENT)
    store::fail(ERR_BAD_PARAM, QStringLiteral("%1 is no design element").arg(title));
  std::vector<store::Item> all = designItems(kind, title);
  append(all, std::move(items));
  return save(db, noteClass, std::move(all));
}

void Builder::createFullTextIndex(const DatabaseRef& db) {
  database(db).createFullTextIndex();
}

void Builder::setClientState(bool running, const std::optional<DatabaseRef>& database, NOTEID document) {
  store::ClientState state;
  state.running = running;
  if (database) state.currentDatabase = store::joinNetPath(database->server, database->path);
  if (document != 0) state.currentDocument = QString::number(document, 16).toUpper();
  installation_.setClientState(state);
}

}  // namespace notes::sample
