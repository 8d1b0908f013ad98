// The server console panel of the main window: one console command to a server through Tarvolk, the
// reply shown in the window's content box, and the command history.
// Controls served: Tarvolk, txtRemoteCommand (Enter, Up, Down); it reads the window's lstServerList.
#include "main_window/server_console_panel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "main_window/form1_error_trap.h"
#include "notes_access/capi_binding.h"
#include "notes_access/shared_state.h"
#include "runtime/error_box.h"
#include "runtime/event_hook.h"
#include "runtime/handler.h"
#include "runtime/library_binding.h"
#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"
#include "runtime/vb_text.h"
#include "ui_server_console_panel.h"

namespace main_window {

namespace {

// Tarvolk's one export; the library is found by its file name at the first command.
using RemoteCommandFn = std::uint16_t(const char* server, const char* command, char* reply);

RemoteCommandFn* remoteCommand() {
  static runtime::SharedLibrary tarvolk(QStringLiteral("libTarvolk.so"));
  return tarvolk.bind<RemoteCommandFn>("RemoteCommand");
}

// The room the library may fill: 32,767 characters and the NUL it writes behind them.
constexpr std::size_t kReplyChars = 32767;

// Calls the library between the C API's initialisation and termination; termination happens
// whatever the call does.
std::uint16_t sendCommand(const QByteArray& server, const QByteArray& command, std::vector<char>& reply) {
  char empty[] = "";
  char* argv[] = {empty};
  Globals::capi::NotesInitExtended(0, argv);
  std::uint16_t written = 0;
  try {
    written = remoteCommand()(server.constData(), command.constData(), reply.data());
  } catch (...) {
    Globals::capi::NotesTerm();
    throw;
  }
  Globals::capi::NotesTerm();
  return written;
}

}  // namespace

ServerConsolePanel::ServerConsolePanel(QWidget* parent)
    : QGroupBox(parent), ui_(std::make_unique<Ui::ServerConsolePanel>()) {
  ui_->setupUi(this);
  connectHandlers();
}

ServerConsolePanel::~ServerConsolePanel() {
  runtime::detachHandlers(this);
}

void ServerConsolePanel::setup(QComboBox* lstServerList, runtime::RichTextBox* txtFieldContent) {
  lstServerList_ = lstServerList;
  txtFieldContent_ = txtFieldContent;
}

void ServerConsolePanel::connectHandlers() {
  runtime::connectHandler(ui_->Tarvolk, &QPushButton::clicked, this, &ServerConsolePanel::Tarvolk_Click);
  runtime::hookEvents(ui_->txtRemoteCommand, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int keyCode = runtime::keyCode(key->key());
    txtRemoteCommand_KeyDown(keyCode, runtime::shiftStateOf(*key));
    // Enter sends; every other key goes on to the box as typed.
    return keyCode == 13;
  });
}

void ServerConsolePanel::Tarvolk_Click() {
  try {
    const QString commandText = ui_->txtRemoteCommand->text();
    // The server box's text goes as it stands: "Local" is sent as a server of that name.
    const QByteArray server = lstServerList_->currentText().toLocal8Bit();
    const QByteArray command = commandText.toLocal8Bit();
    std::vector<char> reply(kReplyChars + 1, ' ');
    reply[kReplyChars] = '\0';

    // Each command once, trimmed, in the order of first sending.
    runtime::Collection& history = Globals::state().gCommandHistory;
    const QString trimmed = runtime::Trim(commandText);
    bool known = false;
    for (int i = 1; i <= history.Count() && !known; ++i) known = history.Item(i).toString() == trimmed;
    if (!known) {
      if (commandHistoryCount_ == INT16_MAX) runtime::raiseError(runtime::err::Overflow);
      ++commandHistoryCount_;
      history.Add(trimmed, QString::number(commandHistoryCount_));
    }

    txtFieldContent_->setText(QString());
    const std::uint16_t written = sendCommand(server, command, reply);
    if (written > 0) txtFieldContent_->setText(QString::fromLocal8Bit(reply.data()));
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Tarvolk_Click"), main_window::kForm1);
  }
}

void ServerConsolePanel::txtRemoteCommand_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode == 13) {
    Tarvolk_Click();
    return;
  }
  if (keyCode != 38 && keyCode != 40) return;
  const runtime::Collection& history = Globals::state().gCommandHistory;
  const QString current = ui_->txtRemoteCommand->text();
  for (int i = 1; i <= history.Count(); ++i) {
    if (history.Item(i).toString() != current) continue;
    if (keyCode == 40 && i < history.Count()) ui_->txtRemoteCommand->setText(history.Item(i + 1).toString());
    if (keyCode == 38 && i > 1) ui_->txtRemoteCommand->setText(history.Item(i - 1).toString());
    return;
  }
}

}  // namespace main_window
