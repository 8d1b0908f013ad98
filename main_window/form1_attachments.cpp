// Attachments in and out of the main window: the current document's file attachments extracted to the
// file panel's folder, and a file of the panel embedded in a rich-text item.
// Controls served: cmdExtractAtt, cmdLoadAtt, drawn in the file panel fraFiles; they read the panel's
// folder and files, txtFieldName and cmbFieldType.
#include <QDir>
#include <QPushButton>

#include "main_window/file_panel.h"
#include "main_window/form1.h"
#include "notes_access/attachment_file.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_embedded_object.h"
#include "notes_platform/automation/notes_item.h"
#include "runtime/error_box.h"
#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "ui_form1.h"

namespace na = notes::automation;

namespace {

const QString kRichTextType = QStringLiteral("RICHTEXT (1) means rich text");

// The file an attachment is extracted to. Its stored name comes from the document, which anyone may
// have written: a name that would reach outside the folder is refused (bad file name).
QString extractionPath(const QString& folder, const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
    runtime::raiseError(runtime::err::BadFileName);
  return QDir(folder).filePath(name);
}

}  // namespace

void Form1::connectAttachmentHandlers() {
  runtime::connectHandler(ui_->cmdExtractAtt, &QPushButton::clicked, this, &Form1::cmdExtractAtt_Click);
  runtime::connectHandler(ui_->cmdLoadAtt, &QPushButton::clicked, this, &Form1::cmdLoadAtt_Click);
}

void Form1::cmdExtractAtt_Click() {
  try {
    // The folder highlighted in the folder list, which is the panel's folder unless the user has
    // highlighted another one without opening it.
    const QString folder = ui_->fraFiles->highlightedFolder();
    if (const auto& doc = Globals::state().gDoc) {
      if (!QDir(folder).exists()) runtime::raiseError(runtime::err::PathNotFound);
      for (const auto& item : doc->Items()) {
        if (item->Type() != 1) continue;
        const auto richText = std::dynamic_pointer_cast<na::NotesRichTextItem>(item);
        if (!richText) continue;
        for (const auto& object : richText->EmbeddedObjects())
          if (object->Type() == na::constants::EMBED_ATTACHMENT)
            Globals::WriteAttachmentFile(*object, extractionPath(folder, object->Name()));
      }
    }
    ui_->fraFiles->refreshFiles();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdExtractAtt_Click"), kForm);
  }
}

void Form1::cmdLoadAtt_Click() {
  try {
    const auto doc = Globals::state().gDoc;
    if (!doc) return;
    const QStringList selected = ui_->fraFiles->selectedFiles();
    if (selected.isEmpty()) return;
    const QString fileName = selected.first();
    const QString path = ui_->fraFiles->fileListPath(fileName);
    const QString fieldName = ui_->txtFieldName->text();

    if (runtime::MsgBox(
            QStringLiteral("Load attachment: ") + fileName + QStringLiteral(" into field ") + fieldName,
            runtime::vbYesNo, QStringLiteral("Load attachment")) != runtime::vbYes)
      return;

    // The type box decides, as the user sees it.
    if (ui_->cmbFieldType->currentText() != kRichTextType) {
      runtime::MsgBox(QStringLiteral("Field is not a rich text!! can't load."),
                      runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("Load attachment"));
      return;
    }
    const auto item = doc->GetFirstItem(fieldName);
    if (!item) runtime::raiseError(runtime::err::ObjectNotSet);
    if (item->Type() != 1) return;
    const auto richText = std::dynamic_pointer_cast<na::NotesRichTextItem>(item);
    if (!richText) return;
    richText->EmbedObject(na::constants::EMBED_ATTACHMENT, QString(), path);
    doc->Save(true, false, true);
    // The window shows the client's document again: the one just changed when it came from the client.
    cmdGetDoc_Click();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdLoadAtt_Click"), kForm);
  }
}
