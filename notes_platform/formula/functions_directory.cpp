// The directory: the installation's address books (@GetAddressBooks), the values their documents keep
// for a name (@NameLookup), the administrators a server document lists (@ServerAccess), certified
// public keys (@Certificate), the LDAP listener (@LDAPServer) and a hosted organisation's folder
// (@OrgDir).
#include <algorithm>

#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/names.h"

namespace formula {
namespace {

using support::isKeyword;
using support::singleText;

// @GetAddressBooks([Titles] | [FirstOnly]): the address books' file names ("server!!path" for one on a
// server), or only the first.
Value fnGetAddressBooks(Evaluator& ev, const std::vector<Value>& args) {
  const bool firstOnly = isKeyword(args[0], "FirstOnly");
  if (!firstOnly && !isKeyword(args[0], "Titles")) return errorValue(errors::kInvalidArgument);
  Value books = ev.note().addressBooks();
  if (books.isError() || !firstOnly || books.size() < 2) return books;
  return Value::text(books.textAt(0));
}

// The keywords of @NameLookup's first argument; none but these may stand there.
bool knownLookupKeywords(const Value& value) {
  static const char* const kKeywords[] = {"NoUpdate",   "ForceUpdate", "NoSearching",
                                          "Exhaustive", "TrustedOnly", "NoCache"};
  if (!value.isText() || value.size() == 0) return false;
  for (const QString& text : value.textList()) {
    const bool known = std::any_of(std::begin(kKeywords), std::end(kKeywords), [&](const char* keyword) {
      return text.compare(QLatin1Char('[') + QLatin1String(keyword) + QLatin1Char(']'),
                          Qt::CaseInsensitive) == 0;
    });
    if (!known) return false;
  }
  return !(isKeyword(value, "NoUpdate") && isKeyword(value, "ForceUpdate"));
}

// @NameLookup([keywords]; names; item): per name the item's values in the first address book whose
// documents name it ("" when none does); [Exhaustive] takes them from every book and leaves out the names
// no book knows, [NoSearching] looks in the public address book only. The books here are read as they
// are stored, so [NoUpdate], [ForceUpdate] and [NoCache] change nothing, and none of them is told apart
// for trust ([TrustedOnly]).
Value fnNameLookup(Evaluator& ev, const std::vector<Value>& args) {
  if (!knownLookupKeywords(args[0])) return errorValue(errors::kInvalidArgument);
  if (!args[1].isText() || !args[2].isText()) return errorValue(errors::kTextExpected);
  const QString item = args[2].textAt(0).trimmed();
  if (item.isEmpty()) return errorValue(errors::kInvalidArgument);
  NoteContext::DirectoryLookup request;
  request.names = args[1].textList();
  request.item = item;
  request.allBooks = isKeyword(args[0], "Exhaustive");
  request.firstBookOnly = isKeyword(args[0], "NoSearching");
  return ev.note().directoryLookup(request);
}

// What @ServerAccess's keywords ask of the server's document: the item that lists who has the right, and
// whether an empty list grants it to everyone (as for creating databases and templates) or to no one.
struct ServerRight {
  const char* keyword;
  const char* item;
  bool emptyMeansEveryone;
};
constexpr ServerRight kServerRights[] = {
    {"Access", "Administrator", false},         {"FullAccess", "FullAdmin", false},
    {"DatabaseAccess", "DBAdmin", false},       {"RemoteAccess", "RemoteAdmin", false},
    {"SystemAccess", "SysAdmin", false},        {"RestrictedSystemAccess", "RestrictedSysAdmin", false},
    {"ViewOnlyAccess", "ViewAdmin", false},     {"CreateDatabase", "CreateAccess", true},
    {"CreateReplica", "ReplicaAccess", false},  {"CreateTemplate", "TemplateAccess", true},
    {"TrackMessage", "MessageTrackers", false}, {"TrackMessageSubject", "MessageSubjectTrackers", false},
};

QString canonical(const QString& name) {
  return nameAction(u"[Canonicalize]", name.trimmed()).value_or(name.trimmed());
}

QString abbreviated(const QString& name) {
  return nameAction(u"[Abbreviate]", name.trimmed()).value_or(name.trimmed());
}

// Whether an entry of a server document's list (a name, "*/O=Org" or "*") stands for the user, given
// canonical.
bool listsUser(const QString& entry, const QString& user) {
  const QString e = entry.trimmed();
  if (e == QLatin1String("*")) return true;
  if (e.startsWith(QLatin1String("*/")))
    return abbreviated(user).endsWith(QLatin1Char('/') + abbreviated(e.mid(2)), Qt::CaseInsensitive);
  return !e.isEmpty() && canonical(e).compare(user, Qt::CaseInsensitive) == 0;
}

// @ServerAccess([right]; user; server): 1 when the server's document in the directory gives the user the
// right, either by name, by a wildcard of the user's hierarchy or as a full administrator; 0 when it does
// not, or when the directory has no document of the server.
Value fnServerAccess(Evaluator& ev, const std::vector<Value>& args) {
  const ServerRight* right = nullptr;
  for (const ServerRight& r : kServerRights) {
    if (isKeyword(args[0], r.keyword)) right = &r;
  }
  if (!right || args[0].size() != 1) return errorValue(errors::kInvalidArgument);
  const std::optional<QString> user = singleText(args[1]);
  const std::optional<QString> server = singleText(args[2]);
  if (!user || !server) return errorValue(errors::kTextExpected);
  if (user->trimmed().isEmpty() || server->trimmed().isEmpty()) return errorValue(errors::kInvalidArgument);

  auto listed = [&](const char* item) {
    NoteContext::DirectoryLookup request;
    request.names = {*server};
    request.item = QString::fromLatin1(item);
    return ev.note().directoryLookup(request);
  };
  const Value known = listed("ServerName");
  if (known.isError()) return known;
  if (known.isEmptyText()) return Value::boolean(false);
  const QString who = canonical(*user);
  auto anyListed = [&](const Value& entries) {
    return std::any_of(entries.textList().begin(), entries.textList().end(),
                       [&](const QString& entry) { return listsUser(entry, who); });
  };
  const Value entries = listed(right->item);
  if (entries.isError()) return entries;
  if ((entries.isEmptyText() && right->emptyMeansEveryone) || anyListed(entries)) return Value::boolean(true);
  const Value fullAdministrators = listed("FullAdmin");
  if (fullAdministrators.isError()) return fullAdministrators;
  return Value::boolean(anyListed(fullAdministrators));
}

// @Certificate([Subject] | [Issuer] | [Expiration] | [IntlExpiration]; certificate): what a certified
// public key holds. The address books here keep no certified public keys, and the store reads an item it
// cannot decode as "", so there is never one to read: the answer is "", as for a name without one.
Value fnCertificate(Evaluator&, const std::vector<Value>&) {
  return Value();
}

// @LDAPServer: the LDAP listener of the domain as notes.ini's LDAPServer names it, as an "LDAP://" address;
// "" when it names none.
Value fnLdapServer(Evaluator& ev, const std::vector<Value>&) {
  const Value named = ev.note().environment(QStringLiteral("LDAPServer"));
  if (named.isError()) return named;
  const QString server = named.textAt(0).trimmed();
  if (server.isEmpty() || server.contains(QLatin1String("://"))) return Value::text(server);
  return Value::text(QStringLiteral("LDAP://") + server);
}

// @OrgDir: the folder of the hosted organisation the user belongs to; no organisation is hosted here.
Value fnOrgDir(Evaluator&, const std::vector<Value>&) {
  return Value();
}

const FunctionInfo kDirectoryFunctions[] = {
    {"@GetAddressBooks", 1, 1, fnGetAddressBooks}, {"@NameLookup", 3, 3, fnNameLookup},
    {"@ServerAccess", 3, 3, fnServerAccess},       {"@Certificate", 2, 2, fnCertificate},
    {"@LDAPServer", 0, 0, fnLdapServer},           {"@OrgDir", 0, 0, fnOrgDir},
};

}  // namespace

std::span<const FunctionInfo> directoryFunctions() {
  return kDirectoryFunctions;
}

}  // namespace formula
