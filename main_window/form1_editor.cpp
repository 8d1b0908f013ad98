// The field editor of the main window: adds, overwrites, replaces and deletes the items of the current
// document, saving each change at once, and finds the next field or document that holds a text.
// Controls served: cmdAddField, cmdOverwrite, cmdSearchReplaceAll, cmdReplace, cmdSearch, txtSearch,
// cmdDelField.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "main_window/field_list_line.h"
#include "main_window/form1.h"
#include "notes_access/item_size.h"
#include "notes_access/item_values.h"
#include "notes_access/required.h"
#include "notes_access/save_whole.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "runtime/error_box.h"
#include "runtime/event_hook.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"
#include "runtime/text_search.h"
#include "runtime/vb_number.h"
#include "runtime/vb_value.h"
#include "ui_form1.h"

namespace na = notes::automation;
using Globals::Required;

namespace {

const QString kReload = QStringLiteral(" (please Reload the document again)");
const QString kNotImplemented = QStringLiteral("Not implemented for the field type !!");
// The error number of the Notes automation classes' general failures, which the overwrite steps over.
constexpr int kNotesError = 4000;

// The type code of the type box's text: the number between its first "(" and the next ")".
std::int16_t typeCodeOf(const QString& typeBoxText) {
  const QString rest = typeBoxText.mid(typeBoxText.indexOf(u'(') + 1);
  const qsizetype close = rest.indexOf(u')');
  if (close < 0) runtime::raiseError(runtime::err::InvalidCall);
  return runtime::CInt(runtime::Val(rest.left(close)));
}

void showEditorError(const QString& title) {
  runtime::MsgBox(runtime::currentError().description() + kReload, runtime::vbInformation, title);
}

}  // namespace

void Form1::connectEditorHandlers() {
  runtime::connectHandler(ui_->cmdAddField, &QPushButton::clicked, this, &Form1::cmdAddField_Click);
  runtime::connectHandler(ui_->cmdOverwrite, &QPushButton::clicked, this, &Form1::cmdOverwrite_Click);
  runtime::connectHandler(ui_->cmdSearchReplaceAll, &QPushButton::clicked, this,
                          &Form1::cmdSearchReplaceAll_Click);
  runtime::connectHandler(ui_->cmdReplace, &QPushButton::clicked, this, &Form1::cmdReplace_Click);
  runtime::connectHandler(ui_->cmdSearch, &QPushButton::clicked, this, &Form1::cmdSearch_Click);
  runtime::connectHandler(ui_->cmdDelField, &QPushButton::clicked, this, &Form1::cmdDelField_Click);
  runtime::hookEvents(ui_->txtSearch, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    txtSearch_KeyDown(runtime::keyCode(key->key()), runtime::shiftStateOf(*key));
    return false;
  });
}

// Writes the four flag boxes into the item: set for a checked or grayed box.
static void writeItemFlags(na::NotesItem& item, const Ui::Form1& ui) {
  item.setIsSummary(ui.chkSummary->checkState() != Qt::Unchecked);
  item.setIsEncrypted(ui.chkEncrypted->checkState() != Qt::Unchecked);
  item.setIsSigned(ui.chkSigned->checkState() != Qt::Unchecked);
  item.setIsProtected(ui.chkProtected->checkState() != Qt::Unchecked);
}

void Form1::cmdAddField_Click() {
  auto& g = Globals::state();
  const QString name = ui_->txtFieldName->text();
  if (!g.gDoc) return;
  try {
    if (g.gDoc->HasItem(name)) {
      runtime::MsgBox(QStringLiteral("Item name allready exits!"), runtime::vbOKOnly,
                      QStringLiteral("Add field"));
      return;
    }
    const std::int16_t code = typeCodeOf(ui_->cmbFieldType->currentText());
    if (!Globals::IsAddableType(code)) {
      runtime::MsgBox(kNotImplemented, runtime::vbExclamation, QStringLiteral("Lorquin"));
      return;
    }
    if (code == Globals::kRichTextItem) {
      g.gRTItem = g.gDoc->CreateRichTextItem(name);
    } else {
      g.gDoc->ReplaceItemValue(name, Globals::NewItemValue(code, ui_->txtFieldContent->text()));
      if (code == Globals::kReadersItem) Required(g.gDoc->GetFirstItem(name))->setIsReaders(true);
    }
    writeItemFlags(*Required(g.gDoc->GetFirstItem(name)), *ui_);
    if (name != QLatin1String("$FILE"))
      ui_->lblSize->setText(QString::number(Globals::GetItemSize(name)) + QStringLiteral(" bytes"));
    Globals::SaveWhole(*g.gDoc);
  } catch (...) {
    showEditorError(QStringLiteral("Error in AddField"));
    return;
  }
  g.gUIWorkspace.reset();
  g.gSession.reset();
  g.gDb.reset();
  g.gDoc.reset();
  g.gRTItem.reset();
  cmdGetDoc_Click();
}

void Form1::cmdOverwrite_Click() {
  auto& g = Globals::state();
  const QListWidgetItem* selected = ui_->fldList->currentItem();
  if (!selected || !selected->isSelected() || !g.gDoc) return;
  // A failure of the Notes classes' general kind while the item is read or its flags written skips that
  // step. Writing the new value and saving are not skipped: a value or a save that the platform refuses
  // is reported, so that an overwrite that stored nothing never looks stored.
  const auto step = [](const std::function<void()>& body) {
    try {
      body();
    } catch (...) {
      if (runtime::currentError().number() != kNotesError) throw;
    }
  };
  try {
    const QString name = main_window::fieldNameOf(*selected);
    std::shared_ptr<na::NotesItem> item;
    step([&] { item = g.gDoc->GetFirstItem(name); });
    int type = 0;
    step([&] { type = Required(item)->Type(); });
    const QString content = ui_->txtFieldContent->text();
    const QString search = ui_->txtSearch->text();
    const QString replacement = ui_->txtReplace->text();
    if (type == Globals::kRichTextItem) {
      if (!search.isEmpty() || !replacement.isEmpty()) {
        if (replacement.isEmpty()) {
          runtime::MsgBox(QStringLiteral("Replace text is empty!!"), runtime::vbInformation,
                          QStringLiteral("Error in Overwrite"));
          return;
        }
        auto richText = Required(std::dynamic_pointer_cast<na::NotesRichTextItem>(item));
        Globals::ReplaceInRichText(*richText, search, replacement);
      }
    } else if (Globals::IsWritableByValue(type)) {
      QVariantList held;
      if (type == Globals::kNumbersItem) step([&] { held = g.gDoc->GetItemValue(name); });
      // The value is worked out before anything is written: a content that does not read in the
      // item's type (error 13) leaves the document as it was.
      if (const std::optional<QVariant> value = Globals::OverwriteValue(type, content, held))
        g.gDoc->ReplaceItemValue(name, *value);
    } else {
      runtime::MsgBox(kNotImplemented, runtime::vbExclamation, QStringLiteral("Lorquin"));
    }
    step([&] { writeItemFlags(*Required(item), *ui_); });
    Globals::SaveWhole(*g.gDoc);
    step([&] {
      ui_->lblSize->setText(QString::number(Globals::GetItemSize(name)) + QStringLiteral(" bytes"));
    });
  } catch (...) {
    showEditorError(QStringLiteral("Error in Overwrite"));
    return;
  }
  if (g.gDocSource == QLatin1String("UIDOC")) {
    g.gUIWorkspace.reset();
    g.gSession.reset();
    g.gDb.reset();
    g.gDoc.reset();
    cmdGetDoc_Click();
  } else if (g.gDocSource == QLatin1String("PROFILE") || g.gDocSource == QLatin1String("DESIGN")) {
    cmdidList_Click();
  }
}

void Form1::cmdSearchReplaceAll_Click() {
  auto& g = Globals::state();
  const QString search = ui_->txtSearch->text();
  const QString replacement = ui_->txtReplace->text();
  if (search.isEmpty() || replacement.isEmpty()) {
    runtime::MsgBox(QStringLiteral("Search or Replace fields are empty !!"), runtime::vbInformation,
                    QStringLiteral("Replace all fields"));
    return;
  }
  try {
    // Items that could not be written back in their own type (an attachment's "$FILE", a compiled
    // formula) keep their values, so that a search text found in them destroys nothing.
    if (!Globals::ReplaceInEveryItem(*Required(g.gDoc), search, replacement)) return;
    Globals::SaveWhole(*g.gDoc, true);
  } catch (...) {
    showEditorError(QStringLiteral("Error in SeachReplaceAll"));
    return;
  }
  g.gDoc.reset();
  cmdGetDoc_Click();
}

void Form1::cmdReplace_Click() {
  runtime::RichTextBox* box = ui_->txtFieldContent;
  box->setSelColor(QColor(0, 0, 0));
  box->setText(Globals::ReplaceAll(box->text(), ui_->txtSearch->text(), ui_->txtReplace->text()));
  box->update();
}

void Form1::cmdSearch_Click() {
  try {
    auto& g = Globals::state();
    const QString search = ui_->txtSearch->text();
    if (search.isEmpty()) return;
    // Grayed compares without case, as unchecked does.
    const bool exact = ui_->chkCase->checkState() == Qt::Checked;
    const bool inCollection = ui_->chkProfile->checkState() != Qt::Unchecked;
    QListWidget* list = inCollection ? ui_->idList : ui_->fldList;

    const auto matches = [&](int row) {
      const QListWidgetItem* line = list->item(row);
      if (runtime::containsText(line->text(), search, exact)) return true;
      if (inCollection || !g.gDoc) return false;
      // The row's own item: its name may itself hold ": ".
      const QVariantList values = g.gDoc->GetItemValue(main_window::fieldNameOf(*line));
      QString joined;
      for (const QVariant& value : values) joined += runtime::generalText(value);
      return !joined.isEmpty() && runtime::containsText(joined, search, exact);
    };
    const auto scanFrom = [&](int from) {
      for (int row = from; row < list->count(); ++row) {
        if (!matches(row)) continue;
        if (inCollection) {
          list->item(row)->setSelected(true);
          list->setCurrentRow(row, QItemSelectionModel::Select);
          idList_DblClick();
        } else {
          list->setCurrentRow(row);
          fldList_Click();
        }
        // searchStart_ is 16-bit: past row 32,766 the next start overflows (run-time error 6, shown by
        // the trap below) instead of wrapping to a negative row.
        searchStart_ = runtime::CInt(row + 1);
        return true;
      }
      return false;
    };

    if (!inCollection && searchStart_ >= list->count()) searchStart_ = 0;
    const int from = searchStart_;
    if (scanFrom(from)) return;
    searchStart_ = 0;
    if (from > 0) scanFrom(0);
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdSearch_Click"), kForm);
  }
}

void Form1::txtSearch_KeyDown(int keyCode, int /*shift*/) {
  try {
    if (keyCode == 13) cmdSearch_Click();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("txtSearch_KeyDown"), kForm);
  }
}

void Form1::cmdDelField_Click() {
  auto& g = Globals::state();
  QListWidgetItem* selected = ui_->fldList->currentItem();
  if (!selected || !selected->isSelected() || !g.gDoc) return;
  try {
    g.gDoc->RemoveItem(main_window::fieldNameOf(*selected));
    Globals::SaveWhole(*g.gDoc);
    delete ui_->fldList->takeItem(ui_->fldList->row(selected));
    ui_->txtFieldName->clear();
    ui_->cmbFieldType->setEditText(QString());
    ui_->txtFieldContent->setText(QString());
    for (QCheckBox* flag : {ui_->chkSummary, ui_->chkEncrypted, ui_->chkSigned, ui_->chkProtected})
      flag->setCheckState(Qt::Unchecked);
    ui_->lblSize->setText(QString());
    ui_->fldList->update();
  } catch (...) {
    showEditorError(QStringLiteral("Error in DeleteFiels"));
  }
}
