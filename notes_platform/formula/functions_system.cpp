// The installation and the machine: names and paths of the user, the domain and the web, and the
// questions about installed parts that have a fixed answer here.
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include "evaluator.h"
#include "function_support.h"
#include "function_table.h"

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

Value fnFalse(Evaluator&, const std::vector<Value>&) {
  return Value::boolean(false);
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

const FunctionInfo kFunctions[] = {
    {"@V3UserName", 0, 0, fnV3UserName},
    {"@UserNameLanguage", 1, 1, fnUserNameLanguage},
    {"@Domain", 0, 0, fnDomain},
    {"@FileDir", 1, 1, fnFileDir},
    {"@WebDbName", 0, 1, fnWebDbName},
    {"@Locale", 1, 2, fnLocale},
    {"@LanguagePreference", 1, 1, fnLanguagePreference},
    {"@IsDB2", 0, 1, fnFalse},
    {"@AdminECLIsLocked", 0, 0, fnFalse},
    {"@PolicyIsFieldLocked", 1, 1, fnFalse},
    {"@DB2Schema", 0, 1, fnEmpty},
    {"@FormLanguage", 0, 0, fnEmpty},
    {"@ValidateInternetAddress", 2, 2, fnValidateInternetAddress},
    {"@IsVirtualizedDirectory", 0, 0, fnFalse},
    {"@RegQueryValue", 3, 3, fnRegQueryValue},
};

}  // namespace

std::span<const FunctionInfo> systemFunctions() {
  return kFunctions;
}

}  // namespace formula
