#pragma once

#include <QString>
#include <vector>

class QListWidget;

namespace notes::automation {
class NotesDocument;
}

// The field replacement that copy, move and the in-place replace apply to one document in memory: the
// items named by the selected lines of the field list get every occurrence of the search text
// (compared with regard to case) replaced in each of their values. The caller saves the document.
namespace db_operations {

// A line of the field list: the item name, ":" and a text; selected when its box is checked.
struct FieldLine {
  QString text;
  bool selected = false;
};

// The lines of the field list as they stand now, a checked line counting as selected.
std::vector<FieldLine> fieldLines(const QListWidget* fieldList);

// Rewrites the named items of doc, line by line; a line that is not selected, holds no ":", names no
// item (blanks only) or an item the document lacks is skipped, and so is an item without a value.
// Each item keeps its type: text, names, readers and authors are written back as texts, numbers and
// date-times as numbers and date-times (left as they were when a replaced text no longer reads as
// one), rich text is replaced in its paragraphs with its formatting and attachments kept. An item of
// any other type (an attachment's "$FILE", a compiled formula) is left as it is: rewriting it as text
// would destroy it. Returns whether at least one item was rewritten.
bool ApplyFieldReplacement(notes::automation::NotesDocument& doc, const std::vector<FieldLine>& lines,
                           const QString& search, const QString& replacement);

}  // namespace db_operations
