// Replacing a text inside the items of one document in memory, each value kept in its item's type.
#include <QVariantList>
#include <utility>
#include <vector>

#include "notes_access/item_values.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_objects.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace na = notes::automation;

int ReplaceInRichText(na::NotesRichTextItem& item, const QString& search, const QString& replacement,
                      Qt::CaseSensitivity cs) {
  auto navigator = item.CreateNavigator();
  navigator->FindFirstElement(na::constants::RTELEM_TYPE_TEXTPARAGRAPH);
  auto range = item.CreateRange();
  const int options =
      na::constants::RT_REPL_ALL | (cs == Qt::CaseInsensitive ? na::constants::RT_FIND_CASEINSENSITIVE : 0);
  const int count = range->FindAndReplace(search, replacement, options);
  if (count > 0) item.Compact();
  return count;
}

std::optional<QVariantList> ReplacedItemValues(na::NotesItem& item, const QString& search,
                                               const QString& replacement, bool* changed,
                                               Unreadable unreadable) {
  if (changed) *changed = false;
  const int type = item.Type();
  if (!IsWritableByValue(type)) return std::nullopt;
  // An item without values is left alone: an empty list would be stored as an empty text.
  QVariantList values = item.Values().toList();
  if (values.isEmpty()) return std::nullopt;
  bool any = false;
  for (QVariant& value : values) {
    const QString text = runtime::toText(value);
    if (!text.contains(search, Qt::CaseSensitive)) continue;
    // The main window reports a text too large to replace in; the operations window goes on quietly.
    const QString replaced = unreadable == Unreadable::Raise ? ReplaceAll(text, search, replacement)
                                                             : ReplaceAllQuiet(text, search, replacement);
    // A value whose text did not change keeps its exact value, hundredths and kind included.
    if (replaced == text) continue;
    const std::optional<QVariant> back = ValueInKind(value, type, replaced);
    if (!back) {
      if (unreadable == Unreadable::LeaveItem) return std::nullopt;
      runtime::raiseError(runtime::err::TypeMismatch);
    }
    value = *back;
    any = true;
  }
  if (changed) *changed = any;
  return values;
}

bool ReplaceInEveryItem(na::NotesDocument& doc, const QString& search, const QString& replacement) {
  const auto items = doc.Items();
  // Every value is read back in its kind before anything is written, so that a value that does not
  // read back leaves the document in memory as it was: a later save of it stores no half replace.
  std::vector<std::pair<QString, QVariantList>> rewrites;
  for (const auto& item : items) {
    if (item->Type() == kRichTextItem) continue;
    bool itemChanged = false;
    std::optional<QVariantList> values = ReplacedItemValues(*item, search, replacement, &itemChanged);
    if (itemChanged) rewrites.emplace_back(item->Name(), std::move(*values));
  }
  bool changed = !rewrites.empty();
  for (const auto& item : items) {
    if (item->Type() != kRichTextItem) continue;
    if (auto richText = std::dynamic_pointer_cast<na::NotesRichTextItem>(item))
      if (ReplaceInRichText(*richText, search, replacement) > 0) changed = true;
  }
  for (const auto& [name, values] : rewrites) doc.ReplaceItemValue(name, values);
  return changed;
}

}  // namespace Globals
