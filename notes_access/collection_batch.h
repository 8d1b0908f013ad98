#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// The collection batch engine: one field operation applied to every document named in the main
// window's document list.
namespace Globals {

// The operations, by their numbers.
enum CollectionMode : std::int16_t {
  kCollDeleteItem = 1,     // remove the item fieldName
  kCollAddItem = 2,        // add fieldName of the type code in parameter, from the content box
  kCollOverwriteItem = 3,  // overwrite fieldName from parameter, keeping its type
  kCollReplaceAll = 4,     // replace the search box's text by the replace box's in every item
};

// Walks the main window's document list (idList) from its first entry to the last one it held at
// the start, every entry whether selected or not, and applies the operation to the document of gDb
// that the entry names (the text after its first "# ", or the whole line). An entry whose document
// is not there is skipped. Each document is changed in memory and then saved once, whole: a
// document whose change fails is not saved and keeps its stored state, and the walk ends there with
// the documents before it saved. A document that the operation does not touch (mode 3 without the
// item, mode 4 without a match, mode 2 with a type it cannot write) is not saved. Any other mode
// changes nothing.
//
// A failure shows the standard error box naming procCollection of the shared module. At the end, in
// every case: the default pointer, gDoc empty, the done sound, the list's first entry selected and
// current (other selections stay), the content box empty. Runs to its end without yielding. The
// result is always Empty.
QVariant procCollection(std::int16_t mode, const QString& fieldName, const QString& parameter);

}  // namespace Globals
