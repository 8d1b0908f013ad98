// Texts made, compared and encoded: new lines, repetition, comparison, plain ASCII, URLs, sound
// codes, password hashes and quality, and abstracts of fields.
#include <QCollator>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>
#include <cmath>

#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"

namespace formula {
namespace {

using support::mapTexts;
using support::singleText;

Value fnNewLine(Evaluator&, const std::vector<Value>&) {
  return Value::text(QStringLiteral("\n"));
}

// @IsNull: the empty text, a list of empty texts or a list without entries.
Value fnIsNull(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return Value::boolean(false);
  for (const QString& t : args[0].textList()) {
    if (!t.isEmpty()) return Value::boolean(false);
  }
  return Value::boolean(true);
}

// @Repeat(text; times [; maxChars]): each entry repeated, cut to maxChars characters when given.
Value fnRepeat(Evaluator& ev, const std::vector<Value>& args) {
  if (!args[1].isNumber()) return errorValue(errors::kNumberExpected);
  const qint64 times = support::clampedWhole(args[1]);
  std::optional<qint64> most;
  if (args.size() > 2) {
    if (!args[2].isNumber()) return errorValue(errors::kNumberExpected);
    most = std::max<qint64>(0, support::clampedWhole(args[2]));
  }
  if (times < 0) return errorValue(errors::kInvalidArgument);
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  qint64 total = 0;
  for (const QString& t : args[0].textList()) {
    qint64 length = t.size() * times;
    if (t.size() > 0 && length / t.size() != times) length = limits::kMaxValueChars + 1;
    total += most ? std::min(length, *most) : length;
    if (total > limits::kMaxValueChars) return errorValue(errors::kValueTooLarge);
  }
  if (!ev.charge(total / 64)) return Value();
  return mapTexts(args[0], [&](const QString& t) {
    QString out = t.repeated(static_cast<qsizetype>(times));
    if (most) out.truncate(static_cast<qsizetype>(*most));
    return out;
  });
}

// Strips accents (the marks a canonical decomposition separates).
QString withoutAccents(const QString& text) {
  QString out;
  for (QChar c : text.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  }
  return out;
}

// @Compare(list; list [; options]): -1, 0 or 1 per pair, in the collating order, case, accents and
// pitch (wide or narrow forms) counting unless the options say otherwise.
Value fnCompare(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText() || !args[1].isText()) return errorValue(errors::kTextExpected);
  bool caseSensitive = true, accentSensitive = true, pitchSensitive = true;
  if (args.size() > 2) {
    if (!args[2].isText()) return errorValue(errors::kTextExpected);
    for (const QString& option : args[2].textList()) {
      const QString o = option.toUpper();
      if (o == QLatin1String("[CASESENSITIVE]")) caseSensitive = true;
      if (o == QLatin1String("[CASEINSENSITIVE]")) caseSensitive = false;
      if (o == QLatin1String("[ACCENTSENSITIVE]")) accentSensitive = true;
      if (o == QLatin1String("[ACCENTINSENSITIVE]")) accentSensitive = false;
      if (o == QLatin1String("[PITCHSENSITIVE]")) pitchSensitive = true;
      if (o == QLatin1String("[PITCHINSENSITIVE]")) pitchSensitive = false;
    }
  }
  QCollator collator{QLocale(QLocale::English)};
  collator.setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
  auto prepared = [&](QString t) {
    if (!accentSensitive) t = withoutAccents(t);
    if (!pitchSensitive) t = t.normalized(QString::NormalizationForm_KC);
    return t;
  };
  QList<double> out;
  const qsizetype n = std::max(args[0].size(), args[1].size());
  for (qsizetype i = 0; i < n; ++i) {
    const int c = collator.compare(prepared(args[0].textAt(i)), prepared(args[1].textAt(i)));
    out.append(c < 0 ? -1.0 : (c > 0 ? 1.0 : 0.0));
  }
  return Value::numbers(std::move(out));
}

// @Ascii(text [; [AllInRange]]): accents dropped, other characters outside ASCII "?"; with
// [AllInRange] an entry that has such a character gives "".
Value fnAscii(Evaluator&, const std::vector<Value>& args) {
  const bool allInRange = args.size() > 1 && support::isKeyword(args[1], "AllInRange");
  return mapTexts(args[0], [&](const QString& text) {
    QString out;
    for (QChar c : withoutAccents(text)) {
      if (c.unicode() < 128) {
        out += c;
      } else if (c.isLowSurrogate()) {
        continue;  // the high half already stood in for the pair
      } else {
        if (allInRange) return QString();
        out += QLatin1Char('?');
      }
    }
    return out;
  });
}

// @URLEncode(encoding; text) and @URLDecode: every character but letters, digits and "-._~" as
// percent-encoded UTF-8.
bool knownEncoding(const Value& value) {
  const std::optional<QString> e = singleText(value);
  if (!e) return false;
  for (const char* name : {"Domino", "UTF-8", "Platform", ""}) {
    if (e->compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

Value fnUrlEncode(Evaluator&, const std::vector<Value>& args) {
  if (!knownEncoding(args[0])) return errorValue(errors::kInvalidArgument);
  return mapTexts(args[1], [](const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); });
}

Value fnUrlDecode(Evaluator&, const std::vector<Value>& args) {
  if (!knownEncoding(args[0])) return errorValue(errors::kInvalidArgument);
  return mapTexts(args[1], [](const QString& t) { return QUrl::fromPercentEncoding(t.toUtf8()); });
}

// @Soundex: the letter and three digits of the sound code; "" for a text without letters.
QString soundex(const QString& text) {
  static const char kCodes[] = "01230120022455012623010202";  // A..Z
  QString out;
  char last = 0;
  for (QChar c : withoutAccents(text).toUpper()) {
    const char16_t u = c.unicode();
    if (u < u'A' || u > u'Z') continue;
    const char code = kCodes[u - u'A'];
    if (out.isEmpty()) {
      out += c;
    } else if (code != '0' && code != last) {
      out += QLatin1Char(code);
      if (out.size() == 4) break;
    }
    // H and W do not separate letters of one code; vowels do.
    if (u != u'H' && u != u'W') last = code;
  }
  if (out.isEmpty()) return out;
  while (out.size() < 4) out += QLatin1Char('0');
  return out;
}

Value fnSoundex(Evaluator&, const std::vector<Value>& args) {
  return mapTexts(args[0], soundex);
}

// Passwords: @Password gives an unsalted hash in parentheses; @HashPassword a salted one ("(G" and
// base64 of salt and hash); @VerifyPassword checks a text against either.
QString unsaltedHash(const QString& text) {
  return QLatin1Char('(') +
         QString::fromLatin1(
             QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper()) +
         QLatin1Char(')');
}

QString saltedHash(const QString& text, const QByteArray& salt) {
  const QByteArray hash = QCryptographicHash::hash(salt + text.toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("(G") + QString::fromLatin1((salt + hash).toBase64()) + QLatin1Char(')');
}

Value fnPassword(Evaluator&, const std::vector<Value>& args) {
  return mapTexts(args[0], unsaltedHash);
}

Value fnHashPassword(Evaluator&, const std::vector<Value>& args) {
  return mapTexts(args[0], [](const QString& t) {
    QByteArray salt(8, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 2);
    return saltedHash(t, salt);
  });
}

Value fnVerifyPassword(Evaluator&, const std::vector<Value>& args) {
  const std::optional<QString> plain = singleText(args[0]);
  const std::optional<QString> hashed = singleText(args[1]);
  if (!plain || !hashed) return errorValue(errors::kTextExpected);
  if (hashed->startsWith(QLatin1String("(G")) && hashed->endsWith(QLatin1Char(')'))) {
    const QByteArray bytes = QByteArray::fromBase64(hashed->mid(2, hashed->size() - 3).toLatin1());
    if (bytes.size() <= 8) return Value::boolean(false);
    return Value::boolean(saltedHash(*plain, bytes.left(8)) == *hashed);
  }
  return Value::boolean(unsaltedHash(*plain) == *hashed);
}

// @Abstract([keywords]; size; beginText; fieldNames): beginText and the named fields' texts, blanks
// and line ends thinned as the keywords ask, cut to size characters.
Value fnAbstract(Evaluator& ev, const std::vector<Value>& args) {
  if (!args[0].isText() || !args[2].isText() || !args[3].isText()) return errorValue(errors::kTextExpected);
  if (!args[1].isNumber()) return errorValue(errors::kNumberExpected);
  const qint64 size = std::max<qint64>(0, support::clampedWhole(args[1]));
  const bool trimWhite = support::isKeyword(args[0], "TrimWhite");
  const bool trimParagraphs = support::isKeyword(args[0], "TrimPara");
  QStringList parts{args[2].textAt(0)};
  for (const QString& name : args[3].textList()) {
    const Value field = ev.readField(name);
    if (field.isText()) parts += field.textList();
  }
  QString text = parts.join(QLatin1Char(' ')).trimmed();
  if (trimParagraphs)
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (trimWhite) text = text.simplified();
  return Value::text(text.left(static_cast<qsizetype>(std::min<qint64>(size, text.size()))));
}

// @AbstractSimple(fieldName): the first 100 characters, or the first two lines, of the field.
Value fnAbstractSimple(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> name = singleText(args[0]);
  if (!name) return errorValue(errors::kTextExpected);
  const Value field = ev.readField(*name);
  if (!field.isText()) return Value();
  QString text = field.textList().join(QLatin1Char('\n'));
  const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
  const qsizetype secondBreak = firstBreak < 0 ? -1 : text.indexOf(QLatin1Char('\n'), firstBreak + 1);
  if (secondBreak >= 0) text.truncate(secondBreak);
  return Value::text(text.left(100));
}

// @PasswordQuality(passwords): how hard each password is to guess, in tenths of the bits it carries: its
// length, where a character that repeats the one before adds nothing, times the bits a character drawn
// from the kinds it uses carries (lower case 26, upper case 26, digits 10, anything else 33 characters).
// "password" rates 3; a longer text of mixed kinds rates higher.
Value fnPasswordQuality(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  QList<double> out;
  for (const QString& password : args[0].textList()) {
    bool lower = false, upper = false, digit = false, other = false;
    qsizetype length = 0;
    QChar previous;
    for (QChar c : password) {
      lower = lower || (c.isLower() && c.unicode() < 128);
      upper = upper || (c.isUpper() && c.unicode() < 128);
      digit = digit || (c >= u'0' && c <= u'9');
      other = other || !((c.isLetter() && c.unicode() < 128) || (c >= u'0' && c <= u'9'));
      if (length == 0 || c != previous) ++length;
      previous = c;
    }
    const int pool = (lower ? 26 : 0) + (upper ? 26 : 0) + (digit ? 10 : 0) + (other ? 33 : 0);
    const double bits = pool > 1 ? static_cast<double>(length) * std::log2(pool) : 0.0;
    out.append(std::floor(bits / 10.0));
  }
  return out.isEmpty() ? Value::number(0) : Value::numbers(std::move(out));
}

const FunctionInfo kEncodingFunctions[] = {
    {"@NewLine", 0, 0, fnNewLine},
    {"@IsNull", 1, 1, fnIsNull},
    {"@Repeat", 2, 3, fnRepeat},
    {"@Compare", 2, 3, fnCompare},
    {"@Ascii", 1, 2, fnAscii},
    {"@URLEncode", 2, 2, fnUrlEncode},
    {"@URLDecode", 2, 2, fnUrlDecode},
    {"@Soundex", 1, 1, fnSoundex},
    {"@Password", 1, 1, fnPassword},
    {"@HashPassword", 1, 1, fnHashPassword},
    {"@VerifyPassword", 2, 2, fnVerifyPassword},
    {"@PasswordQuality", 1, 1, fnPasswordQuality},
    {"@Abstract", 4, 4, fnAbstract},
    {"@AbstractSimple", 1, 1, fnAbstractSimple},
};

}  // namespace

std::span<const FunctionInfo> encodingFunctions() {
  return kEncodingFunctions;
}

}  // namespace formula
