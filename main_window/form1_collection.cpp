// The collection list and the collection-wide field operations of the main window.
// Controls served: idList, cmdGetProfiels, cmdidList, cmdCollbyFormula, cmdChkFields, cmdFieldTypes,
// cmdDelete, cmdRemColl, cmdDelFieldInCol, cmdAddFieldInColl, cmdWriteDocsInColl, cmdReplAllFieldsInColl.
#include <QItemSelectionModel>

#include "main_window/field_list_line.h"
#include "main_window/form1.h"
#include "main_window/list_note_id.h"
#include "main_window/note_id_panel.h"
#include "notes_access/collection_batch.h"
#include "notes_access/create_object.h"
#include "notes_access/delete_doc.h"
#include "notes_access/item_size.h"
#include "notes_access/required.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_access/window_helpers.h"
#include "notes_platform/automation/notes_agent.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_ui.h"
#include "notes_platform/automation/notes_view.h"
#include "runtime/double_click.h"
#include "runtime/error_box.h"
#include "runtime/handler.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/vb_text.h"
#include "runtime/vb_value.h"
#include "ui_form1.h"

namespace na = notes::automation;
using Globals::state;

namespace {

// Runs one step of a handler whose failing steps are reported and then passed over.
template <class Step>
bool reportedStep(const QString& procedure, Step&& step) {
  // The step runs inside its own try: any exception is shown in the form's error box under the
  // caller's procedure name and becomes false, so the caller goes on with its next step; only the
  // view-formula read in cmdidList_Click tests the result.
  try {
    step();
    return true;
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), procedure, Form1::kForm);
    return false;
  }
}

// The note ID the field readers take from a list line: after the first "# ", else the whole line.
QString lineNoteId(const QString& line) {
  // For example "Main  # 000008F2" gives "000008F2"; the lines cmdCollbyFormula_Click writes hold
  // only the note ID and come back whole.
  return Globals::RightFrom(line, QStringLiteral("# "));
}

// The first of an item's values as the field list shows it; "" for an item without values.
QString firstValueText(const QVariant& values) {
  const QVariantList list = values.toList();
  return list.isEmpty() ? QString() : runtime::generalText(list.first());
}

// Server common name and file path joined by "!!", the form the window titles use to name the
// current database.
QString databaseCaption(na::NotesDatabase& db) {
  return Globals::ServerCommonName(db.Server()) + QStringLiteral("!!") + db.FilePath();
}

}  // namespace

void Form1::connectCollectionHandlers() {
  using runtime::connectHandler;
  connectHandler(ui_->cmdGetProfiels, &QPushButton::clicked, this, &Form1::cmdGetProfiels_Click);
  connectHandler(ui_->cmdidList, &QPushButton::clicked, this, &Form1::cmdidList_Click);
  // A double-click on a collection line loads that line's document, as cmdidList does, but under
  // its own error box.
  runtime::onDoubleClick(ui_->idList, [this] { idList_DblClick(); });
  connectHandler(ui_->cmdCollbyFormula, &QPushButton::clicked, this, &Form1::cmdCollbyFormula_Click);
  connectHandler(ui_->cmdChkFields, &QPushButton::clicked, this, &Form1::cmdChkFields_Click);
  connectHandler(ui_->cmdFieldTypes, &QPushButton::clicked, this, &Form1::cmdFieldTypes_Click);
  connectHandler(ui_->cmdDelete, &QPushButton::clicked, this, &Form1::cmdDelete_Click);
  connectHandler(ui_->cmdRemColl, &QPushButton::clicked, this, &Form1::cmdRemColl_Click);
  connectHandler(ui_->cmdDelFieldInCol, &QPushButton::clicked, this, &Form1::cmdDelFieldInCol_Click);
  connectHandler(ui_->cmdAddFieldInColl, &QPushButton::clicked, this, &Form1::cmdAddFieldInColl_Click);
  connectHandler(ui_->cmdWriteDocsInColl, &QPushButton::clicked, this, &Form1::cmdWriteDocsInColl_Click);
  connectHandler(ui_->cmdReplAllFieldsInColl, &QPushButton::clicked, this,
                 &Form1::cmdReplAllFieldsInColl_Click);
}

// The counter shows how many lines idList holds, which after cmdRemColl_Click is fewer than the
// documents found; the handlers that change the list call this afterwards.
void Form1::showCollectionCount() {
  ui_->lblCounter->setText(QString::number(ui_->idList->count()));
}

void Form1::cmdGetProfiels_Click() {
  const QString proc = QStringLiteral("cmdGetProfiels_Click");
  auto& st = state();
  // If creating the session fails, the error is shown and gDb keeps whatever database it held
  // before, so the test below stops only when there is none at all.
  reportedStep(proc, [&] {
    st.gSession = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession"));
    st.gDb = st.gSession->CurrentDatabase();
  });
  if (!st.gDb) {
    runtime::MsgBox(QStringLiteral("Cann't open DB try again"));
    return;
  }
  reportedStep(proc, [&] {
    ui_->lastModified->setText(QStringLiteral("Database size: ") + runtime::numberText(st.gDb->Size()) +
                               QStringLiteral(" bytes"));
  });
  // Both lists are emptied before the profiles are read, so a failure below leaves an empty or
  // partial list rather than the previous one.
  ui_->idList->clear();
  ui_->fldList->clear();
  reportedStep(proc,
               [&] { setWindowTitle(QStringLiteral("PROFILE documents in: ") + databaseCaption(*st.gDb)); });
  reportedStep(proc, [&] {
    auto profiles = Globals::Required(st.gDb->GetProfileDocCollection());
    const int count = profiles->Count();
    // Profile documents are numbered from 1 to Count here; each one is read in its own step, so a
    // failing profile is reported and the walk goes on with the next number.
    for (int k = 1; k <= count; ++k) {
      reportedStep(proc, [&] {
        st.gDoc = profiles->GetNthDocument(k);
        const QString noteId = Globals::Required(st.gDoc)->NoteID();
        // A line reads as the first $Name value, two spaces, "# " and the note ID, which the field
        // readers split at "# "; a note without an ID is left out.
        if (!noteId.isEmpty())
          runtime::addListLine(ui_->idList, firstValueText(st.gDoc->GetItemValue(QStringLiteral("$Name"))) +
                                                QStringLiteral("  # ") + main_window::listNoteId(noteId));
      });
      // The shared current document is cleared after every profile, so when the walk ends no
      // profile is left as gDoc.
      st.gDoc.reset();
    }
  });
  showCollectionCount();
  // Records that idList now holds profile documents.
  st.gDocSource = QStringLiteral("PROFILE");
}

void Form1::idList_DblClick() {
  try {
    cmdidList_Click();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("idList_DblClick"), kForm);
  }
}

void Form1::cmdidList_Click() {
  const QString proc = QStringLiteral("cmdidList_Click");
  auto& st = state();
  // Without a current database there is nothing to look up, and the field list keeps what it
  // showed.
  if (!st.gDb) return;
  // Cleared before the selection test, so an empty or missing selection leaves the field list
  // empty.
  ui_->fldList->clear();
  QListWidgetItem* entry = ui_->idList->currentItem();
  if (!entry || entry->text().isEmpty()) return;
  const QString line = entry->text();
  // Every path after this point reaches the pointer reset at the end; failing steps are caught
  // inside.
  Globals::SetMousePtr(runtime::vbHourglass);

  const QString separator = QStringLiteral(" # ");
  QString name;
  QString noteId = line;
  // A line "Name|Alias # 000008F2" splits into name "Name", the part before the first "|", and
  // note ID "000008F2"; a line without " # ", such as a bare ID from the formula search, is taken
  // whole as the note ID with no name.
  if (line.contains(separator)) {
    name = Globals::LeftFrom(line, separator);
    if (name.contains(QLatin1Char('|'))) name = Globals::LeftFrom(name, QStringLiteral("|"));
    noteId = Globals::RightFrom(line, separator);
  }
  // Only an 8-character note ID is looked up; any other text leaves gDoc as it was, so the fields
  // listed are those of the document already current.
  if (noteId.size() == 8) {
    // gDoc is reset first so a failed lookup leaves no document rather than the previous one.
    st.gDoc.reset();
    reportedStep(proc, [&] { st.gDoc = st.gDb->GetDocumentByID(noteId); });
  }
  if (st.gDoc) {
    reportedStep(proc, [&] { ui_->fraNoteId->showUniversalId(st.gDoc->UniversalID()); });
    std::vector<std::shared_ptr<na::NotesItem>> items;
    reportedStep(proc, [&] { items = st.gDoc->Items(); });
    // width is the longest item name plus 2 and aligns the value column: names "Body" and
    // "$Revisions" give 12.
    qsizetype width = 0;
    for (const auto& item : items)
      reportedStep(proc, [&] { width = std::max(width, item->Name().size() + 2); });
    // Only while SELECTVIEWS is the selected design entry is the $FORMULA item shown as its view's
    // selection formula, the view being found by the name taken from the line.
    const bool viewsListed = ui_->lstDesigns->currentItem() && ui_->lstDesigns->currentItem()->isSelected() &&
                             ui_->lstDesigns->currentItem()->text() == QStringLiteral("SELECTVIEWS");
    for (const auto& item : items) {
      reportedStep(proc, [&] {
        const QString itemName = item->Name();
        QString text = firstValueText(item->Values());
        if (itemName.toUpper() == QStringLiteral("$FORMULA") && viewsListed) {
          // If the view cannot be read, text keeps the item's own first value and still goes to
          // the content box, but the field name, flags and size are left untouched.
          const bool viewRead = reportedStep(
              proc, [&] { text = Globals::Required(st.gDb->GetView(name))->SelectionFormula(); });
          setContentText(Globals::ReplaceAll(text, QStringLiteral("\n"), QStringLiteral("\r\n")));
          if (viewRead) {
            ui_->txtFieldName->setText(itemName);
            ui_->chkSummary->setCheckState(item->IsSummary() ? Qt::Checked : Qt::Unchecked);
            ui_->chkEncrypted->setCheckState(item->IsEncrypted() ? Qt::Checked : Qt::Unchecked);
            ui_->chkSigned->setCheckState(item->IsSigned() ? Qt::Checked : Qt::Unchecked);
            ui_->chkProtected->setCheckState(item->IsProtected() ? Qt::Checked : Qt::Unchecked);
            ui_->lblSize->setText(QString::number(Globals::GetItemSize(QStringLiteral("$FORMULA"))) +
                                  QStringLiteral(" bytes"));
          }
        }
        // Every item gets a line, $FORMULA included, with its text as chosen above.
        main_window::addFieldListLine(ui_->fldList, itemName,
                                      main_window::fieldListLine(itemName, text, static_cast<int>(width)));
      });
    }
  }
  Globals::SetMousePtr(runtime::vbDefault);
  // After the pointer is reset, the Body field, if listed, is opened in the viewer.
  showBodyField();
}

// Selects the first field line beginning with "Body:", puts the text before the first space of the
// selected collection line into txtSearch with case matching off, and shows the field through
// fldList_Click; with no Body line nothing changes.
void Form1::showBodyField() {
  for (int row = 0; row < ui_->fldList->count(); ++row) {
    if (ui_->fldList->item(row)->text().left(5) != QStringLiteral("Body:")) continue;
    ui_->fldList->setCurrentRow(row);
    const QListWidgetItem* entry = ui_->idList->currentItem();
    // For the line "Memo  # 0000ABCD" the search text is "Memo".
    ui_->txtSearch->setText(Globals::LeftFrom(entry ? entry->text() : QString(), QStringLiteral(" ")));
    ui_->chkCase->setCheckState(Qt::Unchecked);
    fldList_Click();
    return;
  }
}

void Form1::cmdCollbyFormula_Click() {
  auto& st = state();
  // The content box is taken as the selection formula; an empty box does nothing.
  const QString formula = contentText();
  if (formula.isEmpty()) return;
  try {
    auto found = Globals::Required(st.gDb)->Search(formula, QVariant(), 0);
    if (found) {
      // idList is replaced only when something matched; with no match the old lines stay and only
      // the counter is refreshed.
      if (found->Count() > 0) {
        ui_->idList->clear();
        runtime::setMousePointer(runtime::vbHourglass);
        // These lines hold the note ID alone, so cmdidList_Click takes each whole, and
        // cmdFieldTypes_Click passes over them.
        for (auto doc = found->GetFirstDocument(); doc; doc = found->GetNextDocument(doc))
          runtime::addListLine(ui_->idList, main_window::listNoteId(doc->NoteID()));
      }
      showCollectionCount();
    }
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdCollbyFormula_Click"), kForm);
  }
  // Reached after success and after a reported error alike, so the hourglass is reset on both
  // paths.
  runtime::setMousePointer(runtime::vbDefault);
}

void Form1::cmdChkFields_Click() {
  auto& st = state();
  // The box is cleared first and filled only at the end, so any error leaves it empty and shows
  // only the message.
  setContentText(QString());
  try {
    QString report;
    const QString fieldName = ui_->txtFieldName->text();
    for (int i = 0; i < ui_->idList->count(); ++i) {
      const QString noteId = lineNoteId(ui_->idList->item(i)->text());
      // gDoc follows the walk, and afterwards holds the last document looked up.
      st.gDoc = Globals::Required(st.gDb)->GetDocumentByID(noteId);
      if (!st.gDoc || !st.gDoc->HasItem(fieldName)) continue;
      const QVariantList values = st.gDoc->GetItemValue(fieldName);
      // A field present but without values stops the whole run with a subscript error.
      if (values.isEmpty()) runtime::raiseError(runtime::err::Subscript);
      report +=
          noteId + QStringLiteral(" --> ") + runtime::generalText(values.first()) + QStringLiteral("\r\n");
    }
    setContentText(Globals::ReplaceAll(report, QStringLiteral("\n"), QStringLiteral("\r\n")));
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description(), runtime::vbCritical,
                    QStringLiteral("cmdChkFields"));
  }
}

void Form1::cmdFieldTypes_Click() {
  auto& st = state();
  setContentText(QString());
  const QString typeText = ui_->cmbFieldType->currentText();
  if (typeText.isEmpty()) {
    runtime::MsgBox(QStringLiteral("Field type not specified!\nChoose a field from an open document."),
                    runtime::vbExclamation, QStringLiteral("cmdChkFields"));
    return;
  }
  try {
    QString report;
    for (int i = 0; i < ui_->idList->count(); ++i) {
      const QString line = ui_->idList->item(i)->text();
      // Only lines holding "# " are read, since the part before " #" is taken as a form name; bare
      // note IDs are skipped.
      if (!line.contains(QStringLiteral("# "))) continue;
      const QString formName = runtime::Trim(Globals::LeftFrom(line, QStringLiteral(" #")));
      auto form = Globals::Required(st.gDb)->GetForm(formName);
      // Lines whose name is not a form of the database are passed over.
      if (!form) continue;
      // prefix is the line up to and including the space before "#": "Memo  # 0000ABCD" gives
      // "Memo  ".
      const QString prefix = line.left(line.indexOf(QStringLiteral(" #")) + 1);
      for (const QString& field : form->Fields()) {
        // The code sits between "(" and ")" of the type box: for "RICHTEXT (1) means rich text"
        // the text before ")" is "RICHTEXT (1" and after "(" is "1", so fields of type 1 are
        // reported.
        const std::int16_t code = runtime::CInt(
            Globals::RightFrom(Globals::LeftFrom(typeText, QStringLiteral(")")), QStringLiteral("(")));
        if (form->GetFieldType(field) == code)
          report += prefix + QStringLiteral(" --> ") + field + QStringLiteral("\r\n");
      }
    }
    setContentText(Globals::ReplaceAll(report, QStringLiteral("\n"), QStringLiteral("\r\n")));
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description(), runtime::vbCritical,
                    QStringLiteral("cmdChkFields"));
  }
}

void Form1::cmdDelete_Click() {
  auto& st = state();
  try {
    // n bounds the scan to the rows present at the start; the list only shrinks.
    const int n = ui_->idList->count();
    int i = 0;
    // Each removal breaks out and the scan restarts from row 0, because takeItem moves every later
    // row up one; the loop ends when a pass reaches the end of the list without a removal, or when
    // the removed row was the last.
    while (i <= ui_->idList->count() - 1) {
      for (i = 0; i < n && i < ui_->idList->count(); ++i) {
        if (!ui_->idList->item(i)->isSelected()) continue;
        const QString noteId = lineNoteId(ui_->idList->item(i)->text());
        st.gDoc = Globals::Required(st.gDb)->GetDocumentByID(noteId);
        if (st.gDoc) {
          st.gDoc->Remove(true);
          st.gDoc.reset();
          // takeItem hands the item to the caller, so it is deleted here.
          delete ui_->idList->takeItem(i);
          showCollectionCount();
          // The field views showed the document just removed, so they are cleared.
          ui_->fldList->clear();
          ui_->fraNoteId->clearUniversalId();
          ui_->txtFieldName->clear();
          if (ui_->cmbFieldType->isEditable())
            ui_->cmbFieldType->setEditText(QString());
          else
            ui_->cmbFieldType->setCurrentIndex(-1);
          setContentText(QString());
          // Errors of the refresh are shown in their own box and do not stop this loop.
          RefreshCurrentView();
          break;
        }
        // An empty ID ends the whole command, leaving later selected lines as they are.
        if (noteId.isEmpty()) return;
        // Reached when no document was found for the line: an empty result means success, anything
        // else is shown before the ID; the line stays in the list and the scan goes on.
        const QString result = Globals::DeleteDoc(st.gDb, noteId);
        runtime::MsgBox(result.isEmpty() ? QStringLiteral("Successfully deleted NoteID ") + noteId
                                         : result + QStringLiteral(" ") + noteId,
                        runtime::vbInformation, QStringLiteral("Remove doc"));
      }
    }
    ui_->idList->update();
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description(), runtime::vbCritical,
                    QStringLiteral("Remove Profiles"));
  }
}

void Form1::RefreshCurrentView() {
  try {
    Globals::CreateObject<na::NotesUIWorkspace>(QStringLiteral("Notes.NotesUIWorkSpace"))->ViewRefresh();
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description(), runtime::vbCritical,
                    QStringLiteral("RefreshCurrentView Wendric"));
  }
}

// Takes selected lines out of the list only; the documents stay in the database. Each pass removes
// the first selected row and searches again from the top, until none is selected.
void Form1::cmdRemColl_Click() {
  if (ui_->idList->currentRow() < 0) return;
  for (;;) {
    int selected = -1;
    for (int i = 0; i < ui_->idList->count() && selected < 0; ++i)
      if (ui_->idList->item(i)->isSelected()) selected = i;
    if (selected < 0) break;
    delete ui_->idList->takeItem(selected);
    showCollectionCount();
  }
}

// ---- The four collection-wide field operations: each runs the batch and then shows the selected
// entry again.

void Form1::runCollectionBatch(const QString& procedure, std::int16_t mode, bool needsFieldName,
                               const std::function<QString()>& parameter) {
  // Shared body of the four batch buttons: mode picks the operation, needsFieldName makes an empty
  // txtFieldName a silent no-op, and parameter supplies the second value.
  try {
    const QString fieldName = ui_->txtFieldName->text();
    if (needsFieldName && fieldName.isEmpty()) return;
    // Replace-all takes txtSearch's text as its first value; the other modes take the field name.
    const QString first = mode == Globals::kCollReplaceAll ? ui_->txtSearch->text() : fieldName;
    // parameter() runs before procCollection is called, so a type box without "(...)" raises its
    // error before the batch starts.
    Globals::procCollection(mode, first, parameter());
    // Reloads the selected entry so the field list shows the fields after the batch.
    cmdidList_Click();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), procedure, kForm);
  }
}

void Form1::cmdDelFieldInCol_Click() {
  // Deleting needs no second value.
  runCollectionBatch(QStringLiteral("cmdDelFieldInCol_Click"), Globals::kCollDeleteItem, true,
                     [] { return QString(); });
}

void Form1::cmdAddFieldInColl_Click() {
  runCollectionBatch(QStringLiteral("cmdAddFieldInColl_Click"), Globals::kCollAddItem, true, [this] {
    // The type code stands between the first "(" and the next ")" of the type box's text.
    const QString text = ui_->cmbFieldType->currentText();
    // For "RICHTEXT (1) means rich text", open is 9, close is 11, and the code returned is "1".
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(')'), open + 1);
    // A text without "(" or without a ")" after it raises invalid call.
    if (close < 0) runtime::raiseError(runtime::err::InvalidCall);
    return text.mid(open + 1, close - open - 1);
  });
}

void Form1::cmdWriteDocsInColl_Click() {
  // The content box's text is the value passed for the overwrite.
  runCollectionBatch(QStringLiteral("cmdWriteDocsInColl_Click"), Globals::kCollOverwriteItem, true,
                     [this] { return contentText(); });
}

void Form1::cmdReplAllFieldsInColl_Click() {
  // No field name is needed; the replacement text comes from txtReplace.
  runCollectionBatch(QStringLiteral("cmdReplAllFieldsInColl_Click"), Globals::kCollReplaceAll, false,
                     [this] { return ui_->txtReplace->text(); });
}

// ---- The content box and the field viewer as this file uses them.

QString Form1::contentText() const {
  return ui_->txtFieldContent->text();
}

void Form1::setContentText(const QString& text) {
  ui_->txtFieldContent->setText(text);
}
