// The main window's note-ID tools: a note ID converted between decimal and hexadecimal, and the
// document of a typed note ID or universal ID listed and opened in the window.
// Controls served: cmdDECHEX, NotesID (typed characters), NotesUID, viewNotesID; viewNotesID writes the
// window's idList, lblCounter and txtFieldContent.
#include "main_window/note_id_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "main_window/form1_error_trap.h"
#include "main_window/list_note_id.h"
#include "notes_access/create_object.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_ui.h"
#include "runtime/handler.h"
#include "runtime/key_filter.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/rich_text_box.h"
#include "runtime/vb_number.h"
#include "runtime/vb_value.h"
#include "ui_note_id_panel.h"

namespace na = notes::automation;
using Globals::state;

namespace main_window {

namespace {

const QString kDecimalMode = QStringLiteral("DEC NoteID");
const QString kHexMode = QStringLiteral("HEX NoteID");

}  // namespace

NoteIdPanel::NoteIdPanel(QWidget* parent) : QGroupBox(parent), ui_(std::make_unique<Ui::NoteIdPanel>()) {
  ui_->setupUi(this);
  connectHandlers();
}

NoteIdPanel::~NoteIdPanel() {
  runtime::detachHandlers(this);
}

void NoteIdPanel::setup(MainWindowParts parts) {
  window_ = std::move(parts);
}

void NoteIdPanel::showUniversalId(const QString& universalId) {
  ui_->NotesUID->setText(universalId);
}

void NoteIdPanel::clearUniversalId() {
  ui_->NotesUID->clear();
}

void NoteIdPanel::connectHandlers() {
  using runtime::connectHandler;
  connectHandler(ui_->cmdDECHEX, &QPushButton::clicked, this, &NoteIdPanel::cmdDECHEX_Click);
  connectHandler(ui_->NotesID, &QLineEdit::textChanged, this, &NoteIdPanel::NotesID_Change);
  connectHandler(ui_->NotesUID, &QLineEdit::textChanged, this, &NoteIdPanel::NotesUID_Change);
  connectHandler(ui_->viewNotesID, &QPushButton::clicked, this, &NoteIdPanel::viewNotesID_Click);
  // The typed character goes through NotesID_KeyPress, which may change it or swallow it.
  runtime::onKeyPress(ui_->NotesID, [this](QKeyEvent* event) {
    int key = 0;
    if (event->key() == Qt::Key_Backspace)
      key = 8;
    else if (event->text().size() == 1 && event->text().at(0).isPrint())
      key = event->text().at(0).unicode();
    if (key == 0) return false;
    const int typed = key;
    NotesID_KeyPress(key);
    if (key == typed) return false;
    if (key != 0 && key != 13) ui_->NotesID->insert(QString(QChar(key)));
    return true;
  });
}

void NoteIdPanel::cmdDECHEX_Click() {
  trapForm1Errors(QStringLiteral("cmdDECHEX_Click"), [&] {
    // The caption changes first, so that the box's change handling sees the new mode.
    if (ui_->cmdDECHEX->text() == kDecimalMode) {
      ui_->cmdDECHEX->setText(kHexMode);
      if (!ui_->NotesID->text().isEmpty())
        ui_->NotesID->setText(Globals::UnsignedDec2Hex(ui_->NotesID->text()));
    } else {
      ui_->cmdDECHEX->setText(kDecimalMode);
      const QVariant value = Globals::Hex2Dec(ui_->NotesID->text());
      ui_->NotesID->setText(value.isValid() ? runtime::numberText(value.toDouble()) : QString());
    }
  });
}

void NoteIdPanel::NotesID_Change() {
  trapForm1Errors(QStringLiteral("NotesID_Change"), [&] {
    const QString text = ui_->NotesID->text();
    if (!text.isEmpty()) ui_->NotesUID->clear();
    if (ui_->cmdDECHEX->text() == kDecimalMode && !text.isEmpty() && !runtime::isNumeric(text)) {
      runtime::MsgBox(QStringLiteral("Only numeric input is allowed"),
                      runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("DEC NotesID"));
      ui_->NotesID->clear();
    }
  });
}

void NoteIdPanel::NotesID_KeyPress(int& keyAscii) {
  trapForm1Errors(QStringLiteral("NotesID_KeyPress"), [&] {
    if (ui_->cmdDECHEX->text() != kHexMode) return;
    const QChar typed(keyAscii);
    if (typed.isDigit() && typed.unicode() < 128) return;
    const QChar upper = typed.toUpper();
    if (upper < u'A' || upper > u'F') {
      runtime::MsgBox(QStringLiteral("Only Charachter between 'A' - 'F'  allowed"),
                      runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("HEX NoteID"));
      ui_->NotesID->clear();
      keyAscii = 13;
    }
    keyAscii = QChar(keyAscii).toUpper().unicode();
  });
}

void NoteIdPanel::NotesUID_Change() {
  trapForm1Errors(QStringLiteral("NotesUID_Change"), [&] {
    if (!ui_->NotesUID->text().isEmpty()) ui_->NotesID->clear();
  });
}

void NoteIdPanel::viewNotesID_Click() {
  auto& st = state();
  QString id;
  bool ready = false;
  trapForm1Errors(QStringLiteral("viewNotesID_Click"), [&] {
    const QString typed = ui_->NotesID->text();
    if (!typed.isEmpty())
      id = listNoteId(ui_->cmdDECHEX->text() == kHexMode ? typed : Globals::UnsignedDec2Hex(typed));
    else
      id = ui_->NotesUID->text();
    if (id.isEmpty()) return;
    window_.idList->clear();
    runtime::addListLine(window_.idList, id);
    window_.idList->setCurrentRow(0);
    window_.lblCounter->setText(QStringLiteral("1"));
    window_.txtFieldContent->setText(QString());
    ready = true;
  });
  if (!ready) return;

  // From here on a failing step is passed over; only the two lookups report, by their own messages.
  runtime::skipErrors([&] {
    st.gUIWorkspace = Globals::CreateObject<na::NotesUIWorkspace>(QStringLiteral("Notes.NotesUIWorkSpace"));
  });
  runtime::skipErrors(
      [&] { st.gSession = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession")); });
  runtime::skipErrors([&] { st.gDb = Globals::Required(st.gSession)->CurrentDatabase(); });
  const auto lookupFailed = [&](const QString& message) {
    // Without a database the title cannot be composed and nothing is shown.
    runtime::skipErrors([&] {
      const QString title = QStringLiteral("Db = ") + Globals::Required(st.gDb)->FileName();
      runtime::MsgBox(message, runtime::vbOKOnly | runtime::vbCritical, title);
    });
  };
  if (!ui_->NotesID->text().isEmpty()) {
    const bool found = runtime::skipErrors([&] {
      st.gDoc = Globals::Required(st.gDb)->GetDocumentByID(id);
      Globals::Required(st.gDoc);
    });
    if (!found) return lookupFailed(QStringLiteral("Invalid note ID"));
  }
  if (!ui_->NotesUID->text().isEmpty()) {
    const bool found = runtime::skipErrors(
        [&] { st.gDoc = Globals::Required(Globals::Required(st.gDb)->GetDocumentByUNID(id)); });
    if (!found) return lookupFailed(QStringLiteral("Invalid universal ID"));
    runtime::skipErrors([&] {
      window_.idList->clear();
      runtime::addListLine(window_.idList, listNoteId(st.gDoc->NoteID()));
      window_.idList->update();
      window_.idList->setCurrentRow(0);
    });
  }
  runtime::skipErrors([&] { window_.idList_DblClick(); });
}

}  // namespace main_window
