#include "db_operations/field_replacement.h"

#include <QListWidget>
#include <QVariantList>
#include <optional>

#include "notes_access/item_values.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_objects.h"

namespace db_operations {

namespace na = notes::automation;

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
    if (item->Type() == Globals::kRichTextItem) {
      // This window compares every text with regard to case, rich text included.
      if (auto* richText = dynamic_cast<na::NotesRichTextItem*>(item.get())) {
        if (!search.isEmpty()) Globals::ReplaceInRichText(*richText, search, replacement, Qt::CaseSensitive);
        rewroteAny = true;
      }
      continue;
    }
    // A value that no longer reads in its kind leaves its item as it was: one odd value in one of
    // thousands of documents does not stop the run, and the item is never stored as something else.
    const std::optional<QVariantList> values =
        Globals::ReplacedItemValues(*item, search, replacement, nullptr, Globals::Unreadable::LeaveItem);
    if (!values) continue;
    doc.ReplaceItemValue(name, values->size() == 1 ? values->front() : QVariant(*values));
    rewroteAny = true;
  }
  return rewroteAny;
}

}  // namespace db_operations
