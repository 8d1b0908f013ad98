// The formula check and the Designer help lists of the main window; both work on the content box.
// Controls served: cmdChkFormula, cmdFuncList, cmdJava, cmdLS, cmdHLP.
#include "main_window/form1.h"
#include "main_window/list_note_id.h"
#include "notes_access/api_error.h"
#include "notes_access/formula_routines.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "runtime/error_box.h"
#include "runtime/handler.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/vb_value.h"
#include "ui_form1.h"

namespace na = notes::automation;
using Globals::state;

namespace {

// The selection formulas of the Designer help database's reference topics.
const QString kFunctionTopics =
    QStringLiteral("SELECT TopicType != \"F1only\" & @Begins(Subject;\"@\") & TopicType = \"About\"");
// Topics are chosen by the first characters of their parent: ten for the Java list here, fourteen
// for the LotusScript list below.
const QString kJavaTopics = QStringLiteral(
    "SELECT TopicType != \"F1only\" & TopicType = \"About\" & @Left(_Parent;10) = \"H_10_NOTES\"");
const QString kLotusScriptTopics = QStringLiteral(
    "SELECT TopicType != \"F1only\" & TopicType = \"About\" & @Left(_Parent;14) = \"LSAZ_CHAPTER_7\"");

}  // namespace

void Form1::connectToolHandlers() {
  using runtime::connectHandler;
  // Each tool button has its own handler; the three list buttons and cmdHLP all end in
  // listHelpTopics.
  connectHandler(ui_->cmdChkFormula, &QPushButton::clicked, this, &Form1::cmdChkFormula_Click);
  connectHandler(ui_->cmdFuncList, &QPushButton::clicked, this, &Form1::cmdFuncList_Click);
  connectHandler(ui_->cmdJava, &QPushButton::clicked, this, &Form1::cmdJava_Click);
  connectHandler(ui_->cmdLS, &QPushButton::clicked, this, &Form1::cmdLS_Click);
  connectHandler(ui_->cmdHLP, &QPushButton::clicked, this, &Form1::cmdHLP_Click);
}

// ---- Formula check

void Form1::cmdChkFormula_Click() {
  auto& st = state();
  Globals::CompileCheck check{};
  try {
    // A check that cannot run shows the error box and leaves the content box unmarked.
    check = Globals::CheckFormula(contentText());
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdChkFormula_Click"), kForm);
    return;
  }
  // As used here, element 0 is the compile result (0 means the formula compiled), element 1 the
  // error's start offset and element 2 its length.
  if (check[0] == 0) {
    QString noteId;
    // Without a document, or when its note ID cannot be read, the formula is evaluated with an
    // empty note ID.
    if (st.gDoc) runtime::skipErrors([&] { noteId = st.gDoc->NoteID(); });
    // A failing evaluation appends nothing and says nothing.
    runtime::skipErrors([&] {
      const QVariant result = Globals::EvaluateFormula(noteId, contentText());
      if (!result.isValid()) return;
      // Each element of the result is appended on a new line after the current content, so a
      // two-value result adds two lines.
      for (const QVariant& element : result.toList())
        setContentText(contentText() + QStringLiteral("\r\n") + runtime::generalText(element));
    });
    return;
  }
  const int offset = check[1];
  const int length = check[2];
  // The error span is coloured before the message box opens, so it shows while the box is up; the
  // message reports the end as offset plus length, e.g. 5 and 3 give 8.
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
  // cmdHLP passes no formula: its topics come from a full-text search for the search box's text.
  listHelpTopics(QStringLiteral("cmdHLP_Click"), QString(), true);
}

void Form1::listHelpTopics(const QString& procedure, const QString& formula, bool fullText) {
  auto& st = state();
  try {
    // Without a session nothing is listed; the session must have been created earlier, for example
    // by the loader's buttons.
    if (!st.gSession) return;
    auto directory = Globals::Required(st.gSession->GetDbDirectory(st.gServer));
    auto candidate = directory->GetFirstDatabase(na::constants::TEMPLATE_CANDIDATE);
    // The directory of st.gServer is walked until a template candidate whose path contains
    // "designer.nsf" in any case; with none, the call ends without a message.
    while (candidate && !candidate->FilePath().toLower().contains(QStringLiteral("designer.nsf")))
      candidate = directory->GetNextDatabase();
    if (!candidate) return;
    // The help database is opened on this machine, whichever server the directory was read from.
    st.gDb = st.gSession->GetDatabase(QString(), candidate->FilePath());
    // From here on st.gDb is the help database, not the client's current database.
    auto topics = fullText ? Globals::Required(st.gDb)->FTSearch(ui_->txtSearch->text(), 0)
                           : Globals::Required(st.gDb)->Search(formula, QVariant(), 0);
    if (topics) {
      // An empty result leaves the list as it was, though the count is still shown.
      if (topics->Count() > 0) {
        ui_->idList->clear();
        // The hourglass is set only after the list is cleared; the reset after the catch runs
        // whether or not an error was raised.
        runtime::setMousePointer(runtime::vbHourglass);
        const QString subject = QStringLiteral("Subject");
        const auto firstSubject = [&](na::NotesDocument& doc) {
          const QVariantList values = doc.GetItemValue(subject);
          return values.isEmpty() ? QString() : runtime::generalText(values.first());
        };
        // Two passes over the topics: the first finds the longest subject, the second pads each
        // subject to that width so the " # " separators line up; "@If" and "@Abs" give width 4. A
        // topic without Subject counts as empty.
        qsizetype width = 0;
        for (auto doc = topics->GetFirstDocument(); doc; doc = topics->GetNextDocument(doc))
          width = std::max(width, firstSubject(*doc).size());
        for (auto doc = topics->GetFirstDocument(); doc; doc = topics->GetNextDocument(doc))
          runtime::addListLine(ui_->idList, firstSubject(*doc).leftJustified(width) + QStringLiteral(" # ") +
                                                main_window::listNoteId(doc->NoteID()));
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
  // The start and length select the span first, so that the colour applies only to that span.
  ui_->txtFieldContent->setSelStart(start);
  ui_->txtFieldContent->setSelLength(length);
  ui_->txtFieldContent->setSelColor(color);
}
