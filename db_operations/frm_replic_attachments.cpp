// cmdChkAttachments ("Check attachments in selected DB/View"): writes every file attachment of the
// documents of the view chosen in lstViewNames into the folder named in txtListToPrint, lists the note
// IDs of the documents whose extraction failed in lstAgentNames, and counts in txtProc and
// txtDocsSelected.
#include <QApplication>
#include <QComboBox>
#include <functional>

#include "db_operations/frm_replic.h"
#include "db_operations/list_choice.h"
#include "notes_access/file_helpers.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_embedded_object.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_view.h"
#include "runtime/handler.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "ui_frm_replic.h"

namespace {

// The attachment's name as a file of the target folder: its last path component, so that a stored
// name such as "../../.profile" or "C:\x\y.txt" can never lead out of the folder.
QString fileNameInFolder(const QString& storedName) {
  const qsizetype cut =
      std::max(storedName.lastIndexOf(QLatin1Char('/')), storedName.lastIndexOf(QLatin1Char('\\')));
  const QString name = storedName.mid(cut + 1);
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    throw runtime::RunTimeError(runtime::err::BadFileName);
  return name;
}

}  // namespace

void frmReplic::connectAttachmentHandlers() {
  runtime::connectHandler(ui_->cmdChkAttachments, &QPushButton::clicked, this,
                          &frmReplic::cmdChkAttachments_Click);
}

void frmReplic::cmdChkAttachments_Click() {
  namespace na = notes::automation;
  auto& s = Globals::state();
  std::shared_ptr<na::NotesDocument> doc;  // the document last taken from the view
  // Each step runs under the trap: a failure is reported, charged to the document last taken, and the
  // run goes on with the next step.
  auto step = [&](const std::function<void()>& body) {
    try {
      body();
      return true;
    } catch (...) {
      const runtime::RunTimeError e = runtime::currentError();
      runtime::MsgBox(e.description(), runtime::vbOKOnly | runtime::vbCritical,
                      QStringLiteral("CmdChkAttachments"));
      if (doc) runtime::skipErrors([&] { runtime::addListLine(ui_->lstAgentNames, doc->NoteID()); });
      return false;
    }
  };

  s.gReplicStop = false;
  if (ui_->lstViewNames->count() == 0) return;
  ui_->lstAgentNames->clear();
  runtime::setMousePointer(runtime::vbArrowHourglass);
  std::shared_ptr<na::NotesDatabase> db;
  step([&] {
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    db = s.gSession->GetDatabase(Globals::ServerArgument(ui_->lstServer->currentText()), s.gSrcDbPath);
  });
  if (!ui_->lstViewNames->currentItem()) {
    runtime::MsgBox(QStringLiteral("Please select a view"), runtime::vbOKOnly,
                    QStringLiteral("Extract attachments"));
    runtime::setMousePointer(runtime::vbDefault);
    return;
  }
  std::shared_ptr<na::NotesView> view;
  std::shared_ptr<na::NotesViewEntryCollection> entries;
  std::shared_ptr<na::NotesViewEntry> entry;
  auto required = [](const auto& object) {
    if (!object) runtime::raiseError(runtime::err::ObjectNotSet);
    return object;
  };
  step([&] { view = required(db)->GetView(db_operations::currentText(ui_->lstViewNames)); });
  step([&] { entries = required(view)->AllEntries(); });
  step([&] { entry = required(entries)->GetFirstEntry(); });
  ui_->txtProc->clear();

  const QString folder = ui_->txtListToPrint->text();
  while (entry && !s.gReplicStop) {
    bool isDocument = false;
    step([&] { isDocument = entry->IsDocument(); });
    if (isDocument) {
      step([&] { doc = entry->Document(); });
      bool embedded = false;
      if (doc) step([&] { embedded = doc->HasEmbedded(); });
      std::vector<std::shared_ptr<na::NotesItem>> items;
      if (embedded) step([&] { items = doc->Items(); });
      for (const auto& item : items) {
        step([&] {
          if (item->Name().toUpper() != QLatin1String("$FILE")) return;
          const QVariantList values = item->Values().toList();
          const QString stored = values.isEmpty() ? QString() : values.front().toString();
          const auto attachment = doc->GetAttachment(stored);
          if (attachment) attachment->ExtractFile(folder + QLatin1Char('/') + fileNameInFolder(stored));
        });
      }
      // Between two documents the window answers, so that Stop can end the walk.
      QApplication::processEvents();
    }
    if (s.gReplicStop) {
      s.gReplicStop = false;
      runtime::setMousePointer(runtime::vbDefault);
      return;
    }
    // Should taking the next entry fail, the walk ends rather than staying on this entry.
    if (!step([&] { entry = entries->GetNextEntry(entry); })) entry.reset();
    countUp(ui_->txtProc);
  }
  step([&] { ui_->txtDocsSelected->setText(QString::number(required(view)->AllEntries()->Count())); });
  Globals::PlayDoneSound();
  s.gReplicStop = false;
  runtime::setMousePointer(runtime::vbDefault);
}
