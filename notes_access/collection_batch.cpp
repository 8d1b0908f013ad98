#include "notes_access/collection_batch.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>

#include "notes_access/file_helpers.h"
#include "notes_access/form_lookup.h"
#include "notes_access/item_values.h"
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

const QString kForm = QStringLiteral("Form1");

QString boxText(const QString& name) {
  auto* box = FindControl<QLineEdit>(kForm, name);
  return box ? box->text() : QString();
}

runtime::RichTextBox* contentBox() {
  return FindControl<runtime::RichTextBox>(kForm, QStringLiteral("txtFieldContent"));
}

QString contentText() {
  runtime::RichTextBox* box = contentBox();
  return box ? box->text() : QString();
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
void overwriteItem(na::NotesDocument& doc, const QString& fieldName, const QString& content) {
  auto item = doc.GetFirstItem(fieldName);
  if (!item) return;
  const int type = item->Type();
  if (type == kRichTextItem) {
    const QString search = boxText(QStringLiteral("txtSearch"));
    const QString replacement = boxText(QStringLiteral("txtReplace"));
    if (!search.isEmpty() || !replacement.isEmpty())
      if (auto richText = std::dynamic_pointer_cast<na::NotesRichTextItem>(item))
        ReplaceInRichText(*richText, search, replacement);
  } else if (IsWritableByValue(type)) {
    const QVariantList held = type == kNumbersItem ? doc.GetItemValue(fieldName) : QVariantList();
    if (const std::optional<QVariant> value = OverwriteValue(type, content, held))
      doc.ReplaceItemValue(fieldName, *value);
  }
  SaveWhole(doc);
}

void endState(QListWidget* list) {
  SharedState& st = state();
  runtime::setMousePointer(runtime::vbDefault);
  st.gDoc.reset();
  PlayDoneSound();
  if (list && list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::Select);
  if (runtime::RichTextBox* box = contentBox()) box->setText(QString());
}

}  // namespace

QVariant procCollection(std::int16_t mode, const QString& fieldName, const QString& parameter) {
  SharedState& st = state();
  auto* list = FindControl<QListWidget>(kForm, QStringLiteral("idList"));
  runtime::setMousePointer(runtime::vbHourglass);
  try {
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
        if (IsAddableType(code)) addTypedItem(doc, fieldName, code, contentText());
      } else if (mode == kCollOverwriteItem) {
        overwriteItem(doc, fieldName, parameter);
      } else if (mode == kCollReplaceAll) {
        const QString search = boxText(QStringLiteral("txtSearch"));
        const QString replacement = boxText(QStringLiteral("txtReplace"));
        if (search.isEmpty() || replacement.isEmpty()) {
          runtime::MsgBox(QStringLiteral("Search or Replace fields are empty !!"), runtime::vbInformation,
                          QStringLiteral("Replace all fields"));
          break;
        }
        if (ReplaceInEveryItem(doc, search, replacement)) SaveWhole(doc, true);
      }
    }
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("procCollection"));
  }
  endState(list);
  return {};
}

}  // namespace Globals
