#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "date_time.h"

namespace formula {

// A value of the language: a list of texts, numbers or date-times (a single value is a list of
// one), or an error. A text list may have no entries (what @Trim leaves of empty texts).
class Value {
 public:
  enum class Type : quint8 { Text, Number, Time, Error };

  // The empty text. It holds no list, so making, copying or dropping one allocates nothing and
  // touches no shared reference count (evaluation makes and drops many of them for every note).
  Value() = default;

  static Value text(const QString& text);
  static Value texts(QStringList texts);
  static Value number(double number);
  static Value numbers(QList<double> numbers);
  static Value time(const DateTime& time);
  static Value times(QList<DateTime> times);
  static Value error(const QString& message);
  static Value boolean(bool flag);

  // Makes the value a text list and gives that list, still holding the entries it held, for a reader
  // to overwrite: a formula run over note after note reads its fields into the same storage.
  QStringList& reuseAsTexts();

  Type type() const { return type_; }
  bool isText() const { return type_ == Type::Text; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isTime() const { return type_ == Type::Time; }
  bool isError() const { return type_ == Type::Error; }

  // The number of entries; an error counts as one.
  qsizetype size() const;
  // True for the empty text and for a text list without entries.
  bool isEmptyText() const;

  const QStringList& textList() const { return textsHeld_ ? texts_ : emptyTexts(); }
  const QList<double>& numberList() const { return numbers_; }
  const QList<DateTime>& timeList() const { return times_; }
  const QString& errorMessage() const { return error_; }

  // The entry at index, the last entry standing in for every index past the end (the list rule
  // that pads the shorter operand with its last element).
  const QString& textAt(qsizetype index) const;
  double numberAt(qsizetype index) const;
  const DateTime& timeAt(qsizetype index) const;

  // Every entry as text, as @Text writes it.
  QStringList toTexts() const;

  bool operator==(const Value& other) const;

 private:
  // A value of the type whose lists are all empty, for the factories to fill.
  explicit Value(Type type) : type_(type), textsHeld_(true) {}
  // What textList() gives for the empty text that holds no list: one empty entry.
  static const QStringList& emptyTexts();

  Type type_ = Type::Text;
  // False only for the default empty text, whose texts_ stays unset and reads as one empty entry.
  bool textsHeld_ = false;
  QStringList texts_;
  QList<double> numbers_;
  QList<DateTime> times_;
  QString error_;
};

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
