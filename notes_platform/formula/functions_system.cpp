// The installation and the machine: names and paths of the user, the domain and the web, notes.ini and
// its ports, the machine's names and addresses, and the questions about installed parts that have a fixed
// answer here.
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QUrl>

#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"

namespace formula {
namespace {

Value fnV3UserName(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(ev.note().userName());
}

// The user's name in another language: none is kept here.
Value fnUserNameLanguage(Evaluator&, const std::vector<Value>&) {
  return Value();
}

Value fnDomain(Evaluator& ev, const std::vector<Value>&) {
  return ev.note().environment(QStringLiteral("Domain"));
}

// @FileDir(path): the folder part of a path, with its separator.
Value fnFileDir(Evaluator&, const std::vector<Value>& args) {
  return support::mapTexts(args[0], [](const QString& path) {
    const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return at < 0 ? QString() : path.left(at + 1);
  });
}

// @WebDbName: the database's path as a web address names it ("/" separators, blanks as "+").
Value fnWebDbName(Evaluator& ev, const std::vector<Value>&) {
  QString path = ev.note().databaseFilePath();
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return Value::text(
      QString::fromLatin1(QUrl::toPercentEncoding(path, "/ ")).replace(QLatin1Char(' '), QLatin1Char('+')));
}

// @Locale([GET]): the user's language tag.
Value fnLocale(Evaluator&, const std::vector<Value>& args) {
  if (!support::isKeyword(args[0], "Get")) return errorValue(errors::kInvalidArgument);
  return Value::text(QLocale().bcp47Name());
}

// @LanguagePreference([Content] or [Collation]): the languages the user prefers, from notes.ini.
Value fnLanguagePreference(Evaluator& ev, const std::vector<Value>& args) {
  if (support::isKeyword(args[0], "Content"))
    return ev.note().environment(QStringLiteral("$PreferredLanguages"));
  if (support::isKeyword(args[0], "Collation"))
    return ev.note().environment(QStringLiteral("$PreferredCollation"));
  return errorValue(errors::kInvalidArgument);
}


// No policy or administration ECL locks anything here, and no form is in another language.
Value fnEmpty(Evaluator&, const std::vector<Value>&) {
  return Value();
}

// @ValidateInternetAddress([Address821 or Address822]; address): "" for a usable address, else the
// reason.
Value fnValidateInternetAddress(Evaluator&, const std::vector<Value>& args) {
  const bool rfc821 = support::isKeyword(args[0], "Address821");
  if (!rfc821 && !support::isKeyword(args[0], "Address822")) return errorValue(errors::kInvalidArgument);
  const std::optional<QString> text = support::singleText(args[1]);
  if (!text) return errorValue(errors::kTextExpected);
  QString address = text->trimmed();
  if (!rfc821) {
    // A phrase may stand before the address in angle brackets.
    const qsizetype open = address.lastIndexOf(QLatin1Char('<'));
    if (open >= 0) {
      if (!address.endsWith(QLatin1Char('>'))) return Value::text(QStringLiteral("Missing >"));
      address = address.mid(open + 1, address.size() - open - 2);
    }
  }
  const qsizetype at = address.indexOf(QLatin1Char('@'));
  if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')))
    return Value::text(QStringLiteral("Missing or extra @"));
  const QString domain = address.mid(at + 1);
  if (domain.isEmpty() || domain.startsWith(QLatin1Char('.')) || domain.endsWith(QLatin1Char('.')) ||
      domain.contains(QLatin1String("..")))
    return Value::text(QStringLiteral("Invalid domain"));
  for (QChar c : address) {
    if (c.isSpace() || c.unicode() < 32 || c.unicode() > 126 || QStringLiteral("<>()[],;:\\\"").contains(c))
      return Value::text(QStringLiteral("Invalid character"));
  }
  return Value();
}

// The Windows registry does not exist here.
Value fnRegQueryValue(Evaluator&, const std::vector<Value>&) {
  return Value::error(QStringLiteral("@RegQueryValue needs the Windows registry"));
}

Value fnConfigFile(Evaluator& ev, const std::vector<Value>&) {
  return Value::text(ev.note().notesIniPath());
}

// @GetPortsList([Enabled] | [Disabled]): the ports notes.ini lists as "Ports" or "DisabledPorts",
// separated by commas.
Value fnGetPortsList(Evaluator& ev, const std::vector<Value>& args) {
  const bool enabled = support::isKeyword(args[0], "Enabled");
  if (!enabled && !support::isKeyword(args[0], "Disabled")) return errorValue(errors::kInvalidArgument);
  const Value listed =
      ev.note().environment(enabled ? QStringLiteral("Ports") : QStringLiteral("DisabledPorts"));
  if (listed.isError()) return listed;
  QStringList ports;
  for (const QString& port : listed.textAt(0).split(QLatin1Char(','))) {
    if (!port.trimmed().isEmpty()) ports.append(port.trimmed());
  }
  return ports.isEmpty() ? Value() : Value::texts(std::move(ports));
}

// The machine's IPv4 addresses and then its IPv6 ones, loopback left out.
QStringList ipAddresses() {
  QStringList v4, v6;
  ifaddrs* all = nullptr;
  if (getifaddrs(&all) != 0) return {};
  for (const ifaddrs* a = all; a; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    char host[NI_MAXHOST] = {};
    const socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    if (getnameinfo(a->ifa_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) continue;
    (family == AF_INET ? v4 : v6).append(QString::fromLatin1(host));
  }
  freeifaddrs(all);
  v4.removeDuplicates();
  v6.removeDuplicates();
  return v4 + v6;
}

// The hardware addresses of the machine's network interfaces, loopback and empty ones left out.
QStringList macAddresses() {
  QStringList out;
  const QDir interfaces(QStringLiteral("/sys/class/net"));
  for (const QString& name : interfaces.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (name == QLatin1String("lo")) continue;
    QFile file(interfaces.filePath(name) + QStringLiteral("/address"));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString address = QString::fromLatin1(file.readAll()).trimmed().toUpper();
    if (!address.isEmpty() && address != QLatin1String("00:00:00:00:00:00") && !out.contains(address))
      out.append(address);
  }
  return out;
}

// @GetMachineInfo(keyword [; name]): [MachineName] or [HostName] the machine's name, [IPAddress] and
// [MACAddress] its network addresses, [EnvVariable] a notes.ini variable and [SysEnvVariable] a variable
// of the process's environment, each by the name the second argument gives.
Value fnGetMachineInfo(Evaluator& ev, const std::vector<Value>& args) {
  auto textsOrEmpty = [](QStringList texts) {
    return texts.isEmpty() ? Value() : Value::texts(std::move(texts));
  };
  if (support::isKeyword(args[0], "MachineName") || support::isKeyword(args[0], "HostName"))
    return Value::text(QSysInfo::machineHostName());
  if (support::isKeyword(args[0], "IPAddress")) return textsOrEmpty(ipAddresses());
  if (support::isKeyword(args[0], "MACAddress")) return textsOrEmpty(macAddresses());
  const bool notesIni = support::isKeyword(args[0], "EnvVariable");
  if (!notesIni && !support::isKeyword(args[0], "SysEnvVariable"))
    return errorValue(errors::kInvalidArgument);
  if (args.size() < 2) return errorValue(errors::kInvalidArgument);
  const std::optional<QString> name = support::singleText(args[1]);
  if (!name) return errorValue(errors::kTextExpected);
  if (name->trimmed().isEmpty()) return errorValue(errors::kInvalidArgument);
  if (notesIni) return ev.note().environment(name->trimmed());
  return Value::text(qEnvironmentVariable(name->trimmed().toLocal8Bit().constData()));
}

// @IsAppInstalled(name): the designer ("Designer") and the administration client ("Admin") are no parts
// of this installation, nor is anything else the name could mean.
Value fnIsAppInstalled(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  return Value::boolean(false);
}

const FunctionInfo kSystemFunctions[] = {
    {"@V3UserName", 0, 0, fnV3UserName},
    {"@UserNameLanguage", 1, 1, fnUserNameLanguage},
    {"@Domain", 0, 0, fnDomain},
    {"@FileDir", 1, 1, fnFileDir},
    {"@WebDbName", 0, 1, fnWebDbName},
    {"@Locale", 1, 2, fnLocale},
    {"@LanguagePreference", 1, 1, fnLanguagePreference},
    {"@IsDB2", 0, 1, support::alwaysFalse},
    {"@AdminECLIsLocked", 0, 0, support::alwaysFalse},
    {"@PolicyIsFieldLocked", 1, 1, support::alwaysFalse},
    {"@DB2Schema", 0, 1, fnEmpty},
    {"@FormLanguage", 0, 0, fnEmpty},
    {"@ValidateInternetAddress", 2, 2, fnValidateInternetAddress},
    {"@IsVirtualizedDirectory", 0, 0, support::alwaysFalse},
    {"@RegQueryValue", 3, 3, fnRegQueryValue},
    {"@ConfigFile", 0, 0, fnConfigFile},
    {"@GetPortsList", 1, 1, fnGetPortsList},
    {"@GetMachineInfo", 1, 2, fnGetMachineInfo},
    {"@IsAppInstalled", 1, 1, fnIsAppInstalled},
};

}  // namespace

std::span<const FunctionInfo> systemFunctions() {
  return kSystemFunctions;
}

}  // namespace formula
