#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <optional>

namespace notes::automation {
class NotesDocument;
class NotesItem;
class NotesRichTextItem;
}  // namespace notes::automation

// Writing a value in an item's type: the one place where every window turns what the user typed, or
// a text with a search text replaced, into the value an item of a given type stores. A value keeps its
// kind through every write (a number stays a number, a date stays a date without a time, a time stays
// a time with its hundredths), and a text that does not read in the item's type is refused with run-time
// error 13 rather than stored as something else.
namespace Globals {

// The Notes item type codes that the writers name.
enum ItemType : std::int16_t {
  kRichTextItem = 1,
  kMimePartItem = 25,
  kNumbersItem = 768,
  kDateTimesItem = 1024,
  kNamesItem = 1074,
  kReadersItem = 1075,
  kAuthorsItem = 1076,
  kAttachmentItem = 1084,
  kTextItem = 1280,
};

// Whether an item of the type can be created from the content box (rich text included).
bool IsAddableType(int type);

// Whether the values of an item of the type can be written back as they were read: text, names,
// readers, authors, numbers and date-times. Rich text, attachments, MIME parts and design data cannot.
bool IsWritableByValue(int type);

// The value a new item of the type gets from the content box's text (add one field, or add it in every
// listed document): a number from the whole text rounded to a 32-bit integer (error 13 for a text that
// is no number, 6 when it does not fit), a date-time list, or the text list (lines not cut at a lone
// CR). Not for rich text, which is created empty or from the text by the caller.
QVariant NewItemValue(int type, const QString& content);

// The value an existing item gets from the content box's text so that it keeps its type (overwrite one
// field, or overwrite it in every listed document): for numbers each content line read as a number
// into the item's own count of values (held; a missing line gives 0); for date-times the date-time
// list; for text, names, readers and authors the lines each cut before a lone CR, or one empty text
// when there are no lines. Nothing for a type that is not written by value.
std::optional<QVariant> OverwriteValue(int type, const QString& content, const QVariantList& held);

// A text read back as a value of the same kind as held, the value it was made from: a text as it is;
// a number in the user's locale, as the value's text was written; a date alone, a time alone or both
// as held was, with the fraction of a second that held's text did not show. Nothing when the text does
// not read as such a value.
std::optional<QVariant> ValueInKind(const QVariant& held, int type, const QString& text);

// What a replace does with a value whose replaced text no longer reads in the item's type.
enum class Unreadable {
  Raise,      // run-time error 13: the caller stores nothing of the document
  LeaveItem,  // the item keeps every value it had
};

// The values of a text, names, readers, authors, number or date-time item with every occurrence of
// search (compared with regard to case) replaced in each value's text (numbers and date-times in their
// regional text form); a value whose text is unchanged keeps its exact value, a changed one is read
// back in its kind (ValueInKind). changed tells whether any value changed. Nothing for an item of any
// other type or one without values, and (LeaveItem) for one with a value that does not read back.
std::optional<QVariantList> ReplacedItemValues(notes::automation::NotesItem& item, const QString& search,
                                               const QString& replacement, bool* changed = nullptr,
                                               Unreadable unreadable = Unreadable::Raise);

// Every occurrence of search in the rich-text item's paragraphs becomes replacement; the item is
// compacted when anything was replaced. Returns how many were replaced. The main window finds the text
// without regard to case, as its tools always did; the database operations window with regard to case,
// as it compares every other value.
int ReplaceInRichText(notes::automation::NotesRichTextItem& item, const QString& search,
                      const QString& replacement, Qt::CaseSensitivity cs = Qt::CaseInsensitive);

// Replaces search by replacement in every item of the document in memory: rich text without regard to
// case, the values of the items written by value as ReplacedItemValues does, each changed item written
// back whole. An item of any other type (an attachment's "$FILE", a compiled formula) keeps its value:
// an attachment item rewritten as text would lose its file. Returns whether anything changed. A value
// that does not read back in its kind raises run-time error 13 with the document partly replaced in
// memory: the caller must not save it.
bool ReplaceInEveryItem(notes::automation::NotesDocument& doc, const QString& search,
                        const QString& replacement);

}  // namespace Globals
