#include "notes_access/item_values.h"

#include <QDateTime>
#include <QStringList>
#include <cstdlib>

#include "notes_access/value_forms.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace {

bool isTextType(int type) {
  return type == kTextItem || type == kNamesItem || type == kReadersItem || type == kAuthorsItem;
}

// The date-time list of the content box. A list in which no line reads as a date or a time would be
// stored as an empty text item: the item would lose its type, so it is refused.
QVariantList dateTimeValues(const QString& content) {
  const QVariantList values = DateTimeList(content);
  if (values.size() == 1 && !values.front().isValid()) runtime::raiseError(runtime::err::TypeMismatch);
  return values;
}

// The part of a date value that its text does not show (the text stops at the second), so that a
// value whose text was edited keeps its hundredths.
qint64 hiddenMsecs(const QVariant& held) {
  const std::optional<QDateTime> shown = runtime::dateFromText(runtime::toText(held));
  if (!shown) return 0;
  const qint64 hidden = shown->msecsTo(runtime::CDate(held));
  return std::llabs(hidden) < 1000 ? hidden : 0;
}

std::optional<QVariant> dateInKind(const QVariant& held, const QString& text) {
  const std::optional<QDateTime> read = runtime::dateFromText(text);
  if (!read) return std::nullopt;
  switch (held.typeId()) {
    case QMetaType::QDate:
      // A date alone stays a date alone; a text that now holds a time is no such value.
      if (read->time() != QTime(0, 0) || read->date() == runtime::zeroDate()) return std::nullopt;
      return QVariant(read->date());
    case QMetaType::QTime:
      if (read->date() != runtime::zeroDate()) return std::nullopt;
      return QVariant(read->time().addMSecs(static_cast<int>(hiddenMsecs(held))));
    case QMetaType::QDateTime:
      return QVariant(read->addMSecs(hiddenMsecs(held)));
    default:
      return DateValueOf(*read);
  }
}

}  // namespace

bool IsAddableType(int type) {
  return type == kRichTextItem || type == kNumbersItem || type == kDateTimesItem || isTextType(type);
}

bool IsWritableByValue(int type) {
  return type == kNumbersItem || type == kDateTimesItem || isTextType(type);
}

QVariant NewItemValue(int type, const QString& content) {
  if (type == kNumbersItem) return static_cast<double>(runtime::CLng(content));
  if (type == kDateTimesItem) return dateTimeValues(content);
  if (isTextType(type)) return TextList(content);
  runtime::raiseError(runtime::err::InvalidCall);
}

std::optional<QVariant> OverwriteValue(int type, const QString& content, const QVariantList& held) {
  if (type == kNumbersItem) {
    // An item without values has no count to keep; an empty list would be stored as text.
    if (held.isEmpty()) return std::nullopt;
    QVariantList values = held;
    const QStringList lines = ContentLines(content);
    for (qsizetype k = 0; k < values.size(); ++k) values[k] = k < lines.size() ? runtime::Val(lines[k]) : 0.0;
    return values;
  }
  if (type == kDateTimesItem) return dateTimeValues(content);
  if (isTextType(type)) {
    const QStringList lines = TextList(content, true);
    return lines.isEmpty() ? QVariant(QString()) : QVariant(lines);
  }
  return std::nullopt;
}

std::optional<QVariant> ValueInKind(const QVariant& held, int type, const QString& text) {
  if (type == kNumbersItem) {
    // The value's text was written in the user's locale; read it the same way, so that 12,5 in a
    // locale with a decimal comma does not come back as 12.
    const std::optional<double> number = runtime::numberFromText(text);
    return number ? std::optional<QVariant>(*number) : std::nullopt;
  }
  if (type == kDateTimesItem) return dateInKind(held, text);
  return QVariant(text);
}

}  // namespace Globals
