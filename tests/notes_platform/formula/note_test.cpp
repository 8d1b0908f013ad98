#include "test_note.h"

#include <QStringList>

#include "notes_platform/formula/compile_error.h"

namespace formula_test {

using formula::DateTime;
using formula::Value;

TestNote::TestNote() {
  items.insert(QStringLiteral("FORM"), Value::text(QStringLiteral("Memo")));
  items.insert(QStringLiteral("SUBJECT"), Value::text(QStringLiteral("Special offer for you")));
  items.insert(QStringLiteral("NAMES"),
               Value::texts({QStringLiteral("Tom"), QStringLiteral("Dick"), QStringLiteral("Harry")}));
  items.insert(QStringLiteral("AMOUNTS"), Value::numbers({10, 20, 30}));
  items.insert(QStringLiteral("DUE"), Value::time(*formula::fromLocal(2024, 1, 15, 10, 30, 0)));
  items.insert(QStringLiteral("BLANK"), Value::text(QString()));
  items.insert(QStringLiteral("_PARENT"), Value::text(QStringLiteral("H_10_NOTES_JAVA")));
}

std::optional<Value> TestNote::readItem(const QString& name) {
  reads.append(name);
  auto it = items.constFind(name.toUpper());
  if (it == items.constEnd()) return std::nullopt;
  return it.value();
}

TestNote::Write TestNote::writeItem(const QString& name, const Value& value) {
  if (!writable) return Write::NotAllowed;
  if (name.compare(QLatin1String("Locked"), Qt::CaseInsensitive) == 0) return Write::Failed;
  items.insert(name.toUpper(), value);
  return Write::Stored;
}

std::optional<DateTime> TestNote::created() const {
  return formula::fromLocal(2023, 12, 24, 8, 0, 0);
}
std::optional<DateTime> TestNote::modified() const {
  return formula::fromLocal(2024, 2, 29, 17, 45, 30);
}
DateTime TestNote::now() const {
  return *formula::fromLocal(2024, 3, 10, 12, 0, 0);
}

QString render(const Value& value) {
  QStringList parts;
  switch (value.type()) {
    case Value::Type::Text:
      if (value.size() == 0) return QStringLiteral("{}");
      for (const QString& t : value.textList()) parts.append(QLatin1Char('"') + t + QLatin1Char('"'));
      break;
    case Value::Type::Number:
      for (double n : value.numberList()) parts.append(formula::numberToText(n));
      break;
    case Value::Type::Time:
      for (const DateTime& t : value.timeList())
        parts.append(QLatin1Char('[') + formula::formatDateTime(t) + QLatin1Char(']'));
      break;
    case Value::Type::Error:
      return QStringLiteral("ERROR: ") + value.errorMessage();
  }
  return parts.join(QStringLiteral(" : "));
}

QString run(const QString& text, TestNote& note) {
  formula::CompileError error{};
  const std::optional<formula::Formula> compiled = formula::Formula::compile(text, &error);
  if (!compiled)
    return QStringLiteral("COMPILE: ") + formula::compileErrorMessage(static_cast<quint16>(error.code));
  return render(compiled->evaluate(note).value);
}

QString run(const QString& text) {
  TestNote note;
  return run(text, note);
}

}  // namespace formula_test
