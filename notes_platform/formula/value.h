#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <new>
#include <utility>

#include "notes_platform/formula/date_time.h"

namespace formula {

// A value of the language: a list of texts, numbers or date-times (a single value is a list of
// one), or an error. A text list may have no entries (what @Trim leaves of empty texts).
class Value {
 public:
  enum class Type : quint8 { Text, Number, Time, Error };

  // The empty text. It holds no list, so making, copying or dropping one allocates nothing and
  // touches no shared reference count (evaluation makes and drops many of them for every note).
  Value() : texts_() {}
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value() { drop(); }

  static Value text(const QString& text);
  static Value texts(QStringList texts);
  static Value number(double number);
  static Value numbers(QList<double> numbers);
  static Value time(const DateTime& time);
  static Value times(QList<DateTime> times);
  static Value error(const QString& message);
  static Value boolean(bool flag) {
    // Conditions give these for every note a selection formula tests: a list over constant data costs
    // no allocation and, unlike a shared list, no reference count (a change to it copies it first).
    static constexpr double kTrue[] = {1.0};
    static constexpr double kFalse[] = {0.0};
    return Value(flag ? QList<double>::fromReadOnlyData(kTrue) : QList<double>::fromReadOnlyData(kFalse));
  }

  // Makes the value a text list and gives that list, still holding the entries it held, for a reader
  // to overwrite: a formula run over note after note reads its fields into the same storage.
  QStringList& reuseAsTexts();

  Type type() const { return type_; }
  bool isText() const { return type_ == Type::Text; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isTime() const { return type_ == Type::Time; }
  bool isError() const { return type_ == Type::Error; }

  // The number of entries; an error counts as one.
  qsizetype size() const {
    switch (type_) {
      case Type::Text:
        return textsHeld_ ? texts_.size() : 1;
      case Type::Number:
        return numbers_.size();
      case Type::Time:
        return times_.size();
      case Type::Error:
        break;
    }
    return 1;
  }
  // True for the empty text and for a text list without entries.
  bool isEmptyText() const;

  // The list of the value's type; the lists of the other types are empty.
  const QStringList& textList() const {
    if (type_ != Type::Text) return noTexts();
    return textsHeld_ ? texts_ : emptyTexts();
  }
  const QList<double>& numberList() const { return type_ == Type::Number ? numbers_ : noNumbers(); }
  const QList<DateTime>& timeList() const { return type_ == Type::Time ? times_ : noTimes(); }
  const QString& errorMessage() const { return type_ == Type::Error ? error_ : emptyString(); }

  // The entry at index, the last entry standing in for every index past the end (the list rule
  // that pads the shorter operand with its last element).
  const QString& textAt(qsizetype index) const {
    if (type_ != Type::Text || !textsHeld_ || texts_.isEmpty()) return emptyString();
    return texts_.at(std::min(index, texts_.size() - 1));
  }
  double numberAt(qsizetype index) const;
  const DateTime& timeAt(qsizetype index) const;

  // Every entry as text, as @Text writes it.
  QStringList toTexts() const;

  bool operator==(const Value& other) const;

 private:
  // A value of the type whose list is empty, for the factories to fill.
  explicit Value(Type type);
  explicit Value(QList<double>&& numbers)
      : type_(Type::Number), textsHeld_(true), numbers_(std::move(numbers)) {}
  // What textList() gives for the empty text that holds no list: one empty entry.
  static const QStringList& emptyTexts();
  // The empty lists the other types' accessors give.
  static const QStringList& noTexts();
  static const QList<double>& noNumbers();
  static const QList<DateTime>& noTimes();
  static const QString& emptyString();
  // Ends the life of the member of the type (the value is then unusable until one is made again).
  void drop() noexcept;
  // Makes the member of other's type, copied or moved from other's.
  void copyFrom(const Value& other);
  void moveFrom(Value& other) noexcept;

  Type type_ = Type::Text;
  // False only for the default empty text, whose texts_ stays unset and reads as one empty entry.
  bool textsHeld_ = false;
  // Only the list of the type is alive: a value is made, copied, moved and dropped with one list, not
  // four (evaluation does each of these many times for every note).
  union {
    QStringList texts_;
    QList<double> numbers_;
    QList<DateTime> times_;
    QString error_;
  };
};

// A value is made, copied, moved and dropped many times for every note a formula runs against: these
// stay where the compiler can see them.
inline void Value::drop() noexcept {
  switch (type_) {
    case Type::Text:
      texts_.~QStringList();
      break;
    case Type::Number:
      numbers_.~QList<double>();
      break;
    case Type::Time:
      times_.~QList<DateTime>();
      break;
    case Type::Error:
      error_.~QString();
      break;
  }
}

inline void Value::copyFrom(const Value& other) {
  type_ = other.type_;
  textsHeld_ = other.textsHeld_;
  switch (type_) {
    case Type::Text:
      new (&texts_) QStringList(other.texts_);
      break;
    case Type::Number:
      new (&numbers_) QList<double>(other.numbers_);
      break;
    case Type::Time:
      new (&times_) QList<DateTime>(other.times_);
      break;
    case Type::Error:
      new (&error_) QString(other.error_);
      break;
  }
}

inline void Value::moveFrom(Value& other) noexcept {
  type_ = other.type_;
  textsHeld_ = other.textsHeld_;
  switch (type_) {
    case Type::Text:
      new (&texts_) QStringList(std::move(other.texts_));
      break;
    case Type::Number:
      new (&numbers_) QList<double>(std::move(other.numbers_));
      break;
    case Type::Time:
      new (&times_) QList<DateTime>(std::move(other.times_));
      break;
    case Type::Error:
      new (&error_) QString(std::move(other.error_));
      break;
  }
}

inline Value::Value(const Value& other) {
  copyFrom(other);
}

inline Value::Value(Value&& other) noexcept {
  moveFrom(other);
}

inline Value& Value::operator=(const Value& other) {
  if (this == &other) return *this;
  if (type_ != other.type_) {
    // A copy of any of the lists only shares it: nothing can fail once the old one is dropped.
    drop();
    copyFrom(other);
    return *this;
  }
  textsHeld_ = other.textsHeld_;
  switch (type_) {
    case Type::Text:
      texts_ = other.texts_;
      break;
    case Type::Number:
      numbers_ = other.numbers_;
      break;
    case Type::Time:
      times_ = other.times_;
      break;
    case Type::Error:
      error_ = other.error_;
      break;
  }
  return *this;
}

inline Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) return *this;
  if (type_ != other.type_) {
    drop();
    moveFrom(other);
    return *this;
  }
  textsHeld_ = other.textsHeld_;
  switch (type_) {
    case Type::Text:
      texts_ = std::move(other.texts_);
      break;
    case Type::Number:
      numbers_ = std::move(other.numbers_);
      break;
    case Type::Time:
      times_ = std::move(other.times_);
      break;
    case Type::Error:
      error_ = std::move(other.error_);
      break;
  }
  return *this;
}

// Texts of run-time errors, shared by the operators and the @functions.
namespace errors {
inline constexpr const char* kNumberExpected =
    "Incorrect data type for operator or @Function: Number expected";
inline constexpr const char* kTextExpected = "Incorrect data type for operator or @Function: Text expected";
inline constexpr const char* kTimeExpected =
    "Incorrect data type for operator or @Function: Time/Date expected";
inline constexpr const char* kSameTypeExpected =
    "Incorrect data type for operator or @Function: values of the same type expected";
inline constexpr const char* kInvalidArgument = "Invalid argument for @Function";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kValueTooLarge = "The value is too large";
inline constexpr const char* kLimitExceeded = "Formula evaluation exceeded its limit";
inline constexpr const char* kInvalidTime = "Invalid date or time";
// What @DbLookup gives for a key no row of the view has.
inline constexpr const char* kEntryNotFound = "Entry not found in index";
inline constexpr const char* kLoopLimit = "@For or @While exceeded the loop limit";
}  // namespace errors

Value errorValue(const char* message);

}  // namespace formula
