#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "notes_platform/automation/view_format.h"
#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/database.h"

// What a view shows, computed from the documents: the documents its selection formula selects, ordered
// by its sorted columns (the note ID breaking ties), with a category entry before each group of a
// categorised column. A document whose categorised column holds several values stands under each.
namespace notes::automation {

// One sorting value: the first value of a column (or one of a categorised column's values).
struct ViewKey {
  enum class Kind { Empty, Number, Time, Text };
  Kind kind = Kind::Empty;
  double number = 0;
  qint64 time = 0;
  QString text;
};
int compareViewKeys(const ViewKey& a, const ViewKey& b);
// A lookup key as the caller gives it (a text, a number or a date-time).
ViewKey viewKeyOf(const QVariant& key);

struct ViewEntryData {
  bool isCategory = false;
  NOTEID noteId = 0;     // the document of a document entry
  int level = 0;         // the categorised column a category entry stands for, from 0
  QString category;      // the category's text
  ViewKey firstSortKey;  // the document entry's value of the first sorted column
};

struct ViewContents {
  std::vector<ViewEntryData> entries;
  int documentCount = 0;
  // How many documents the database held when the view was computed, the view's or not.
  std::size_t databaseDocuments = 0;
  bool hasSortedColumn = false;
};

// Fails with the store's errors; a formula that does not compile raises error::FormulaError.
ViewContents computeViewContents(const store::Database& database, const ViewDesign& design);

}  // namespace notes::automation
