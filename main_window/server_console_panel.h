#pragma once

#include <QGroupBox>
#include <cstdint>
#include <memory>

class QComboBox;

namespace runtime {
class RichTextBox;
}

namespace Ui {
class ServerConsolePanel;
}

namespace main_window {

// The main window's server console panel: one console command sent to a server through Tarvolk, and
// the command history. The server box it sends to and the content box that shows the reply are the
// window's, given to it by setup(). Its errors name the window it is part of, "Form1".
class ServerConsolePanel : public QGroupBox {
  Q_OBJECT

 public:
  explicit ServerConsolePanel(QWidget* parent = nullptr);
  ~ServerConsolePanel() override;

  // The window calls it once, before any command can be sent.
  void setup(QComboBox* lstServerList, runtime::RichTextBox* txtFieldContent);

 public slots:
  void Tarvolk_Click();
  // keyCode: 13 Enter, 38 Up, 40 Down (other keys do nothing); shift is not looked at.
  void txtRemoteCommand_KeyDown(int keyCode, int shift);

 private:
  void connectHandlers();

  std::unique_ptr<Ui::ServerConsolePanel> ui_;
  QComboBox* lstServerList_ = nullptr;
  runtime::RichTextBox* txtFieldContent_ = nullptr;
  std::int16_t commandHistoryCount_ = 0;  // the key of the newest command history entry
};

}  // namespace main_window
