#include "notes_platform/automation/view_format.h"

#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/formula_text.h"
#include "notes_platform/store/byte_io.h"
#include "notes_platform/store/lmbcs.h"
#include "notes_platform/store/value_codec.h"

namespace notes::automation {
namespace {

constexpr WORD kViewFormatVersion = 1;
enum ColumnFlags : WORD { kSorted = 1, kDescending = 2, kCategorized = 4 };

}  // namespace

std::optional<std::vector<ViewColumn>> decodeViewColumns(QByteArrayView value) {
  if (store::dataTypeOf(value) != TYPE_VIEW_FORMAT) return std::nullopt;
  store::ByteReader in(store::dataOf(value));
  if (in.word() != kViewFormatVersion) return std::nullopt;
  const WORD count = in.word();
  std::vector<ViewColumn> columns;
  for (WORD i = 0; i < count && in.ok(); ++i) {
    const WORD flags = in.word();
    const WORD titleLength = in.word();
    const WORD nameLength = in.word();
    const WORD formulaLength = in.word();
    ViewColumn column;
    column.title = store::fromLmbcs(in.bytes(titleLength));
    column.itemName = store::fromLmbcs(in.bytes(nameLength));
    column.formula = store::fromLmbcs(in.bytes(formulaLength));
    column.categorized = flags & kCategorized;
    column.sorted = (flags & kSorted) || column.categorized;
    column.descending = flags & kDescending;
    columns.push_back(std::move(column));
  }
  if (!in.ok()) return std::nullopt;
  return columns;
}

QByteArray encodeViewColumns(const std::vector<ViewColumn>& columns) {
  store::ByteWriter out;
  out.word(TYPE_VIEW_FORMAT);
  out.word(kViewFormatVersion);
  out.word(static_cast<WORD>(columns.size()));
  for (const ViewColumn& column : columns) {
    const QByteArray title = store::toLmbcs(column.title).left(0xFFFF);
    const QByteArray name = store::toLmbcs(column.itemName).left(0xFFFF);
    const QByteArray formula = store::toLmbcs(column.formula).left(0xFFFF);
    out.word(static_cast<WORD>((column.sorted ? kSorted : 0) | (column.descending ? kDescending : 0) |
                               (column.categorized ? kCategorized : 0)));
    out.word(static_cast<WORD>(title.size()));
    out.word(static_cast<WORD>(name.size()));
    out.word(static_cast<WORD>(formula.size()));
    out.bytes(title);
    out.bytes(name);
    out.bytes(formula);
  }
  return out.take();
}

std::optional<ViewDesign> ViewDesign::read(const store::Note& note) {
  if ((note.noteClass() & NOTE_CLASS_VIEW) == 0) return std::nullopt;
  ViewDesign design;
  if (const store::Item* title = note.item(u"$TITLE")) {
    auto texts = store::decodeTexts(title->value);
    design.title = texts && !texts->isEmpty() ? texts->first() : QString();
  }
  design.selectionFormula.clear();
  if (const store::Item* formula = note.item(u"$FORMULA")) {
    auto text = formulaTextOf(formula->value);
    if (!text) return std::nullopt;
    design.selectionFormula = *text;
  }
  if (const store::Item* format = note.item(u"$VIEWFORMAT")) {
    auto columns = decodeViewColumns(format->value);
    if (!columns) return std::nullopt;
    design.columns = std::move(*columns);
  }
  design.folder = kindOf(note) == NoteKind::Folder;
  return design;
}

std::optional<store::Note> ViewDesign::toNote() const {
  std::optional<QByteArray> formula = encodeFormula(selectionFormula);
  if (!formula) return std::nullopt;
  for (const ViewColumn& column : columns)
    if (!column.formula.isEmpty() && !encodeFormula(column.formula)) return std::nullopt;
  store::Note note(NOTE_CLASS_VIEW);
  note.appendItem({QStringLiteral("$TITLE"), ITEM_SUMMARY, store::encodeText(title)});
  note.appendItem({QStringLiteral("$FORMULA"), 0, *formula});
  note.appendItem({QStringLiteral("$VIEWFORMAT"), 0, encodeViewColumns(columns)});
  if (folder)
    note.appendItem(
        {QStringLiteral("$Flags"), ITEM_SUMMARY, store::encodeText(kindMark(NoteKind::Folder).flag)});
  return note;
}

}  // namespace notes::automation
