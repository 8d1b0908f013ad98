#include "notes_access/server_lists.h"

#include <QComboBox>
#include <memory>

#include "notes_access/form_lookup.h"
#include "notes_access/server_box_window.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/automation/notes_view.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/step_line.h"
#include "runtime/vb_value.h"

namespace Globals {

namespace {

const QString kForm1 = QStringLiteral("Form1");

void showInBoxes(const std::vector<QComboBox*>& boxes, const QString& text) {
  for (QComboBox* box : boxes) box->setCurrentText(text);
}

// The main window's box is served on its own step, the other windows' boxes on the next.
std::vector<QComboBox*> mainWindowBoxes(const QString& windowName, const std::vector<QComboBox*>& boxes) {
  return windowName == kForm1 ? boxes : std::vector<QComboBox*>{};
}
std::vector<QComboBox*> otherWindowBoxes(const QString& windowName, const std::vector<QComboBox*>& boxes) {
  return windowName == kForm1 ? std::vector<QComboBox*>{} : boxes;
}

}  // namespace

QString ServerArgument(const QString& serverBoxText) {
  return serverBoxText == kLocalServer ? QString() : serverBoxText;
}

QString ServerCommonName(const QString& serverName) {
  return LeftFrom(RightFrom(serverName, QStringLiteral("CN=")), QStringLiteral("/"));
}

void AddServerEntry(const std::vector<QComboBox*>& boxes, const QString& entry) {
  for (QComboBox* box : boxes) {
    // The first entry of an empty box would otherwise become its text.
    const QString shown = box->currentText();
    box->addItem(entry);
    if (box->isEditable()) box->setEditText(shown);
  }
}

std::vector<QComboBox*> ServerBoxes(const QString& windowName) {
  // The name is resolved here once; the boxes come from the window's own interface.
  const auto* window = dynamic_cast<const ServerBoxWindow*>(FindForm(windowName));
  return window ? window->serverBoxes() : std::vector<QComboBox*>{};
}

void GetServerList2(const QString& windowName) {
  // The step a failure is reported with.
  runtime::StepLine step(10);
  try {
    SharedState& s = state();
    const std::vector<QComboBox*> boxes = ServerBoxes(windowName);
    const std::vector<QComboBox*> mainBoxes = mainWindowBoxes(windowName, boxes);
    const std::vector<QComboBox*> otherBoxes = otherWindowBoxes(windowName, boxes);

    step.at(40);
    if (!s.gSession) runtime::raiseError(runtime::err::ObjectNotSet);
    const std::vector<std::shared_ptr<na::NotesDatabase>> books = s.gSession->AddressBooks();
    step.at(50);
    bool found = false;
    QString bookServer, bookPath;
    for (const auto& book : books) {
      if (!book) runtime::raiseError(runtime::err::ObjectNotSet);
      if (book->IsPublicAddressBook()) {
        step.at(60);
        bookServer = abbreviate(book->Server());
        bookPath = book->FilePath();
        found = true;
        break;
      }
    }

    if (!found) {
      step.at(270);
      GetServerListNS(windowName);
      step.at(280);
      showInBoxes(boxes, kLocalServer);
      return;
    }

    step.at(140);
    const std::shared_ptr<na::NotesDatabase> book = s.gSession->GetDatabase(bookServer, bookPath);
    if (!book) runtime::raiseError(runtime::err::ObjectNotSet);
    if (!book->IsOpen()) {
      step.at(230);
      showInBoxes(mainBoxes, kLocalServer);
      step.at(240);
      showInBoxes(otherBoxes, kLocalServer);
      return;
    }
    AddServerEntry(boxes, kLocalServer);

    step.at(160);
    const std::shared_ptr<na::NotesView> servers = book->GetView(QStringLiteral("($Servers)"));
    step.at(170);
    if (!servers) runtime::raiseError(runtime::err::ObjectNotSet);
    std::shared_ptr<na::NotesDocument> document = servers->GetFirstDocument();
    while (document) {
      step.at(180);
      const QVariantList values = document->GetItemValue(QStringLiteral("ServerName"));
      if (values.isEmpty()) runtime::raiseError(runtime::err::Subscript);
      const QString serverName = runtime::toText(values.first());
      AddServerEntry(mainBoxes, serverName);
      step.at(190);
      AddServerEntry(otherBoxes, serverName);
      step.at(210);
      document = servers->GetNextDocument(document);
    }

    step.at(210);
    const QString shown = book->Server().isEmpty() ? kLocalServer : book->Server();
    showInBoxes(mainBoxes, shown);
    step.at(220);
    showInBoxes(otherBoxes, shown);
  } catch (...) {
    runtime::MsgBox(QStringLiteral("GetServerList2: in line %1 ").arg(step.number()) +
                        runtime::currentError().description(),
                    runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("Quillane"));
  }
}

QString abbreviate(const QString& name) {
  QString shortened = name;
  try {
    if (shortened.isEmpty()) return shortened;
    for (const char* label : {"CN=", "O=", "OU=", "OU1=", "OU2=", "C="})
      shortened = ReplaceAllQuiet(shortened, QString::fromLatin1(label), QString());
  } catch (...) {
    runtime::MsgBox(runtime::currentError().description(), runtime::vbOKOnly | runtime::vbInformation,
                    QStringLiteral("Error in abbreviate function"));
  }
  return shortened;
}

}  // namespace Globals
