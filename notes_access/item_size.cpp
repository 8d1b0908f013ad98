#include "notes_access/item_size.h"

#include <QListWidget>
#include <QListWidgetItem>

#include "notes_access/capi_binding.h"
#include "notes_access/capi_frame.h"
#include "notes_access/main_window_controls.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_text.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace {

// The text of the main window's selected field-list line; "" when none is selected.
QString selectedFieldLine() {
  const MainWindowControls* main = MainWindow();
  const QListWidget* fldList = main ? main->fldList() : nullptr;
  const QListWidgetItem* item = fldList ? fldList->currentItem() : nullptr;
  return item ? item->text() : QString();
}

// The size of the attachment that the selected line names, as the document loader recorded it. A
// line of a document listed without sizes finds none: the lookup fails with its run-time error.
std::int32_t recordedAttachmentSize() {
  const QString fileName = runtime::Trim(RightFrom(selectedFieldLine(), QStringLiteral(":")));
  return runtime::CLng(state().gAttachSizes.Item(fileName));
}

std::int32_t storedItemSize(capi::ApiFrame& frame, notes::automation::NotesDocument& doc,
                            const std::shared_ptr<notes::automation::NotesDatabase>& parent,
                            const QString& itemName) {
  frame.start();
  const auto db = Required(parent);
  frame.openDatabase(db->Server(), db->FilePath(), 1024);
  if (frame.db() == NULLHANDLE) return 0;
  frame.openNote(capi::hexNoteId(doc.NoteID()));
  if (frame.note() == NULLHANDLE) return 0;

  const QByteArray name = itemName.toUtf8();
  if (name.size() > INT16_MAX) runtime::raiseError(runtime::err::Overflow);
  WORD dataType = 0;
  BLOCKID value{};
  DWORD length = 0;
  if (capi::NSFItemInfo(frame.note(), name.constData(), static_cast<WORD>(name.size()), nullptr, &dataType,
                        &value, &length) != NOERROR)
    return 0;
  switch (dataType) {
    case TYPE_TEXT_LIST:
      return static_cast<std::int32_t>(length) - 6;
    case TYPE_NOTEREF_LIST:
      return static_cast<std::int32_t>(length) - 2;
    case TYPE_OBJECT:
      return recordedAttachmentSize();
    default:
      return static_cast<std::int32_t>(length);
  }
}

}  // namespace

std::int32_t GetItemSize(const QString& itemName) {
  // Taken before the trap: without a current document the caller's own rule applies.
  const auto doc = Required(state().gDoc);
  const std::shared_ptr<notes::automation::NotesDatabase> db = doc->ParentDatabase();
  capi::ApiFrame frame;
  std::int32_t size = 0;
  capi::runAndRelease(frame, [&] { size = storedItemSize(frame, *doc, db, itemName); });
  return size;
}

}  // namespace Globals
