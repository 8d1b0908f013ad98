// The note-ID tools, the formula check and the Designer help lists of the main window.
// Controls served: cmdDECHEX, NotesID, NotesUID, viewNotesID, cmdChkFormula, cmdFuncList, cmdJava,
// cmdLS, cmdHLP.
#include <QKeyEvent>

#include "main_window/form1.h"
#include "notes_access/api_error.h"
#include "notes_access/create_object.h"
#include "notes_access/formula_routines.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_ui.h"
#include "runtime/error_box.h"
#include "runtime/handler.h"
#include "runtime/key_filter.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/vb_number.h"
#include "runtime/vb_value.h"
#include "ui_form1.h"

namespace na = notes::automation;
using Globals::state;

namespace {

const QString kForm = QStringLiteral("Form1");
const QString kDecimalMode = QStringLiteral("DEC NoteID");
const QString kHexMode = QStringLiteral("HEX NoteID");

// The selection formulas of the Designer help database's reference topics.
const QString kFunctionTopics =
    QStringLiteral("SELECT TopicType != \"F1only\" & @Begins(Subject;\"@\") & TopicType = \"About\"");
const QString kJavaTopics = QStringLiteral(
    "SELECT TopicType != \"F1only\" & TopicType = \"About\" & @Left(_Parent;10) = \"H_10_NOTES\"");
const QString kLotusScriptTopics = QStringLiteral(
    "SELECT TopicType != \"F1only\" & TopicType = \"About\" & @Left(_Parent;14) = \"LSAZ_CHAPTER_7\"");

QString listNoteId(const QString& noteId) {
  return (QStringLiteral("00000000") + noteId).right(8);
}

template <class Body>
void withFormErrorBox(const QString& procedure, Body&& body) {
  try {
    body();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), procedure, kForm);
  }
}

}  // namespace

void Form1::connectToolHandlers() {
  using runtime::connectHandler;
  connectHandler(ui_->cmdDECHEX, &QPushButton::clicked, this, &Form1::cmdDECHEX_Click);
  connectHandler(ui_->NotesID, &QLineEdit::textChanged, this, &Form1::NotesID_Change);
  connectHandler(ui_->NotesUID, &QLineEdit::textChanged, this, &Form1::NotesUID_Change);
  connectHandler(ui_->viewNotesID, &QPushButton::clicked, this, &Form1::viewNotesID_Click);
  connectHandler(ui_->cmdChkFormula, &QPushButton::clicked, this, &Form1::cmdChkFormula_Click);
  connectHandler(ui_->cmdFuncList, &QPushButton::clicked, this, &Form1::cmdFuncList_Click);
  connectHandler(ui_->cmdJava, &QPushButton::clicked, this, &Form1::cmdJava_Click);
  connectHandler(ui_->cmdLS, &QPushButton::clicked, this, &Form1::cmdLS_Click);
  connectHandler(ui_->cmdHLP, &QPushButton::clicked, this, &Form1::cmdHLP_Click);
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

// ---- Note-ID tools

void Form1::cmdDECHEX_Click() {
  withFormErrorBox(QStringLiteral("cmdDECHEX_Click"), [&] {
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

void Form1::NotesID_Change() {
  withFormErrorBox(QStringLiteral("NotesID_Change"), [&] {
    const QString text = ui_->NotesID->text();
    if (!text.isEmpty()) ui_->NotesUID->clear();
    if (ui_->cmdDECHEX->text() == kDecimalMode && !text.isEmpty() && !runtime::isNumeric(text)) {
      runtime::MsgBox(QStringLiteral("Only numeric input is allowed"),
                      runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("DEC NotesID"));
      ui_->NotesID->clear();
    }
  });
}

void Form1::NotesID_KeyPress(int& keyAscii) {
  withFormErrorBox(QStringLiteral("NotesID_KeyPress"), [&] {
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

void Form1::NotesUID_Change() {
  withFormErrorBox(QStringLiteral("NotesUID_Change"), [&] {
    if (!ui_->NotesUID->text().isEmpty()) ui_->NotesID->clear();
  });
}

void Form1::viewNotesID_Click() {
  auto& st = state();
  QString id;
  bool ready = false;
  withFormErrorBox(QStringLiteral("viewNotesID_Click"), [&] {
    const QString typed = ui_->NotesID->text();
    if (!typed.isEmpty())
      id = listNoteId(ui_->cmdDECHEX->text() == kHexMode ? typed : Globals::UnsignedDec2Hex(typed));
    else
      id = ui_->NotesUID->text();
    if (id.isEmpty()) return;
    ui_->idList->clear();
    runtime::addListLine(ui_->idList, id);
    ui_->idList->setCurrentRow(0);
    ui_->lblCounter->setText(QStringLiteral("1"));
    setContentText(QString());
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
      ui_->idList->clear();
      runtime::addListLine(ui_->idList, listNoteId(st.gDoc->NoteID()));
      ui_->idList->update();
      ui_->idList->setCurrentRow(0);
    });
  }
  runtime::skipErrors([&] { idList_DblClick(); });
}

// ---- Formula check

void Form1::cmdChkFormula_Click() {
  auto& st = state();
  Globals::CompileCheck check{};
  try {
    check = Globals::CheckFormula(contentText());
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdChkFormula_Click"), kForm);
    return;
  }
  if (check[0] == 0) {
    QString noteId;
    if (st.gDoc) runtime::skipErrors([&] { noteId = st.gDoc->NoteID(); });
    // A failing evaluation appends nothing and says nothing.
    runtime::skipErrors([&] {
      const QVariant result = Globals::EvaluateFormula(noteId, contentText());
      if (!result.isValid()) return;
      for (const QVariant& element : result.toList())
        setContentText(contentText() + QStringLiteral("\r\n") + runtime::generalText(element));
    });
    return;
  }
  const int offset = check[1];
  const int length = check[2];
  markContentSpan(offset, length, Qt::red);
  runtime::MsgBox(Globals::GetAPIError(check[0]) + QStringLiteral("\nError starts at character: ") +
                      QString::number(offset) + QStringLiteral(" and ends at character: ") +
                      QString::number(offset + length),
                  runtime::vbOKOnly, QStringLiteral("Formula error!"));
}

// ---- Designer help lists

void Form1::cmdFuncList_Click() {
  listHelpTopics(QStringLiteral("cmdFuncList_Click"), kFunctionTopics, false);
}

void Form1::cmdJava_Click() {
  listHelpTopics(QStringLiteral("cmdJava_Click"), kJavaTopics, false);
}

void Form1::cmdLS_Click() {
  listHelpTopics(QStringLiteral("cmdLS_Click"), kLotusScriptTopics, false);
}

void Form1::cmdHLP_Click() {
  listHelpTopics(QStringLiteral("cmdHLP_Click"), QString(), true);
}

void Form1::listHelpTopics(const QString& procedure, const QString& formula, bool fullText) {
  auto& st = state();
  try {
    if (!st.gSession) return;
    auto directory = Globals::Required(st.gSession->GetDbDirectory(st.gServer));
    auto candidate = directory->GetFirstDatabase(na::constants::TEMPLATE_CANDIDATE);
    while (candidate && !candidate->FilePath().toLower().contains(QStringLiteral("designer.nsf")))
      candidate = directory->GetNextDatabase();
    if (!candidate) return;
    // The help database is opened on this machine, whichever server the directory was read from.
    st.gDb = st.gSession->GetDatabase(QString(), candidate->FilePath());
    auto topics = fullText ? Globals::Required(st.gDb)->FTSearch(ui_->txtSearch->text(), 0)
                           : Globals::Required(st.gDb)->Search(formula, QVariant(), 0);
    if (topics) {
      if (topics->Count() > 0) {
        ui_->idList->clear();
        runtime::setMousePointer(runtime::vbHourglass);
        const QString subject = QStringLiteral("Subject");
        const auto firstSubject = [&](na::NotesDocument& doc) {
          const QVariantList values = doc.GetItemValue(subject);
          return values.isEmpty() ? QString() : runtime::generalText(values.first());
        };
        qsizetype width = 0;
        for (auto doc = topics->GetFirstDocument(); doc; doc = topics->GetNextDocument(doc))
          width = std::max(width, firstSubject(*doc).size());
        for (auto doc = topics->GetFirstDocument(); doc; doc = topics->GetNextDocument(doc))
          runtime::addListLine(ui_->idList, firstSubject(*doc).leftJustified(width) + QStringLiteral(" # ") +
                                                listNoteId(doc->NoteID()));
      }
      showCollectionCount();
    }
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), procedure, kForm);
  }
  runtime::setMousePointer(runtime::vbDefault);
}

// ---- The content box's error span

void Form1::markContentSpan(int start, int length, const QColor& color) {
  ui_->txtFieldContent->setSelStart(start);
  ui_->txtFieldContent->setSelLength(length);
  ui_->txtFieldContent->setSelColor(color);
}
