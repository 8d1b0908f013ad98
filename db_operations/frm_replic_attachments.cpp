// cmdChkAttachments ("Check attachments in selected DB/View"): writes every file attachment of the
// documents of the view chosen in lstViewNames into the folder named in txtListToPrint, lists in
// lstAgentNames the note IDs of the documents whose extraction failed and, with their new names, the
// attachments written under another name than their own, and counts in txtProc and txtDocsSelected.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <functional>

#include "db_operations/frm_replic.h"
#include "db_operations/list_choice.h"
#include "db_operations/replic_run.h"
#include "notes_access/attachment_file.h"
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

// The name under which an attachment goes into the folder when the run has written a file of its own
// name already (stored names "a/same.txt" and "b/same.txt" both end in "same.txt"): "same (2).txt",
// "same (3).txt", ..., the first that the run has not written and the folder does not hold.
QString unwrittenName(const QString& folder, const QString& name, const QSet<QString>& written) {
  if (!written.contains(name)) return name;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? name.left(dot) : name;
  const QString extension = dot > 0 ? name.mid(dot) : QString();
  for (int n = 2;; ++n) {
    const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(extension);
    const QFileInfo there(folder + QLatin1Char('/') + candidate);
    if (!written.contains(candidate) && !there.exists() && !there.isSymLink()) return candidate;
  }
}

}  // namespace

void frmReplic::connectAttachmentHandlers() {
  runtime::connectHandler(ui_->cmdChkAttachments, &QPushButton::clicked, this,
                          &frmReplic::cmdChkAttachments_Click);
}

void frmReplic::cmdChkAttachments_Click() {
  namespace na = notes::automation;
  db_operations::ReplicRun run;
  if (run.refused()) return;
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
  const QString folder = ui_->txtListToPrint->text();
  // An empty box would put the files into the root folder, a relative one wherever the program was
  // started: only a full path names the folder the user means.
  if (folder.isEmpty() || QDir::isRelativePath(folder)) {
    runtime::MsgBox(
        runtime::RunTimeError(runtime::err::PathNotFound).description() + QStringLiteral(": ") + folder,
        runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("CmdChkAttachments"));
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

  QSet<QString> written;  // the names of the files this run wrote into the folder
  while (entry && !s.gReplicStop) {
    bool isDocument = false;
    step([&] { isDocument = entry->IsDocument(); });
    if (isDocument) {
      step([&] { doc = entry->Document(); });
      // A document the view lists under several categories is extracted once.
      bool firstVisit = false;
      if (doc) step([&] { firstVisit = run.firstVisit(doc->NoteID()); });
      bool embedded = false;
      if (firstVisit) step([&] { embedded = doc->HasEmbedded(); });
      std::vector<std::shared_ptr<na::NotesItem>> items;
      if (embedded) step([&] { items = doc->Items(); });
      for (const auto& item : items) {
        step([&] {
          if (item->Name().toUpper() != QLatin1String("$FILE")) return;
          const QVariantList values = item->Values().toList();
          const QString stored = values.isEmpty() ? QString() : values.front().toString();
          const auto attachment = doc->GetAttachment(stored);
          if (!attachment) return;
          const QString own = fileNameInFolder(stored);
          const QString name = unwrittenName(folder, own, written);
          Globals::WriteAttachmentFile(*attachment, folder + QLatin1Char('/') + name);
          written.insert(name);
          if (name != own) runtime::addListLine(ui_->lstAgentNames, doc->NoteID() + QLatin1Char(' ') + name);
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
