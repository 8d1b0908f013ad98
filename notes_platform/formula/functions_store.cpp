// What lies beyond the note's own values: its standing (new, response, authors, attachments, size),
// its database (replica, access, roles, managers, template, agents, document locks), other documents,
// views and profile documents of the store, and the installation's notes.ini.
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/operators.h"

namespace formula {
namespace {

using support::singleText;

Value textsOrEmpty(QStringList texts) {
  return texts.isEmpty() ? Value() : Value::texts(std::move(texts));
}

Value fnIsResponseDoc(Evaluator& ev, const std::vector<Value>&) {
  return Value::boolean(!ev.note().parentUniversalId().isEmpty());
}

Value fnInheritedDocumentUniqueId(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(ev.note().parentUniversalId().toUpper());
}

Value fnIsNewDoc(Evaluator& ev, const std::vector<Value>&) {
  return Value::boolean(ev.note().isNewNote());
}

Value fnAuthor(Evaluator& ev, const std::vector<Value>&) {
  return textsOrEmpty(ev.note().authorNames());
}

Value fnDocFields(Evaluator& ev, const std::vector<Value>&) {
  return textsOrEmpty(ev.note().itemNames());
}

Value fnDocLength(Evaluator& ev, const std::vector<Value>&) {
  return Value::number(static_cast<double>(ev.note().noteSize()));
}

// The store keeps no reading time apart from the changes, so the last access is the last change.
Value fnAccessed(Evaluator& ev, const std::vector<Value>&) {
  const std::optional<DateTime> time = ev.note().modified();
  return time ? Value::time(*time) : Value();
}

Value fnAttachments(Evaluator& ev, const std::vector<Value>&) {
  return Value::number(static_cast<double>(ev.note().attachments().size()));
}

Value fnAttachmentNames(Evaluator& ev, const std::vector<Value>&) {
  QStringList names;
  for (const NoteContext::Attachment& a : ev.note().attachments()) names.append(a.name);
  return textsOrEmpty(std::move(names));
}

Value fnAttachmentLengths(Evaluator& ev, const std::vector<Value>&) {
  QList<double> lengths;
  for (const NoteContext::Attachment& a : ev.note().attachments()) lengths.append(a.length);
  return lengths.isEmpty() ? Value::number(0) : Value::numbers(std::move(lengths));
}

Value fnAttachmentModifiedTimes(Evaluator& ev, const std::vector<Value>&) {
  QList<DateTime> times;
  for (const NoteContext::Attachment& a : ev.note().attachments()) {
    if (a.modified) times.append(*a.modified);
  }
  return times.isEmpty() ? Value() : Value::times(std::move(times));
}

// In a selection, the responses (or all descendants) of the selected documents; on their own, true for
// any response.
Value fnAllDescendants(Evaluator& ev, const std::vector<Value>&) {
  return fnIsResponseDoc(ev, {});
}

Value fnReplicaId(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(ev.note().replicaId());
}

Value fnUserRoles(Evaluator& ev, const std::vector<Value>&) {
  return textsOrEmpty(ev.note().access().roles);
}

// @UserPrivileges: the privileges of old were numbered; roles took their place, so a privilege is the
// position (from 1, as text) of one of the user's roles in the roles the database defines.
Value fnUserPrivileges(Evaluator& ev, const std::vector<Value>&) {
  const QStringList defined = ev.note().databaseRoles();
  const QStringList held = ev.note().access().roles;
  QStringList out;
  for (qsizetype i = 0; i < defined.size(); ++i) {
    if (held.contains(defined.at(i), Qt::CaseInsensitive)) out.append(QString::number(i + 1));
  }
  return textsOrEmpty(std::move(out));
}

Value fnTemplateVersion(Evaluator& ev, const std::vector<Value>&) {
  return ev.note().templateVersion();
}

// @IsAgentEnabled(name): 1 for an agent of the database by that name. No agent is ever switched off
// here (the store keeps no such state), so one that exists is enabled; 0 when there is none.
Value fnIsAgentEnabled(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> name = singleText(args[0]);
  if (!name) return errorValue(errors::kTextExpected);
  if (name->trimmed().isEmpty()) return Value::boolean(false);
  return ev.note().hasAgent(name->trimmed());
}

// @DocLock([Lock] | [Unlock] | [Status] | [LockingEnabled]): documents are locked through a database's
// master lock server, and no database here allows document locking, so the answer to [LockingEnabled]
// is 0 and the other actions fail as on any database that does not allow it.
Value fnDocLock(Evaluator&, const std::vector<Value>& args) {
  if (support::isKeyword(args[0], "LockingEnabled")) return Value::boolean(false);
  if (support::isKeyword(args[0], "Lock") || support::isKeyword(args[0], "Unlock") ||
      support::isKeyword(args[0], "Status"))
    return Value::error(QStringLiteral("Attempted a lock operation on a DB that doesn't support locking"));
  return errorValue(errors::kInvalidArgument);
}

// @UserNamesList: the user's name, the wildcards of its hierarchy ("*/OU=Sales/O=Acme", ..., "*") and
// the user's roles in the database.
Value fnUserNamesList(Evaluator& ev, const std::vector<Value>&) {
  const QString user = ev.note().userName();
  QStringList out;
  if (!user.isEmpty()) out.append(user);
  QStringList parts = user.split(QLatin1Char('/'));
  for (qsizetype i = 1; i < parts.size(); ++i) {
    out.append(QStringLiteral("*/") + QStringList(parts.mid(i)).join(QLatin1Char('/')));
  }
  out.append(QStringLiteral("*"));
  out += ev.note().access().roles;
  return Value::texts(std::move(out));
}

Value fnDbManager(Evaluator& ev, const std::vector<Value>&) {
  return textsOrEmpty(ev.note().managers());
}

// Locally the server is the user's own machine, which the user's name stands for.
Value fnServerName(Evaluator& ev, const std::vector<Value>&) {
  const QString server = ev.note().databaseServer();
  return Value::text(server.isEmpty() ? ev.note().userName() : server);
}

// A "server" : "database" argument; "" alone (or two empty texts) is the note's own database.
std::optional<std::pair<QString, QString>> serverAndDatabase(const Value& value) {
  if (!value.isText() || value.size() > 2) return std::nullopt;
  if (value.size() == 0) return std::pair<QString, QString>();
  if (value.size() == 1) {
    if (!value.textAt(0).isEmpty()) return std::nullopt;
    return std::pair<QString, QString>();
  }
  return std::pair(value.textAt(0), value.textAt(1));
}

bool isCurrentDatabase(Evaluator& ev, const std::pair<QString, QString>& where) {
  return where.second.isEmpty() ||
         (where.first.compare(ev.note().databaseServer(), Qt::CaseInsensitive) == 0 &&
          where.second.compare(ev.note().databaseFilePath(), Qt::CaseInsensitive) == 0);
}

// @UserAccess(server : database [; keyword]): the access level (1 Depositor to 6 Manager) and the
// rights as "1" or "0": create documents, delete documents, create personal folders and views,
// create shared folders and views, create agents, read public documents, write public documents,
// replicate or copy documents. A keyword picks one of them.
Value fnUserAccess(Evaluator& ev, const std::vector<Value>& args) {
  const auto where = serverAndDatabase(args[0]);
  if (!where) return errorValue(errors::kInvalidArgument);
  if (!isCurrentDatabase(ev, *where))
    return Value::error(QStringLiteral("@UserAccess answers for the current database only"));
  const NoteContext::Access access = ev.note().access();
  auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  const bool reader = access.level >= 2, editor = access.level >= 4, designer = access.level >= 5;
  const QStringList all{QString::number(access.level),
                        flag(access.createDocuments),
                        flag(access.deleteDocuments),
                        flag(reader),
                        flag(editor),
                        flag(designer),
                        flag(reader),
                        flag(access.createDocuments),
                        flag(reader)};
  if (args.size() < 2) return Value::texts(all);
  static const char* const kKeywords[] = {
      "AccessLevel",          "CreateDocuments",     "DeleteDocuments",
      "CreatePersonalFolder", "CreateSharedFolder",  "CreateLotusScriptAgent",
      "ReadPublicDocument",   "WritePublicDocument", "ReplicateOrCopyDocuments"};
  QStringList picked;
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (support::isKeyword(args[1], kKeywords[i])) picked.append(all.at(i));
  }
  if (picked.isEmpty()) return errorValue(errors::kInvalidArgument);
  return Value::texts(std::move(picked));
}

// @Environment(names [; value]), @SetEnvironment(name; value): notes.ini's variables, each kept as
// "$" and its name.
Value fnEnvironment(Evaluator& ev, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  if (args.size() == 2) {
    const std::optional<QString> name = singleText(args[0]);
    const QStringList value = args[1].toTexts();
    return ev.note().setEnvironment(QLatin1Char('$') + *name, value.isEmpty() ? QString() : value.front());
  }
  std::vector<Value> values;
  for (const QString& name : args[0].textList()) {
    values.push_back(ev.note().environment(QLatin1Char('$') + name));
    if (values.back().isError()) return values.back();
  }
  return values.empty() ? Value() : joinList(values);
}

Value fnSetEnvironment(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> name = singleText(args[0]);
  if (!name) return errorValue(errors::kTextExpected);
  const QStringList value = args[1].toTexts();
  return ev.note().setEnvironment(QLatin1Char('$') + *name, value.isEmpty() ? QString() : value.front());
}

// @MailDbName: the user's mail server and file, as notes.ini names them.
Value fnMailDbName(Evaluator& ev, const std::vector<Value>&) {
  const Value server = ev.note().environment(QStringLiteral("MailServer"));
  const Value file = ev.note().environment(QStringLiteral("MailFile"));
  if (server.isError()) return server;
  if (file.isError()) return file;
  return Value::texts({server.textAt(0), file.textAt(0)});
}

// The class : cache argument of the lookups: "" or "Notes" for the store's databases.
std::optional<Value> lookupClassFailure(const Value& value) {
  if (!value.isText()) return errorValue(errors::kTextExpected);
  const QString kind = value.textAt(0);
  if (kind.isEmpty() || kind.compare(QLatin1String("Notes"), Qt::CaseInsensitive) == 0) return std::nullopt;
  return Value::error(QStringLiteral("Only Notes databases can be looked up here, not ") + kind);
}

// @DbLookup(class : cache; server : database; view; key; column or field [; keywords]).
Value fnDbLookup(Evaluator& ev, const std::vector<Value>& args) {
  if (auto failure = lookupClassFailure(args[0])) return *failure;
  const auto where = serverAndDatabase(args[1]);
  const std::optional<QString> view = singleText(args[2]);
  if (!where || !view) return errorValue(errors::kInvalidArgument);
  NoteContext::Lookup request;
  request.server = where->first;
  request.database = where->second;
  request.view = *view;
  request.key = args[3];
  if (args[4].isNumber()) {
    request.column = static_cast<int>(std::clamp<qint64>(support::clampedWhole(args[4]), 0, 1000));
    if (request.column < 1) return errorValue(errors::kInvalidArgument);
  } else if (const std::optional<QString> field = singleText(args[4])) {
    request.fieldName = *field;
  } else {
    return errorValue(errors::kInvalidArgument);
  }
  bool failSilent = false;
  if (args.size() > 5) {
    failSilent = support::isKeyword(args[5], "FailSilent");
    request.partialMatch = support::isKeyword(args[5], "PartialMatch");
    request.returnUniversalIds = support::isKeyword(args[5], "ReturnDocumentUniqueID");
  }
  Value result = ev.note().lookup(request);
  if (result.isError() && failSilent && result.errorMessage() == QLatin1String(errors::kEntryNotFound))
    return Value();
  return result;
}

// @DbColumn(class : cache; server : database; view; column).
Value fnDbColumn(Evaluator& ev, const std::vector<Value>& args) {
  if (auto failure = lookupClassFailure(args[0])) return *failure;
  const auto where = serverAndDatabase(args[1]);
  const std::optional<QString> view = singleText(args[2]);
  if (!where || !view || !args[3].isNumber()) return errorValue(errors::kInvalidArgument);
  NoteContext::Lookup request;
  request.server = where->first;
  request.database = where->second;
  request.view = *view;
  request.column = static_cast<int>(std::clamp<qint64>(support::clampedWhole(args[3]), 0, 1000));
  if (request.column < 1) return errorValue(errors::kInvalidArgument);
  return ev.note().lookup(request);
}

Value fnDbExists(Evaluator& ev, const std::vector<Value>& args) {
  const auto where = serverAndDatabase(args[0]);
  if (!where) return errorValue(errors::kInvalidArgument);
  if (where->second.isEmpty()) return Value::boolean(!ev.note().databaseFilePath().isEmpty());
  return ev.note().databaseExists(where->first, where->second);
}

// @GetProfileField(profile; field [; user]) and @SetProfileField(profile; field; value [; user]).
Value fnGetProfileField(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> profile = singleText(args[0]);
  const std::optional<QString> field = singleText(args[1]);
  const std::optional<QString> user = args.size() > 2 ? singleText(args[2]) : QString();
  if (!profile || !field || !user || profile->isEmpty()) return errorValue(errors::kTextExpected);
  return ev.note().profileField(*profile, *field, *user);
}

Value fnSetProfileField(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> profile = singleText(args[0]);
  const std::optional<QString> field = singleText(args[1]);
  const std::optional<QString> user = args.size() > 3 ? singleText(args[3]) : QString();
  if (!profile || !field || !user || profile->isEmpty() || field->isEmpty())
    return errorValue(errors::kTextExpected);
  return ev.note().setProfileField(*profile, *field, args[2], *user);
}

Value fnGetDocField(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> unid = singleText(args[0]);
  const std::optional<QString> field = singleText(args[1]);
  if (!unid || !field) return errorValue(errors::kTextExpected);
  return ev.note().documentField(*unid, *field);
}

Value fnSetDocField(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> unid = singleText(args[0]);
  const std::optional<QString> field = singleText(args[1]);
  if (!unid || !field) return errorValue(errors::kTextExpected);
  return ev.note().setDocumentField(*unid, *field, args[2]);
}

const FunctionInfo kStoreFunctions[] = {
    {"@IsResponseDoc", 0, 0, fnIsResponseDoc},
    {"@InheritedDocumentUniqueID", 0, 0, fnInheritedDocumentUniqueId},
    {"@IsNewDoc", 0, 0, fnIsNewDoc},
    {"@Author", 0, 0, fnAuthor},
    {"@DocFields", 0, 0, fnDocFields},
    {"@DocLength", 0, 0, fnDocLength},
    {"@Accessed", 0, 0, fnAccessed},
    {"@Attachments", 0, 0, fnAttachments},
    {"@AttachmentNames", 0, 0, fnAttachmentNames},
    {"@AttachmentLengths", 0, 0, fnAttachmentLengths},
    {"@AttachmentModifiedTimes", 0, 0, fnAttachmentModifiedTimes},
    {"@AllChildren", 0, 0, fnAllDescendants},
    {"@AllDescendants", 0, 0, fnAllDescendants},
    {"@ReplicaID", 0, 0, fnReplicaId},
    {"@UserRoles", 0, 0, fnUserRoles},
    {"@UserPrivileges", 0, 0, fnUserPrivileges},
    {"@TemplateVersion", 0, 0, fnTemplateVersion},
    {"@IsAgentEnabled", 1, 1, fnIsAgentEnabled},
    {"@DocLock", 1, 1, fnDocLock},
    {"@UserNamesList", 0, 0, fnUserNamesList},
    {"@UserAccess", 1, 2, fnUserAccess},
    {"@V4UserAccess", 1, 2, fnUserAccess},
    {"@DbManager", 0, 0, fnDbManager},
    {"@ServerName", 0, 0, fnServerName},
    {"@Environment", 1, 2, fnEnvironment},
    {"@SetEnvironment", 2, 2, fnSetEnvironment},
    {"@MailDbName", 0, 0, fnMailDbName},
    {"@DbLookup", 5, 6, fnDbLookup},
    {"@DbColumn", 4, 4, fnDbColumn},
    {"@DbExists", 1, 1, fnDbExists},
    {"@GetProfileField", 2, 3, fnGetProfileField},
    {"@SetProfileField", 3, 4, fnSetProfileField},
    {"@GetDocField", 2, 2, fnGetDocField},
    {"@SetDocField", 3, 3, fnSetDocField},
};

}  // namespace

std::span<const FunctionInfo> storeFunctions() {
  return kStoreFunctions;
}

}  // namespace formula
