/*
 * Answers the commands typed at a server's console with text built from the "Server" section of
 * the server's notes.ini and from the installation's list of database files. consoleReply
 * normalises and expands the typed words. It reads the profile file anew for every command and
 * hands it to the one show function that the command names. Each reply is a set of lines whose
 * first column is padded with spaces, to 26 characters or to 40 for the directory listing.
 */
#include "notes_platform/store/server_console.h"

#include <QFileInfo>
#include <QStringList>

#include "notes_platform/store/installation.h"
#include "notes_platform/store/names.h"
#include "notes_platform/store/profile_file.h"

namespace notes::store {
namespace {

const QString kSection = QStringLiteral("Server");

// Splits a ";" list and drops empty and blank entries, trimming the rest. For example, "a; ;b;"
// gives "a" and "b".
QStringList listOf(const ProfileFile& ini, const QString& key) {
  QStringList entries;
  for (const QString& entry : ini.value(kSection, key).split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!entry.trimmed().isEmpty()) entries << entry.trimmed();
  return entries;
}

QString line(const QString& label, const QString& value) {
  // leftJustified pads only. A label longer than 26 characters is kept whole, so its value then
  // follows it directly.
  return label.leftJustified(26) + value + QLatin1Char('\n');
}

QString showServer(const Installation& installation, const ServerInfo& server, const ProfileFile& ini) {
  QString title = ini.value(kSection, QStringLiteral("Title")).trimmed();
  QString name = abbreviatedName(server.name);
  // The title is joined with " - " only when the profile gives a non-empty one. Otherwise the line
  // shows the abbreviated name alone.
  QString reply =
      line(QStringLiteral("Server name:"), title.isEmpty() ? name : name + QStringLiteral(" - ") + title);
  reply += line(QStringLiteral("Server directory:"), server.dataDirectory);
  reply += line(QStringLiteral("Release:"), ini.value(kSection, QStringLiteral("Release")).trimmed());
  reply +=
      line(QStringLiteral("Databases:"), QString::number(installation.databaseFiles(server.name).size()));
  // The counts are the number of entries in the Users and Tasks lists, as listOf reads them.
  reply += line(QStringLiteral("Users:"), QString::number(listOf(ini, QStringLiteral("Users")).size()));
  reply += line(QStringLiteral("Tasks:"), QString::number(listOf(ini, QStringLiteral("Tasks")).size()));
  return reply;
}

QString showUsers(const ProfileFile& ini) {
  const QStringList users = listOf(ini, QStringLiteral("Users"));
  if (users.isEmpty()) return QStringLiteral("No users are connected to this server\n");
  QString reply = QStringLiteral("User name\n");
  for (const QString& user : users) reply += abbreviatedName(user) + QLatin1Char('\n');
  return reply;
}

QString showTasks(const ProfileFile& ini) {
  QString reply = QStringLiteral("Task").leftJustified(26) + QStringLiteral("Status\n");
  for (const QString& task : listOf(ini, QStringLiteral("Tasks"))) {
    // An entry is split at its first "|": "Router | Idle" gives the name "Router" and the status
    // "Idle". An entry without a bar is all name and has an empty status.
    qsizetype bar = task.indexOf(QLatin1Char('|'));
    QString name = bar < 0 ? task : task.left(bar).trimmed();
    QString status = bar < 0 ? QString() : task.mid(bar + 1).trimmed();
    reply += name.leftJustified(26) + status + QLatin1Char('\n');
  }
  return reply;
}

QString showDirectory(const Installation& installation, const ServerInfo& server) {
  QString reply = QStringLiteral("Database file").leftJustified(40) + QStringLiteral("Type\n");
  for (const QString& file : installation.databaseFiles(server.name)) {
    // The type depends on the suffix only, compared without regard to case, so "mail.NTF" is
    // listed as a Template.
    bool isTemplate = QFileInfo(file).suffix().compare(QLatin1String("ntf"), Qt::CaseInsensitive) == 0;
    reply += file.leftJustified(40) + (isTemplate ? QStringLiteral("Template") : QStringLiteral("Database")) +
             QLatin1Char('\n');
  }
  return reply;
}

QString help() {
  return QStringLiteral(
      "help              this list\n"
      "show directory    the database files of the server\n"
      "show server       the server's name, directory, release and counts\n"
      "show tasks        the server tasks and their status\n"
      "show users        the users connected to the server\n");
}

// The words the console knows, in the order in which an abbreviation that fits several is resolved:
// as on a server's console, "sh s" is "show server" and "sh us" "show users".
const QStringList kVerbs = {QStringLiteral("show"), QStringLiteral("help")};
// The order decides which word an abbreviation gets when it fits several. For example, "s" gives
// "server" before "users" is tried, and "d" gives "directory".
const QStringList kShowWhat = {QStringLiteral("server"), QStringLiteral("users"), QStringLiteral("tasks"),
                               QStringLiteral("directory")};

// The first known word that word abbreviates (any leading part of it, in any case); "" for none.
QString expand(const QString& word, const QStringList& known) {
  // The first word in list order wins, so the order of the known list is what resolves an
  // abbreviation that fits more than one word.
  for (const QString& candidate : known)
    if (candidate.startsWith(word, Qt::CaseInsensitive)) return candidate;
  return {};
}

}  // namespace

QString consoleReply(const Installation& installation, const ServerInfo& server, QStringView command) {
  // simplified() turns runs of white space into single spaces, so "  sh   us " reads as the two
  // words "sh" and "us".
  const QStringList words = command.toString().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QString verb = words.isEmpty() ? QString() : expand(words[0], kVerbs);
  // A subject is looked for only when there are exactly two words and the first expands to "show".
  // "show server now" therefore falls through to the unknown reply.
  const QString what =
      words.size() == 2 && verb == QLatin1String("show") ? expand(words[1], kShowWhat) : QString();
  // The file is read even for help and for unknown commands. A file that does not exist reads as
  // empty, so every list then counts 0.
  ProfileFile ini(server.iniPath);
  if (what == QLatin1String("server")) return showServer(installation, server, ini);
  if (what == QLatin1String("users")) return showUsers(ini);
  if (what == QLatin1String("tasks")) return showTasks(ini);
  if (what == QLatin1String("directory")) return showDirectory(installation, server);
  // Only a lone "help" (or an abbreviation of it) gets the list, so "help show" is unknown.
  if (verb == QLatin1String("help") && words.size() == 1) return help();
  // The command is echoed in its simplified form, with its white space collapsed.
  return QStringLiteral("Unknown command: %1\nType help for the commands this server answers.\n")
      .arg(command.toString().simplified());
}

}  // namespace notes::store
