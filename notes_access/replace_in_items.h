#pragma once

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace notes::automation {
class NotesDocument;
class NotesItem;
class NotesRichTextItem;
}  // namespace notes::automation

// Replacing a text inside the items of one document in memory; the caller saves the document.
namespace Globals {

// Every occurrence of search in the rich-text item's paragraphs, found without regard to case, becomes
// replacement; the item is compacted when anything was replaced. Returns how many were replaced.
int ReplaceInRichText(notes::automation::NotesRichTextItem& item, const QString& search,
                      const QString& replacement);

// The values of a text, names, readers, authors, number or date-time item with search replaced by
// replacement in every value whose text holds it (compared with regard to case; numbers and date-times
// in their regional text form), each changed value read back as a date-time or a number for those
// types; changed tells whether any value changed. Nothing for an item of any other type, or one without
// values: it could not be written back in its own type. A value that cannot be read back in its type
// raises the run-time error.
std::optional<QVariantList> ReplacedItemValues(notes::automation::NotesItem& item, const QString& search,
                                               const QString& replacement, bool* changed = nullptr);

// Replaces search by replacement in every item of the document: rich text as above; the values of
// text, names, readers, authors, number and date-time items by their texts (numbers and date-times in
// their regional text form), compared with regard to case, each changed value read back as a
// date-time or a number for those types and the item written back whole. An item of any other type
// (an attachment's "$FILE", a compiled formula, design data) keeps its value: it could not be written
// back in its own type, and an attachment item rewritten as text would lose its file. Returns whether
// anything changed. A value that cannot be read back in its type raises the run-time error; what the
// document held before in memory is then partly replaced, so the caller must not save it.
bool ReplaceInEveryItem(notes::automation::NotesDocument& doc, const QString& search,
                        const QString& replacement);

}  // namespace Globals
