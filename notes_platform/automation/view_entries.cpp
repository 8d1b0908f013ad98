#include "notes_platform/automation/view_entries.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/scanned_note_context.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/automation/view_text_order.h"
#include "notes_platform/capi/timedate.h"
#include "notes_platform/formula/formula.h"
#include "notes_platform/formula/store_note_context.h"
#include "notes_platform/store/lmbcs.h"
#include "notes_platform/store/value_codec.h"

namespace notes::automation {
namespace {

std::optional<formula::Formula> compileOrRaise(const QString& text) {
  formula::CompileError failure{};
  std::optional<formula::Formula> compiled = formula::Formula::compile(text, &failure);
  if (!compiled)
    raise(error::FormulaError, source::View,
          {formula::compileErrorMessage(static_cast<quint16>(failure.code))});
  return compiled;
}

// Each value of a column value as a sorting key (an error value sorts as empty).
std::vector<ViewKey> keysOf(const formula::Value& value) {
  std::vector<ViewKey> keys;
  switch (value.type()) {
    case formula::Value::Type::Text:
      for (const QString& t : value.textList())
        keys.push_back({t.isEmpty() ? ViewKey::Kind::Empty : ViewKey::Kind::Text, 0, 0, t});
      break;
    case formula::Value::Type::Number:
      for (double n : value.numberList()) keys.push_back({ViewKey::Kind::Number, n, 0, {}});
      break;
    case formula::Value::Type::Time:
      for (const formula::DateTime& t : value.timeList())
        keys.push_back({ViewKey::Kind::Time, 0, formula::orderKey(t), {}});
      break;
    case formula::Value::Type::Error:
      break;
  }
  if (keys.empty()) keys.push_back({});
  return keys;
}

QString keyText(const ViewKey& key, const formula::Value& value, std::size_t index) {
  if (key.kind == ViewKey::Kind::Empty) return {};
  const QStringList texts = value.toTexts();
  return index < static_cast<std::size_t>(texts.size()) ? texts[static_cast<qsizetype>(index)] : QString();
}

// A sorting value as the sort compares it: a text with surrogates (whose folding depends on the pair)
// compares the slow way.
struct SortKey {
  ViewKey key;
  bool plainText = false;
};

SortKey sortKeyOf(ViewKey key) {
  const bool plain = key.kind == ViewKey::Kind::Text && !hasSurrogates(key.text);
  return SortKey{std::move(key), plain};
}

int compareSortKeys(const SortKey& a, const SortKey& b) {
  if (a.plainText && b.plainText) return compareTexts(a.key.text, b.key.text);
  return compareViewKeys(a.key, b.key);
}

// The first sorting value of an item's value: a plain text is read straight from the item.
ViewKey firstKeyOfItem(QByteArrayView value) {
  if (store::dataTypeOf(value) == TYPE_TEXT) {
    QString text = store::fromLmbcs(store::dataOf(value));
    return {text.isEmpty() ? ViewKey::Kind::Empty : ViewKey::Kind::Text, 0, 0, std::move(text)};
  }
  return keysOf(formula::valueFromItem(value).value_or(formula::Value())).front();
}

// Whether a selection formula is the one that selects every document, which then needs no evaluation.
bool selectsEverything(const QString& selection) {
  QString text = selection;
  text.remove(QRegularExpression(QStringLiteral("\\s+")));
  if (text.endsWith(QLatin1Char(';'))) text.chop(1);
  return text.compare(QLatin1String("SELECT@All"), Qt::CaseInsensitive) == 0;
}

// A row of the view before it is sorted: a document, or a document under one value of each categorised
// column. Its keys and categories lie in the computation's lists, from these offsets on; its first key's
// text, when it is one without surrogates, is at hand in the row itself, which spares the sort a look-up.
struct Row {
  NOTEID noteId;
  std::uint32_t keys;        // one per sorted column
  std::uint32_t categories;  // one per categorised column
  qsizetype firstTextSize;   // -1 without such a text
  const char16_t* firstText;
};

// The rows in the view's order: by the sorted columns' keys, then by note ID; rows that tie on both (a
// document under two categories that compare equal) keep the order they were made in, which their keys'
// offsets give. When the first sorted column holds texts, they are sorted through their characters
// (sortByText) rather than by comparing whole texts, and the rows without a text stand apart: before the
// texts, as their kinds sort, or after them when the column is descending.
std::vector<std::uint32_t> sortedRows(const std::vector<Row>& rows, const std::vector<SortKey>& keys,
                                      const ViewDesign& design,
                                      const std::vector<std::size_t>& sortedColumns) {
  std::vector<std::uint32_t> order(rows.size());
  for (std::size_t r = 0; r < order.size(); ++r) order[r] = static_cast<std::uint32_t>(r);
  if (sortedColumns.empty()) return order;
  const auto compareFrom = [&](const Row& a, const Row& b, std::size_t first) {
    for (std::size_t k = first; k < sortedColumns.size(); ++k) {
      int c = k == 0 && a.firstText && b.firstText ? compareTexts(QStringView(a.firstText, a.firstTextSize),
                                                                  QStringView(b.firstText, b.firstTextSize))
                                                   : compareSortKeys(keys[a.keys + k], keys[b.keys + k]);
      if (design.columns[sortedColumns[k]].descending) c = -c;
      if (c != 0) return c < 0;
    }
    return a.noteId != b.noteId ? a.noteId < b.noteId : a.keys < b.keys;
  };
  const auto less = [&](std::uint32_t a, std::uint32_t b) { return compareFrom(rows[a], rows[b], 0); };
  // A text with surrogates compares with the others only whole.
  if (std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        return !row.firstText && keys[row.keys].key.kind == ViewKey::Kind::Text;
      })) {
    std::sort(order.begin(), order.end(), less);
    return order;
  }
  const auto texts =
      std::partition(order.begin(), order.end(), [&](std::uint32_t r) { return !rows[r].firstText; });
  std::sort(order.begin(), texts, less);
  const bool descending = design.columns[sortedColumns.front()].descending;
  sortByText(
      texts, order.end(),
      [&](std::uint32_t r) { return QStringView(rows[r].firstText, rows[r].firstTextSize); }, descending,
      [&](std::uint32_t a, std::uint32_t b) { return compareFrom(rows[a], rows[b], 1); });
  if (descending) std::rotate(order.begin(), texts, order.end());
  return order;
}

// What computing a view needs of its design: the compiled formulas, the items the scan must read
// (none listed: every item) and which columns sort and which of those categorise.
struct ViewPlan {
  std::optional<formula::Formula> selection;
  bool everything = false;  // the selection is SELECT @All, which needs no evaluation
  std::vector<std::optional<formula::Formula>> columnFormulas;
  QStringList itemNames;
  std::vector<std::size_t> sortedColumns;
  std::size_t categoryCount = 0;
};

ViewPlan planView(const ViewDesign& design) {
  ViewPlan plan;
  const QString selectionText =
      design.selectionFormula.trimmed().isEmpty() ? QStringLiteral("SELECT @All") : design.selectionFormula;
  plan.selection = compileOrRaise(selectionText);
  plan.everything = selectsEverything(selectionText);
  // Only documents are scanned, and a document's kind (a profile or not) is told by its "$Name".
  plan.itemNames = QStringList{kProfileNameItem};
  bool everyItem = plan.selection->readsComputedFieldNames();
  plan.itemNames += plan.selection->fieldNames();
  for (const ViewColumn& column : design.columns) {
    plan.columnFormulas.push_back(column.formula.trimmed().isEmpty() ? std::nullopt
                                                                     : compileOrRaise(column.formula));
    if (plan.columnFormulas.back()) {
      plan.itemNames += plan.columnFormulas.back()->fieldNames();
      everyItem = everyItem || plan.columnFormulas.back()->readsComputedFieldNames();
    } else if (column.sorted) {
      plan.itemNames << column.itemName;
    }
  }
  if (everyItem) plan.itemNames.clear();
  for (std::size_t c = 0; c < design.columns.size(); ++c) {
    if (!design.columns[c].sorted) continue;
    plan.sortedColumns.push_back(c);
    if (design.columns[c].categorized) ++plan.categoryCount;
  }
  return plan;
}

// The view's rows as the scan makes them, before they are sorted: their keys and categories lie in
// lists of their own, which the rows point into by offset.
struct UnsortedRows {
  std::vector<Row> rows;
  std::vector<SortKey> keys;        // the rows' sorting values, one per sorted column and row
  std::vector<QString> categories;  // the rows' categories, one per categorised column and row
};

// Takes the scanned documents one at a time: a document the selection chooses gives one row, or one per
// combination of its categorised columns' values.
class RowScan {
 public:
  RowScan(const store::Database& database, const ViewDesign& design, const ViewPlan& plan)
      : database_(database),
        design_(design),
        plan_(plan),
        around_(nullptr, &database),
        columnItems_(design.columns.size(), -1),
        values_(design.columns.size()),
        columnKeys_(design.columns.size()) {}

  bool take(const store::Database::ScannedNote& note) {
    if (!indexed_) indexNames(note);
    if ((note.noteClass() & NOTE_CLASS_ALL) != NOTE_CLASS_DOCUMENT) return true;
    ScannedNoteContext context(note, database_, around_);
    if (isScannedProfile(note, profileName_)) return true;
    if (!plan_.everything && !plan_.selection->evaluate(context).selected) return true;
    addRows(note.id(), readColumnKeys(note, context));
    return true;
  }

  const UnsortedRows& rows() const { return rows_; }
  std::size_t databaseDocuments() const { return databaseDocuments_; }

 private:
  // The scan names its items once, at its first note; so does the list's room.
  void indexNames(const store::Database::ScannedNote& note) {
    databaseDocuments_ = note.noteCount();
    rows_.rows.reserve(note.noteCount());
    rows_.keys.reserve(note.noteCount() * plan_.sortedColumns.size());
    profileName_ = note.nameIndex(kProfileNameItem);
    for (std::size_t c : plan_.sortedColumns)
      if (!plan_.columnFormulas[c]) columnItems_[c] = note.nameIndex(design_.columns[c].itemName);
    indexed_ = true;
  }

  // The values of the columns this view sorts by; returns how many rows the document gives, as a
  // categorised column gives one row per value.
  std::size_t readColumnKeys(const store::Database::ScannedNote& note, ScannedNoteContext& context) {
    std::size_t expanded = 1;
    for (std::size_t c : plan_.sortedColumns) {
      const ViewColumn& column = design_.columns[c];
      const std::optional<formula::Formula>& columnFormula = plan_.columnFormulas[c];
      const auto item =
          columnFormula ? std::nullopt : scannedItemValue(note, columnItems_[c], column.itemName);
      if (!columnFormula && !column.categorized) {
        // Only the first value counts.
        columnKeys_[c].clear();
        columnKeys_[c].push_back(item ? firstKeyOfItem(*item) : ViewKey());
        continue;
      }
      if (columnFormula)
        values_[c] = columnFormula->evaluate(context).value;
      else
        values_[c] = item ? formula::valueFromItem(*item).value_or(formula::Value()) : formula::Value();
      columnKeys_[c] = keysOf(values_[c]);
      if (column.categorized) expanded *= columnKeys_[c].size();
    }
    return expanded;
  }

  // Every combination of the categorised columns' values, the first column's values varying slowest.
  void addRows(NOTEID noteId, std::size_t expanded) {
    for (std::size_t e = 0; e < expanded; ++e) {
      Row row{noteId, static_cast<std::uint32_t>(rows_.keys.size()),
              static_cast<std::uint32_t>(rows_.categories.size()), -1, nullptr};
      std::size_t rest = e;
      std::size_t stride = expanded;
      for (std::size_t c : plan_.sortedColumns) {
        std::size_t k = 0;
        if (design_.columns[c].categorized) {
          stride /= columnKeys_[c].size();
          k = rest / stride;
          rest %= stride;
          rows_.categories.push_back(keyText(columnKeys_[c][k], values_[c], k));
        }
        rows_.keys.push_back(sortKeyOf(columnKeys_[c][k]));
      }
      // A text's characters stay where they are when the list of keys grows.
      if (!plan_.sortedColumns.empty() && rows_.keys[row.keys].plainText) {
        row.firstText = reinterpret_cast<const char16_t*>(rows_.keys[row.keys].key.text.constData());
        row.firstTextSize = rows_.keys[row.keys].key.text.size();
      }
      rows_.rows.push_back(row);
    }
  }

  const store::Database& database_;
  const ViewDesign& design_;
  const ViewPlan& plan_;
  formula::StoreNoteContext around_;
  bool indexed_ = false;
  std::size_t databaseDocuments_ = 0;
  qsizetype profileName_ = -1;
  std::vector<qsizetype> columnItems_;
  std::vector<formula::Value> values_;
  std::vector<std::vector<ViewKey>> columnKeys_;
  UnsortedRows rows_;
};

// The entries in the view's order, each group of a categorised column's value headed by its category
// entry.
ViewContents entriesInOrder(const UnsortedRows& unsorted, const ViewDesign& design, const ViewPlan& plan) {
  ViewContents contents;
  contents.hasSortedColumn = !plan.sortedColumns.empty();
  const std::vector<std::uint32_t> order =
      sortedRows(unsorted.rows, unsorted.keys, design, plan.sortedColumns);
  contents.entries.reserve(unsorted.rows.size());
  const QString* open = nullptr;  // the categories the last row stood under
  for (std::uint32_t r : order) {
    const Row& row = unsorted.rows[r];
    const QString* rowCategories = unsorted.categories.data() + row.categories;
    std::size_t level = 0;
    while (open && level < plan.categoryCount &&
           rowCategories[level].compare(open[level], Qt::CaseInsensitive) == 0)
      ++level;
    for (std::size_t l = level; l < plan.categoryCount; ++l) {
      ViewEntryData category;
      category.isCategory = true;
      category.level = static_cast<int>(l);
      category.category = rowCategories[l];
      contents.entries.push_back(std::move(category));
    }
    open = rowCategories;
    ViewEntryData entry;
    entry.noteId = row.noteId;
    if (!plan.sortedColumns.empty()) entry.firstSortKey = unsorted.keys[row.keys].key;
    contents.entries.push_back(std::move(entry));
    ++contents.documentCount;
  }
  return contents;
}

}  // namespace

int compareViewKeys(const ViewKey& a, const ViewKey& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  switch (a.kind) {
    case ViewKey::Kind::Empty:
      return 0;
    case ViewKey::Kind::Number:
      return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case ViewKey::Kind::Time:
      return a.time < b.time ? -1 : (a.time > b.time ? 1 : 0);
    case ViewKey::Kind::Text: {
      const int c = QString::compare(a.text, b.text, Qt::CaseInsensitive);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
  }
  return 0;
}

ViewKey viewKeyOf(const QVariant& key) {
  switch (key.typeId()) {
    case QMetaType::UnknownType:
      return {};
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
      TIMEDATE t{{ALLDAY, ANYDAY}};
      if (key.typeId() == QMetaType::QDateTime) t = nnotes::timedate::fromDateTime(key.toDateTime());
      if (key.typeId() == QMetaType::QDate) t = nnotes::timedate::fromDate(key.toDate());
      if (key.typeId() == QMetaType::QTime) t = nnotes::timedate::fromTime(key.toTime());
      return {ViewKey::Kind::Time, 0, formula::orderKey(formula::dateTimeFromTimeDate(t)), {}};
    }
    case QMetaType::QString: {
      const QString text = key.toString();
      return {text.isEmpty() ? ViewKey::Kind::Empty : ViewKey::Kind::Text, 0, 0, text};
    }
    default: {
      bool ok = false;
      const double n = key.toDouble(&ok);
      if (ok) return {ViewKey::Kind::Number, n, 0, {}};
      return {ViewKey::Kind::Text, 0, 0, key.toString()};
    }
  }
}

ViewContents computeViewContents(const store::Database& database, const ViewDesign& design) {
  const ViewPlan plan = planView(design);
  RowScan scan(database, design, plan);
  database.scanItems(NOTE_CLASS_DOCUMENT, plan.itemNames,
                     [&](const store::Database::ScannedNote& note) { return scan.take(note); });
  ViewContents contents = entriesInOrder(scan.rows(), design, plan);
  contents.databaseDocuments = scan.databaseDocuments();
  return contents;
}

}  // namespace notes::automation
