#include "notes_platform/formula/value.h"

#include "notes_platform/formula/number_text.h"

namespace formula {

const QStringList& Value::emptyTexts() {
  static const QStringList empty{QString()};
  return empty;
}

const QStringList& Value::noTexts() {
  static const QStringList none;
  return none;
}

const QList<double>& Value::noNumbers() {
  static const QList<double> none;
  return none;
}

const QList<DateTime>& Value::noTimes() {
  static const QList<DateTime> none;
  return none;
}

const QString& Value::emptyString() {
  static const QString none;
  return none;
}

Value::Value(Type type) : type_(type), textsHeld_(true) {
  switch (type) {
    case Type::Text:
      new (&texts_) QStringList();
      break;
    case Type::Number:
      new (&numbers_) QList<double>();
      break;
    case Type::Time:
      new (&times_) QList<DateTime>();
      break;
    case Type::Error:
      new (&error_) QString();
      break;
  }
}

Value Value::text(const QString& text) {
  Value v(Type::Text);
  v.texts_ = QStringList{text};
  return v;
}

Value Value::texts(QStringList texts) {
  Value v(Type::Text);
  v.texts_ = std::move(texts);
  return v;
}

QStringList& Value::reuseAsTexts() {
  if (type_ != Type::Text) {
    drop();
    new (&texts_) QStringList();
    type_ = Type::Text;
  }
  textsHeld_ = true;
  return texts_;
}

Value Value::number(double number) {
  Value v(Type::Number);
  v.numbers_ = QList<double>{number};
  return v;
}

Value Value::numbers(QList<double> numbers) {
  if (numbers.isEmpty()) return Value::texts({});  // a list without entries has no type of its own
  Value v(Type::Number);
  v.numbers_ = std::move(numbers);
  return v;
}

Value Value::time(const DateTime& time) {
  Value v(Type::Time);
  v.times_ = QList<DateTime>{time};
  return v;
}

Value Value::times(QList<DateTime> times) {
  if (times.isEmpty()) return Value::texts({});
  Value v(Type::Time);
  v.times_ = std::move(times);
  return v;
}

Value Value::error(const QString& message) {
  Value v(Type::Error);
  v.error_ = message;
  return v;
}

Value errorValue(const char* message) {
  return Value::error(QString::fromLatin1(message));
}

bool Value::isEmptyText() const {
  if (type_ != Type::Text) return false;
  return !textsHeld_ || texts_.isEmpty() || (texts_.size() == 1 && texts_.front().isEmpty());
}

double Value::numberAt(qsizetype index) const {
  const QList<double>& numbers = numberList();
  return numbers.at(std::min(index, numbers.size() - 1));
}

const DateTime& Value::timeAt(qsizetype index) const {
  const QList<DateTime>& times = timeList();
  return times.at(std::min(index, times.size() - 1));
}

QStringList Value::toTexts() const {
  QStringList out;
  switch (type_) {
    case Type::Text:
      return textList();
    case Type::Number:
      for (double n : numbers_) out.append(numberToText(n));
      break;
    case Type::Time:
      for (const DateTime& t : times_) out.append(formatDateTime(t));
      break;
    case Type::Error:
      out.append(error_);
      break;
  }
  return out;
}

bool Value::operator==(const Value& other) const {
  return type_ == other.type_ && textList() == other.textList() && numberList() == other.numberList() &&
         timeList() == other.timeList() && errorMessage() == other.errorMessage();
}

}  // namespace formula
