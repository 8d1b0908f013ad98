#include "db_operations/field_replacement.h"

#include <QListWidget>
#include <QVariantList>
#include <optional>

#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_objects.h"
#include "runtime/vb_value.h"

namespace db_operations {

namespace na = notes::automation;

namespace {

enum ItemType : int {
  kRichText = 1,
  kNumbers = 768,
  kDateTimes = 1024,
  kNames = 1074,
  kReaders = 1075,
  kAuthors = 1076,
  kText = 1280
};

// A replaced text read back as a value of the item's own type; nothing when it does not read as one.
std::optional<QVariant> backInType(int type, const QString& text) {
  if (type == kNumbers) {
    const std::optional<double> number = runtime::numberFromText(text);
    return number ? std::optional<QVariant>(*number) : std::nullopt;
  }
  if (type == kDateTimes) {
    const std::optional<QDateTime> date = runtime::dateFromText(text);
    return date ? std::optional<QVariant>(*date) : std::nullopt;
  }
  return QVariant(text);
}

// Rewrites one item by its values; false when it is left as it was.
bool replaceInValues(na::NotesDocument& doc, const QString& name, int type, const QString& search,
                     const QString& replacement) {
  const QVariantList values = doc.GetItemValue(name);
  if (values.isEmpty()) return false;
  QVariantList rewritten;
  for (const QVariant& value : values) {
    const QString text = runtime::toText(value);
    const QString replaced = Globals::ReplaceAllQuiet(text, search, replacement);
    if (type != kText && type != kNames && type != kReaders && type != kAuthors && replaced == text) {
      // A number or date-time that the search text does not touch keeps its exact value.
      rewritten << value;
      continue;
    }
    const std::optional<QVariant> back = backInType(type, replaced);
    if (!back) return false;
    rewritten << *back;
  }
  doc.ReplaceItemValue(name, rewritten.size() == 1 ? rewritten.front() : QVariant(rewritten));
  return true;
}

bool replaceInRichText(na::NotesItem& item, const QString& search, const QString& replacement) {
  auto* richText = dynamic_cast<na::NotesRichTextItem*>(&item);
  if (!richText) return false;
  if (!search.isEmpty() &&
      richText->CreateRange()->FindAndReplace(search, replacement, na::constants::RT_REPL_ALL) > 0)
    richText->Compact();
  return true;
}

}  // namespace

std::vector<FieldLine> fieldLines(const QListWidget* fieldList) {
  std::vector<FieldLine> lines;
  for (int i = 0; i < fieldList->count(); ++i) {
    const QListWidgetItem* item = fieldList->item(i);
    lines.push_back({item->text(), item->checkState() == Qt::Checked});
  }
  return lines;
}

bool ApplyFieldReplacement(na::NotesDocument& doc, const std::vector<FieldLine>& lines, const QString& search,
                           const QString& replacement) {
  bool rewroteAny = false;
  for (const FieldLine& line : lines) {
    if (!line.selected || !line.text.contains(QLatin1Char(':'))) continue;
    const QString name = line.text.left(line.text.indexOf(QLatin1Char(':')));
    if (name.trimmed().isEmpty()) continue;
    if (!doc.HasItem(name)) continue;
    const std::shared_ptr<na::NotesItem> item = doc.GetFirstItem(name);
    if (!item) continue;
    const int type = item->Type();
    bool rewritten = false;
    switch (type) {
      case kRichText:
        rewritten = replaceInRichText(*item, search, replacement);
        break;
      case kNumbers:
      case kDateTimes:
      case kNames:
      case kReaders:
      case kAuthors:
      case kText:
        rewritten = replaceInValues(doc, name, type, search, replacement);
        break;
      default:
        break;  // cannot be written back in its own type
    }
    rewroteAny = rewroteAny || rewritten;
  }
  return rewroteAny;
}

}  // namespace db_operations
