#include "notes_access/collection_batch.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>

#include "notes_access/file_helpers.h"
#include "notes_access/item_values.h"
#include "notes_access/main_window_controls.h"
#include "notes_access/required.h"
#include "notes_access/save_whole.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "runtime/error_box.h"
#include "runtime/message_box.h"
#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace na = notes::automation;

namespace {

// The boxes a mode works with. The walk does not yield, so they hold the same texts for every entry:
// they are read once, before it.
struct BoxTexts {
  QString content;              // mode 2
  QString search, replacement;  // modes 3 (rich text) and 4
};

BoxTexts boxTexts(const MainWindowControls* main, std::int16_t mode) {
  BoxTexts texts;
  if (!main) return texts;
  if (mode == kCollAddItem) texts.content = main->txtFieldContent()->text();
  if (mode == kCollOverwriteItem || mode == kCollReplaceAll) {
    texts.search = main->txtSearch()->text();
    texts.replacement = main->txtReplace()->text();
  }
  return texts;
}

// Mode 2. The new value is worked out before the document is touched, and the old item goes in the
// same save as the new one comes, so a document is never stored without the item.
void addTypedItem(na::NotesDocument& doc, const QString& fieldName, std::int16_t code,
                  const QString& content) {
  const QVariant value = code == kRichTextItem ? QVariant() : NewItemValue(code, content);
  if (doc.HasItem(fieldName)) doc.RemoveItem(fieldName);
  if (code == kRichTextItem) {
    doc.CreateRichTextItem(fieldName)->AppendText(content);
  } else {
    auto item = doc.ReplaceItemValue(fieldName, value);
    if (code == kReadersItem) item->setIsReaders(true);
  }
  SaveWhole(doc);
}

// Mode 3: the item keeps its type; a document without the item is not saved. A content that does not
// read in the item's type stops the walk before the document is changed.
void overwriteItem(na::NotesDocument& doc, const QString& fieldName, const QString& content,
                   const BoxTexts& boxes) {
  auto item = doc.GetFirstItem(fieldName);
  if (!item) return;
  const int type = item->Type();
  if (type == kRichTextItem) {
    if (!boxes.search.isEmpty() || !boxes.replacement.isEmpty())
      if (auto richText = std::dynamic_pointer_cast<na::NotesRichTextItem>(item))
        ReplaceInRichText(*richText, boxes.search, boxes.replacement);
  } else if (IsWritableByValue(type)) {
    const QVariantList held = type == kNumbersItem ? doc.GetItemValue(fieldName) : QVariantList();
    if (const std::optional<QVariant> value = OverwriteValue(type, content, held))
      doc.ReplaceItemValue(fieldName, *value);
  }
  SaveWhole(doc);
}

void endState(MainWindowControls* main) {
  SharedState& st = state();
  runtime::setMousePointer(runtime::vbDefault);
  st.gDoc.reset();
  PlayDoneSound();
  if (!main) return;
  QListWidget* list = main->idList();
  if (list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::Select);
  main->txtFieldContent()->setText(QString());
}

}  // namespace

QVariant procCollection(std::int16_t mode, const QString& fieldName, const QString& parameter) {
  SharedState& st = state();
  MainWindowControls* main = MainWindow();
  QListWidget* list = main ? main->idList() : nullptr;
  runtime::setMousePointer(runtime::vbHourglass);
  try {
    const BoxTexts boxes = boxTexts(main, mode);
    const int last = list ? list->count() : 0;
    for (int i = 0; i < last; ++i) {
      if (list->count() <= i) break;
      const QString noteId = RightFrom(list->item(i)->text(), QStringLiteral("# "));
      st.gDoc = Required(st.gDb)->GetDocumentByID(noteId);
      if (!st.gDoc) continue;
      na::NotesDocument& doc = *st.gDoc;
      if (mode == kCollDeleteItem) {
        doc.RemoveItem(fieldName);
        SaveWhole(doc);
      } else if (mode == kCollAddItem) {
        const std::int16_t code = runtime::CInt(runtime::Val(parameter));
        if (IsAddableType(code)) addTypedItem(doc, fieldName, code, boxes.content);
      } else if (mode == kCollOverwriteItem) {
        overwriteItem(doc, fieldName, parameter, boxes);
      } else if (mode == kCollReplaceAll) {
        if (boxes.search.isEmpty() || boxes.replacement.isEmpty()) {
          runtime::MsgBox(QStringLiteral("Search or Replace fields are empty !!"), runtime::vbInformation,
                          QStringLiteral("Replace all fields"));
          break;
        }
        if (ReplaceInEveryItem(doc, boxes.search, boxes.replacement)) SaveWhole(doc, true);
      }
    }
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("procCollection"));
  }
  endState(main);
  return {};
}

}  // namespace Globals
