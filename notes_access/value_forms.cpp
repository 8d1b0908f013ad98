#include "notes_access/value_forms.h"

#include <QVariant>

#include "notes_access/string_helpers.h"
#include "runtime/vb_date.h"

namespace Globals {

QStringList ContentLines(const QString& text) {
  QStringList lines;
  QString rest = text;
  while (!rest.isEmpty()) lines << Element(rest, QStringLiteral("\r\n"));
  return lines;
}

QStringList TextList(const QString& text, bool cutAtCr) {
  QStringList lines = ContentLines(text);
  if (cutAtCr)
    for (QString& line : lines) {
      const qsizetype cr = line.indexOf(QLatin1Char('\r'));
      if (cr >= 0) line.truncate(cr);
    }
  return lines;
}

QVariantList DateTimeList(const QString& text) {
  QVariantList values;
  for (const QString& line : ContentLines(text))
    if (auto value = runtime::dateFromText(line)) values << DateValueOf(*value);
  if (values.isEmpty()) values << QVariant();
  return values;
}

QVariant DateValueOf(const QDateTime& value) {
  if (value.date() == runtime::zeroDate()) return value.time();
  if (value.time() == QTime(0, 0)) return value.date();
  return value;
}

}  // namespace Globals
