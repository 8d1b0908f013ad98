#include "main_window/field_list_line.h"

#include <QListWidget>

#include "runtime/list_line.h"
#include "runtime/vb_text.h"

namespace main_window {

namespace {
const QString kSeparator = QStringLiteral(": ");
constexpr int kItemNameRole = Qt::UserRole;
}  // namespace

QString fieldListLine(const QString& name, const QString& text, int width) {
  const QString prefix = name + kSeparator;
  return prefix + QString(std::max<qsizetype>(width - prefix.size(), 0), u' ') + text;
}

QString fieldNameOf(const QString& line) {
  const qsizetype at = line.indexOf(kSeparator);
  return at < 0 ? line : line.left(at);
}

QListWidgetItem* addFieldListLine(QListWidget* list, const QString& name, const QString& line) {
  QListWidgetItem* row = runtime::addListLine(list, line);
  row->setData(kItemNameRole, name);
  return row;
}

QString fieldNameOf(const QListWidgetItem& row) {
  const QVariant kept = row.data(kItemNameRole);
  return kept.isValid() ? kept.toString() : fieldNameOf(row.text());
}

QString fieldTextOf(const QString& line) {
  const qsizetype at = line.indexOf(kSeparator);
  return at < 0 ? QString() : runtime::Trim(line.mid(at + kSeparator.size()));
}

QString OneRowDelegate::displayText(const QVariant& value, const QLocale& /*locale*/) const {
  QString text = value.toString();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\u21b5"));
  text.replace(u'\r', QChar(0x21b5));
  text.replace(u'\n', QChar(0x21b5));
  return text;
}

}  // namespace main_window
