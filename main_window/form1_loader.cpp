// The document loader of the main window: the document open in the Notes client, its items listed.
// Controls served: cmdGetDoc, cmdFldtype.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "main_window/field_list_line.h"
#include "main_window/form1.h"
#include "main_window/list_note_id.h"
#include "main_window/note_id_panel.h"
#include "notes_access/create_object.h"
#include "notes_access/item_types.h"
#include "notes_access/required.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_embedded_object.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_ui.h"
#include "runtime/handler.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/rich_text_box.h"
#include "runtime/vb_number.h"
#include "runtime/vb_value.h"
#include "ui_form1.h"

namespace na = notes::automation;
using Globals::Required;
using runtime::skipErrors;

namespace {

const QString kNoDatabase = QStringLiteral("Cann't open DB try again");

}  // namespace

void Form1::connectLoaderHandlers() {
  runtime::connectHandler(ui_->cmdGetDoc, &QPushButton::clicked, this, &Form1::cmdGetDoc_Click);
  runtime::connectHandler(ui_->cmdFldtype, &QPushButton::clicked, this, &Form1::cmdFldtype_Click);
}

// Empties what shows a document: its content, item name, size, flags (and, when asked, the type box)
// and both lists.
void Form1::clearDocumentDisplay(bool withType) {
  ui_->txtFieldContent->setText(QString());
  ui_->txtFieldName->setText(QString());
  if (withType) ui_->cmbFieldType->setEditText(QString());
  ui_->lblSize->setText(QString());
  for (QCheckBox* flag : {ui_->chkSummary, ui_->chkEncrypted, ui_->chkSigned, ui_->chkProtected})
    flag->setCheckState(Qt::Unchecked);
  ui_->idList->clear();
  ui_->fldList->clear();
}

// Reaches the Notes client and its current database; a step that fails leaves what it would set as it
// was (the skip rule of both loader buttons).
void Form1::openClientDatabase() {
  auto& g = Globals::state();
  skipErrors([&] {
    g.gUIWorkspace = Globals::CreateObject<na::NotesUIWorkspace>(QStringLiteral("Notes.NotesUIWorkSpace"));
  });
  skipErrors(
      [&] { g.gSession = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession")); });
  skipErrors([&] { g.gDb = Required(g.gSession)->CurrentDatabase(); });
}

// Says that the client has no database open and lets go of the client.
void Form1::forgetClientDatabase() {
  auto& g = Globals::state();
  runtime::MsgBox(kNoDatabase);
  g.gUIWorkspace.reset();
  g.gSession.reset();
}

// Puts the current document's note ID into the document list, selected, and its universal ID into its box.
void Form1::listDocumentEntry() {
  const auto& doc = Globals::state().gDoc;
  QListWidgetItem* entry =
      runtime::addListLine(ui_->idList, main_window::listNoteId(Globals::Required(doc)->NoteID()));
  ui_->fraNoteId->showUniversalId(doc->UniversalID());
  ui_->idList->setCurrentItem(entry);
}

void Form1::cmdGetDoc_Click() {
  // Every step runs under the skip rule: a step that fails is left out without a message and what it
  // would have set keeps its value.
  auto& g = Globals::state();
  openClientDatabase();
  if (!g.gDb) {
    skipErrors([&] { cmdGetProfiels_Click(); });
    forgetClientDatabase();
    return;
  }
  skipErrors([&] {
    ui_->lastModified->setText(QStringLiteral("Database size: ") + runtime::numberText(g.gDb->Size()) +
                               QStringLiteral(" bytes"));
  });
  g.gDoc.reset();
  skipErrors([&] { g.gDoc = Required(Required(g.gUIWorkspace)->CurrentDocument())->Document(); });
  if (!g.gDoc) {
    skipErrors([&] {
      auto unprocessed = Required(g.gDb->UnprocessedDocuments());
      if (unprocessed->Count() > 0) g.gDoc = unprocessed->GetFirstDocument();
    });
  }
  if (!g.gDoc) {
    skipErrors([&] { cmdGetProfiels_Click(); });
    return;
  }
  skipErrors([&] {
    setWindowTitle(QStringLiteral("Current UI document in: ") + Globals::ServerCommonName(g.gDb->Server()) +
                   QStringLiteral("!!") + g.gDb->FilePath());
  });
  skipErrors([&] { clearDocumentDisplay(/*withType=*/true); });
  skipErrors([&] { listDocumentEntry(); });
  g.gAttachSizes.Clear();
  skipErrors([&] {
    const auto items = g.gDoc->Items();
    int width = 0;
    for (const auto& item : items) width = std::max(width, static_cast<int>(item->Name().size()) + 2);
    for (const auto& item : items) {
      skipErrors([&] {
        const QString name = item->Name();
        QString text;
        skipErrors([&] { text = item->Text(); });
        if (name == QLatin1String("$FILE")) {
          skipErrors([&] {
            text = runtime::generalText(item->Values().toList().value(0));
            const auto attachment = Required(g.gDoc->GetAttachment(text));
            const qint32 size = runtime::CLng(static_cast<double>(attachment->FileSize()));
            if (!g.gAttachSizes.Exists(text)) g.gAttachSizes.Add(QString::number(size), text);
          });
        }
        main_window::addFieldListLine(ui_->fldList, name, main_window::fieldListLine(name, text, width));
      });
    }
  });
  // The "Body:" step: the first line, in the order shown, of an item named exactly Body.
  skipErrors([&] {
    for (int row = 0; row < ui_->fldList->count(); ++row) {
      if (!ui_->fldList->item(row)->text().startsWith(QLatin1String("Body:"))) continue;
      ui_->fldList->setCurrentRow(row);
      const QListWidgetItem* entry = ui_->idList->currentItem();
      const QString entryText = entry ? entry->text() : QString();
      ui_->txtSearch->setText(Globals::LeftFrom(entryText, QStringLiteral(" ")));
      ui_->chkCase->setCheckState(Qt::Unchecked);
      fldList_Click();
      break;
    }
  });
  skipErrors([&] {
    ui_->txtFieldContent->setSelStart(1);
    ui_->txtFieldContent->setSelLength(0);
  });
  skipErrors([&] { ui_->lblCounter->setText(QString::number(ui_->idList->count())); });
  g.gDocSource = QStringLiteral("UIDOC");
}

void Form1::cmdFldtype_Click() {
  auto& g = Globals::state();
  openClientDatabase();
  if (!g.gDb) {
    forgetClientDatabase();
    return;
  }
  g.gDoc.reset();
  skipErrors([&] { g.gDoc = Required(Required(g.gUIWorkspace)->CurrentDocument())->Document(); });
  if (!g.gDoc) {
    runtime::MsgBox(QStringLiteral("Cann't open document try again"));
    return;
  }
  skipErrors([&] { clearDocumentDisplay(/*withType=*/false); });
  skipErrors([&] { listDocumentEntry(); });
  skipErrors([&] {
    const QString filter = ui_->cmbFieldType->currentText();
    for (const auto& item : g.gDoc->Items()) {
      skipErrors([&] {
        const QString name = item->Name();
        const QString code = QString::number(Required(g.gDoc->GetFirstItem(name))->Type());
        if (!g.gDocTypes.Exists(code) || g.gDocTypes.Item(code).toString() != filter) return;
        const QString text = name.toUpper() == QLatin1String("$FILE")
                                 ? runtime::generalText(item->Values().toList().value(0))
                                 : item->Text();
        main_window::addFieldListLine(ui_->fldList, name, name + QStringLiteral(": ") + text);
      });
    }
  });
  skipErrors([&] { ui_->lblCounter->setText(QString::number(ui_->idList->count())); });
}
