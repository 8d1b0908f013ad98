#include "notes_access/replace_in_items.h"

#include <QVariantList>

#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace na = notes::automation;

namespace {

// The item types whose values can be written back as they were read.
bool writableByValue(int type) {
  switch (type) {
    case 768:   // numbers
    case 1024:  // date-times
    case 1074:  // names
    case 1075:  // readers
    case 1076:  // authors
    case 1280:  // text
      return true;
    default:
      return false;
  }
}

}  // namespace

int ReplaceInRichText(na::NotesRichTextItem& item, const QString& search, const QString& replacement) {
  auto navigator = item.CreateNavigator();
  navigator->FindFirstElement(na::constants::RTELEM_TYPE_TEXTPARAGRAPH);
  auto range = item.CreateRange();
  const int count = range->FindAndReplace(
      search, replacement, na::constants::RT_FIND_CASEINSENSITIVE | na::constants::RT_REPL_ALL);
  if (count > 0) item.Compact();
  return count;
}

std::optional<QVariantList> ReplacedItemValues(na::NotesItem& item, const QString& search,
                                               const QString& replacement, bool* changed) {
  if (changed) *changed = false;
  const int type = item.Type();
  if (!writableByValue(type)) return std::nullopt;
  const QVariant held = item.Values();
  if (!held.isValid()) return std::nullopt;
  QVariantList values = held.toList();
  for (QVariant& value : values) {
    const QString text = runtime::toText(value);
    if (!text.contains(search, Qt::CaseSensitive)) continue;
    const QString replaced = ReplaceAll(text, search, replacement);
    if (type == 1024)
      value = runtime::CDate(replaced);
    else if (type == 768)
      value = runtime::Val(replaced);
    else
      value = replaced;
    if (changed) *changed = true;
  }
  return values;
}

bool ReplaceInEveryItem(na::NotesDocument& doc, const QString& search, const QString& replacement) {
  bool changed = false;
  for (const auto& item : doc.Items()) {
    if (item->Type() == 1) {
      if (auto richText = std::dynamic_pointer_cast<na::NotesRichTextItem>(item))
        if (ReplaceInRichText(*richText, search, replacement) > 0) changed = true;
      continue;
    }
    bool itemChanged = false;
    const std::optional<QVariantList> values = ReplacedItemValues(*item, search, replacement, &itemChanged);
    if (!itemChanged) continue;
    doc.ReplaceItemValue(item->Name(), *values);
    changed = true;
  }
  return changed;
}

}  // namespace Globals
