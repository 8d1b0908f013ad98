#include "notes_platform/formula/store_note_context.h"

#include "notes_platform/formula/store_access.h"

#include "notes_platform/formula/operators.h"

#include "notes_platform/store/database.h"
#include "notes_platform/store/installation.h"
#include "notes_platform/store/note.h"
#include "notes_platform/store/store_error.h"
#include "notes_platform/store/value_codec.h"

namespace formula {

DateTime dateTimeFromTimeDate(const TIMEDATE& time) {
  const bool hasTime = time.Innards[0] != ALLDAY;
  const bool hasDate = time.Innards[1] != ANYDAY;
  return DateTime{hasDate ? static_cast<qint32>(time.Innards[1] & TIMEDATE_JULIAN_MASK) : 0,
                  hasTime ? static_cast<qint32>(time.Innards[0]) : 0, hasDate, hasTime};
}

TIMEDATE timeDateFromDateTime(const DateTime& time) {
  TIMEDATE out;
  out.Innards[0] = time.hasTime ? static_cast<DWORD>(time.centis) : ALLDAY;
  out.Innards[1] = time.hasDate ? (static_cast<DWORD>(time.julianDay) & TIMEDATE_JULIAN_MASK) : ANYDAY;
  return out;
}

namespace {

bool usable(const TIMEDATE& time) {
  if (time.Innards[0] == ALLDAY && time.Innards[1] == ANYDAY) return false;
  return time.Innards[0] == ALLDAY || time.Innards[0] < TICKS_PER_DAY;
}

// Numbers and times; nothing for texts and for types the language has no value for.
std::optional<Value> otherValueFromItem(QByteArrayView canonical) {
  switch (notes::store::dataTypeOf(canonical)) {
    case TYPE_NUMBER:
    case TYPE_NUMBER_RANGE:
      if (auto numbers = notes::store::decodeNumbers(canonical)) {
        return Value::numbers(QList<double>(numbers->numbers.begin(), numbers->numbers.end()));
      }
      break;
    case TYPE_TIME:
    case TYPE_TIME_RANGE:
      if (auto times = notes::store::decodeTimes(canonical)) {
        QList<DateTime> out;
        for (const TIMEDATE& t : times->times) {
          if (usable(t)) out.append(dateTimeFromTimeDate(t));
        }
        return Value::times(std::move(out));
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Value> valueFromItem(QByteArrayView canonical) {
  Value value;
  if (!valueFromItemInto(canonical, value)) return std::nullopt;
  return value;
}

bool valueFromItemInto(QByteArrayView canonical, Value& value) {
  const WORD type = notes::store::dataTypeOf(canonical);
  if (type == TYPE_TEXT || type == TYPE_TEXT_LIST)
    return notes::store::decodeTextsInto(canonical, value.reuseAsTexts());
  std::optional<Value> other = otherValueFromItem(canonical);
  if (other) value = std::move(*other);
  return other.has_value();
}

std::optional<QByteArray> itemFromValue(const Value& value) {
  try {
    switch (value.type()) {
      case Value::Type::Text:
        return notes::store::encodeTexts(value.textList());
      case Value::Type::Number:
        return notes::store::encodeNumbers(
            std::vector<NUMBER>(value.numberList().begin(), value.numberList().end()));
      case Value::Type::Time: {
        std::vector<TIMEDATE> times;
        for (const DateTime& t : value.timeList()) times.push_back(timeDateFromDateTime(t));
        return notes::store::encodeTimes(times);
      }
      case Value::Type::Error:
        break;
    }
  } catch (const notes::store::StoreError&) {
    // Too many entries or too long an entry for an item: the caller reports it.
  }
  return std::nullopt;
}

StoreNoteContext::StoreNoteContext(const notes::store::Note* note, const notes::store::Database* database,
                                   QString userName)
    : note_(note), database_(database), userName_(std::move(userName)) {}

std::optional<Value> StoreNoteContext::readItem(const QString& name) {
  if (!note_) return std::nullopt;
  const notes::store::Item* item = note_->item(name);
  if (!item) return std::nullopt;
  // An item of a type the language cannot read (rich text, attachments) reads as the empty text.
  std::optional<Value> value = valueFromItem(item->value);
  return value ? value : Value();
}

NoteContext::Write StoreNoteContext::writeItem(const QString& name, const Value& value) {
  if (!writable_) return Write::NotAllowed;
  std::optional<QByteArray> canonical = itemFromValue(value);
  if (!canonical) return Write::Failed;
  const notes::store::Item* existing = writable_->item(name);
  const WORD flags = notes::store::replacementFlags(existing, *canonical);
  writable_->setItem(name, std::move(*canonical), flags);
  return Write::Stored;
}

quint32 StoreNoteContext::noteId() const {
  return note_ ? note_->id() : 0;
}

QString StoreNoteContext::universalId() const {
  return note_ ? note_->unid().toText() : QString();
}

std::optional<DateTime> StoreNoteContext::created() const {
  if (!note_ || !usable(note_->created())) return std::nullopt;
  return dateTimeFromTimeDate(note_->created());
}

std::optional<DateTime> StoreNoteContext::modified() const {
  if (!note_ || !usable(note_->modified())) return std::nullopt;
  return dateTimeFromTimeDate(note_->modified());
}

QString StoreNoteContext::databaseTitle() const {
  if (!database_) return QString();
  if (!title_) title_ = database_->info().title;
  return *title_;
}

QString StoreNoteContext::databaseServer() const {
  return database_ ? database_->server() : QString();
}
QString StoreNoteContext::databaseFilePath() const {
  return database_ ? database_->filePath() : QString();
}
QString StoreNoteContext::userName() const {
  return database_ ? database_->userName() : userName_;
}

}  // namespace formula

// What reaches beyond the note: its items taken together, its database, notes.ini, other databases,
// views and profile documents.
namespace formula {
namespace {

StoreServices& services() {
  static StoreServices instance;
  return instance;
}

QString messageOf(const notes::store::StoreError& error) {
  if (services().statusText) {
    const QString text = services().statusText(error.status());
    if (!text.isEmpty()) return text;
  }
  return error.detail();
}

}  // namespace

Value guardedStoreCall(const std::function<Value()>& call) {
  try {
    return call();
  } catch (const notes::store::StoreError& error) {
    return Value::error(messageOf(error));
  } catch (const std::exception& error) {
    // A view whose formulas the layer above cannot run, for one.
    return Value::error(QString::fromLocal8Bit(error.what()));
  }
}

std::shared_ptr<notes::store::Database> openStoreDatabase(QStringView server, QStringView path,
                                                          const QString& user) {
  const notes::store::Installation installation = notes::store::Installation::fromEnvironment();
  return user.isEmpty() ? notes::store::Database::open(installation, server, path)
                        : notes::store::Database::open(installation, server, path, user);
}

namespace {

// A notes.ini variable's name may not hold what would make it another line or another key.
bool usableVariableName(const QString& name) {
  if (name.size() < 2) return false;
  for (QChar c : name) {
    if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
        c.category() == QChar::Other_Control)
      return false;
  }
  return true;
}

// A row's column value stands for the key when any of its entries equals (or, partly, begins with)
// any entry of the key; texts compare without regard to case.
bool keyMatches(const Value& column, const Value& key, bool partial) {
  if (column.type() != key.type()) return false;
  for (qsizetype i = 0; i < column.size(); ++i) {
    for (qsizetype j = 0; j < key.size(); ++j) {
      switch (key.type()) {
        case Value::Type::Text: {
          const QString& c = column.textAt(i);
          const QString& k = key.textAt(j);
          if (partial ? c.startsWith(k, Qt::CaseInsensitive) : c.compare(k, Qt::CaseInsensitive) == 0)
            return true;
          break;
        }
        case Value::Type::Number:
          if (column.numberAt(i) == key.numberAt(j)) return true;
          break;
        case Value::Type::Time:
          if (orderKey(column.timeAt(i)) == orderKey(key.timeAt(j))) return true;
          break;
        case Value::Type::Error:
          break;
      }
    }
  }
  return false;
}

}  // namespace

void setStoreServices(StoreServices s) {
  services() = std::move(s);
}

NoteContext::Write StoreNoteContext::removeItem(const QString& name) {
  if (!writable_) return Write::NotAllowed;
  writable_->removeItems(name);
  return Write::Stored;
}

bool StoreNoteContext::isNewNote() const {
  return note_ && note_->isNew();
}

QString StoreNoteContext::parentUniversalId() const {
  if (!note_) return QString();
  const notes::store::Item* ref = note_->item(u"$REF");
  if (!ref) return QString();
  const auto refs = notes::store::decodeNoteRefList(ref->value);
  return refs && !refs->empty() ? refs->front().toText().toUpper() : QString();
}

QStringList StoreNoteContext::authorNames() const {
  if (!note_) return {};
  QStringList names;
  for (const notes::store::Item& item : note_->items()) {
    if (!item.hasFlags(ITEM_READWRITERS)) continue;
    if (auto texts = notes::store::decodeTexts(item.value)) names += *texts;
  }
  if (names.isEmpty()) {
    if (const notes::store::Item* from = note_->item(u"From")) {
      if (auto texts = notes::store::decodeTexts(from->value)) names += *texts;
    }
  }
  names.removeAll(QString());
  return names;
}

QStringList StoreNoteContext::itemNames() const {
  if (!note_) return {};
  QStringList names;
  for (const notes::store::Item& item : note_->items()) {
    if (!names.contains(item.name, Qt::CaseInsensitive)) names.append(item.name);
  }
  return names;
}

qint64 StoreNoteContext::noteSize() const {
  if (!note_) return 0;
  qint64 size = 0;
  for (const notes::store::Item& item : note_->items()) {
    size += item.name.toUtf8().size() + item.value.size();
    if (item.dataType() == TYPE_OBJECT) {
      if (auto file = notes::store::decodeFileObject(item.value)) size += file->fileSize;
    }
  }
  return size;
}

std::vector<NoteContext::Attachment> StoreNoteContext::attachments() const {
  std::vector<Attachment> out;
  if (!note_) return out;
  for (const notes::store::Item& item : note_->items()) {
    if (!item.isNamed(notes::store::kFileItemName)) continue;
    const auto file = notes::store::decodeFileObject(item.value);
    if (!file) continue;
    Attachment a;
    a.name = file->fileName;
    a.length = file->fileSize;
    if (usable(file->modified)) a.modified = dateTimeFromTimeDate(file->modified);
    out.push_back(std::move(a));
  }
  return out;
}

QString StoreNoteContext::replicaId() const {
  if (!database_) return QString();
  return database_->info().replicaIdText().remove(QLatin1Char(':'));
}

NoteContext::Access StoreNoteContext::access() const {
  if (!database_) return {};
  const notes::store::Access& a = database_->access();
  Access out;
  out.level = static_cast<int>(a.level);
  out.createDocuments = a.canCreateDocuments;
  out.deleteDocuments = a.canDeleteDocuments;
  out.roles = a.roles;
  return out;
}

QStringList StoreNoteContext::managers() const {
  if (!database_) return {};
  QStringList names;
  for (const notes::store::AclEntry& entry : database_->acl().entries) {
    if (entry.level == notes::store::AccessLevel::Manager) names.append(entry.name);
  }
  return names;
}

Value StoreNoteContext::environment(const QString& name) {
  return guardedStoreCall([&] {
    const notes::store::Installation installation = notes::store::Installation::fromEnvironment();
    return Value::text(installation.notesIniValue(name));
  });
}

Value StoreNoteContext::setEnvironment(const QString& name, const QString& value) {
  // Only a variable of notes.ini's own section is written, as one line.
  if (!usableVariableName(name)) return errorValue(errors::kInvalidArgument);
  if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
    return errorValue(errors::kInvalidArgument);
  return guardedStoreCall([&] {
    notes::store::Installation installation = notes::store::Installation::fromEnvironment();
    installation.requireExists();
    installation.setNotesIniValue(name, value);
    return Value::text(value);
  });
}

Value StoreNoteContext::lookup(const Lookup& request) {
  if (!services().viewRows) return Value::error(QStringLiteral("Views cannot be read here"));
  return guardedStoreCall([&]() -> Value {
    const bool own = request.database.isEmpty();
    if (own && !database_) return Value::error(QStringLiteral("There is no current database"));
    const auto database = openStoreDatabase(own ? database_->server() : request.server,
                                            own ? database_->filePath() : request.database, userName());
    const std::optional<ViewRows> view = services().viewRows(*database, request.view);
    if (!view) return Value::error(QStringLiteral("Unable to find view ") + request.view);
    if (request.key && view->sortedColumn < 0)
      return Value::error(QStringLiteral("The view's first column is not sorted: ") + request.view);
    std::vector<Value> found;
    for (const ViewRow& row : view->rows) {
      if (request.key && !keyMatches(row.columns.at(static_cast<size_t>(view->sortedColumn)), *request.key,
                                     request.partialMatch))
        continue;
      if (request.returnUniversalIds) {
        found.push_back(Value::text(database->openNote(row.noteId).unid().toText().toUpper()));
      } else if (!request.fieldName.isEmpty()) {
        const notes::store::Note note = database->openNote(row.noteId);
        const notes::store::Item* item = note.item(request.fieldName);
        found.push_back(item ? valueFromItem(item->value).value_or(Value()) : Value());
      } else if (request.column <= static_cast<int>(row.columns.size())) {
        const Value& value = row.columns.at(static_cast<size_t>(request.column - 1));
        found.push_back(value.isError() ? Value() : value);
      }
    }
    if (found.empty()) return request.key ? errorValue(errors::kEntryNotFound) : Value();
    // Values of several types (a column that gives texts for some documents and numbers for others)
    // come back as texts.
    bool mixed = false;
    for (const Value& v : found) mixed = mixed || (v.type() != found.front().type() && v.size() > 0);
    if (mixed) {
      for (Value& v : found) v = Value::texts(v.toTexts());
    }
    return joinList(found);
  });
}

Value StoreNoteContext::databaseExists(const QString& server, const QString& database) {
  try {
    openStoreDatabase(server, database, userName());
    return Value::boolean(true);
  } catch (const notes::store::StoreError&) {
    return Value::boolean(false);
  }
}

namespace {

// The profile document's note ID, 0 when the database has none.
NOTEID findProfile(const notes::store::Database& database, const QString& noteName) {
  NOTEID found = 0;
  database.scanNotes(NOTE_CLASS_DOCUMENT, {QStringLiteral("$Name")}, [&](const notes::store::Note& note) {
    const notes::store::Item* name = note.item(u"$Name");
    const auto texts = name ? notes::store::decodeTexts(name->value) : std::nullopt;
    if (texts && !texts->isEmpty() && texts->front().compare(noteName, Qt::CaseInsensitive) == 0) {
      found = note.id();
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace

Value StoreNoteContext::profileField(const QString& profile, const QString& field, const QString& user) {
  if (!services().profileNoteName)
    return Value::error(QStringLiteral("Profile documents cannot be read here"));
  if (!database_) return Value::error(QStringLiteral("There is no current database"));
  return guardedStoreCall([&]() -> Value {
    const auto database = openStoreDatabase(database_->server(), database_->filePath(), userName());
    const NOTEID id = findProfile(*database, services().profileNoteName(profile, user));
    if (id == 0) return Value();
    const notes::store::Note note = database->openNote(id);
    const notes::store::Item* item = note.item(field);
    return item ? valueFromItem(item->value).value_or(Value()) : Value();
  });
}

Value StoreNoteContext::setProfileField(const QString& profile, const QString& field, const Value& value,
                                        const QString& user) {
  if (!services().profileNoteName)
    return Value::error(QStringLiteral("Profile documents cannot be changed here"));
  if (!database_) return Value::error(QStringLiteral("There is no current database"));
  const std::optional<QByteArray> canonical = itemFromValue(value);
  if (!canonical) return Value::error(QStringLiteral("The value cannot be stored in the field ") + field);
  return guardedStoreCall([&]() -> Value {
    const auto database = openStoreDatabase(database_->server(), database_->filePath(), userName());
    const QString noteName = services().profileNoteName(profile, user);
    const NOTEID id = findProfile(*database, noteName);
    notes::store::Note note = id ? database->openNote(id) : notes::store::Note();
    if (!id) note.setItem(u"$Name", notes::store::encodeText(noteName), ITEM_SUMMARY);
    note.setItem(field, *canonical, notes::store::replacementFlags(note.item(field), *canonical));
    database->saveNote(note);
    return value;
  });
}

Value StoreNoteContext::documentField(const QString& universalId, const QString& field) {
  if (!database_) return Value::error(QStringLiteral("There is no current database"));
  const std::optional<notes::store::Unid> unid = notes::store::Unid::fromText(universalId);
  if (!unid) return errorValue(errors::kInvalidArgument);
  return guardedStoreCall([&]() -> Value {
    const auto database = openStoreDatabase(database_->server(), database_->filePath(), userName());
    const notes::store::Note note = database->openNoteByUnid(*unid);
    const notes::store::Item* item = note.item(field);
    return item ? valueFromItem(item->value).value_or(Value()) : Value();
  });
}

Value StoreNoteContext::setDocumentField(const QString& universalId, const QString& field,
                                         const Value& value) {
  if (!database_) return Value::error(QStringLiteral("There is no current database"));
  const std::optional<notes::store::Unid> unid = notes::store::Unid::fromText(universalId);
  if (!unid || field.isEmpty()) return errorValue(errors::kInvalidArgument);
  const std::optional<QByteArray> canonical = itemFromValue(value);
  if (!canonical) return Value::error(QStringLiteral("The value cannot be stored in the field ") + field);
  return guardedStoreCall([&]() -> Value {
    const auto database = openStoreDatabase(database_->server(), database_->filePath(), userName());
    notes::store::Note note = database->openNoteByUnid(*unid);
    note.setItem(field, *canonical, notes::store::replacementFlags(note.item(field), *canonical));
    database->saveNote(note);
    return value;
  });
}

Value StoreNoteContext::templateVersion() {
  if (!database_) return Value();
  return guardedStoreCall([&]() -> Value {
    // The master template's version lives in the shared field "$TemplateBuild" that it hands down.
    const NOTEID id = database_->findDesignNote(u"$TemplateBuild", NOTE_CLASS_FIELD);
    if (id == 0) return Value();
    const notes::store::Note field = database_->openNote(id);
    const notes::store::Item* item = field.item(u"$TemplateBuild");
    const std::optional<Value> value = item ? valueFromItem(item->value) : std::nullopt;
    const QStringList texts = value ? value->toTexts() : QStringList();
    return Value::text(texts.isEmpty() ? QString() : texts.front());
  });
}

Value StoreNoteContext::hasAgent(const QString& name) {
  if (!database_) return Value::boolean(false);
  if (!services().hasAgent) return Value::error(QStringLiteral("Agents cannot be read here"));
  return guardedStoreCall([&] { return Value::boolean(services().hasAgent(*database_, name)); });
}

QStringList StoreNoteContext::databaseRoles() const {
  return database_ ? database_->acl().roles : QStringList();
}

QString StoreNoteContext::notesIniPath() const {
  return notes::store::Installation::fromEnvironment().notesIniPath();
}

}  // namespace formula
