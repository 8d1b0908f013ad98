#pragma once

#include <QGroupBox>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;

namespace runtime {
class RichTextBox;
}

namespace Ui {
class NoteIdPanel;
}

namespace main_window {

// The main window's note-ID tools: a note ID, decimal or hexadecimal, or a universal ID typed in, and
// the document it names shown in the window. Its errors name the window it is part of, "Form1".
class NoteIdPanel : public QGroupBox {
  Q_OBJECT

 public:
  // What the tools show a document with: the window's collection list, its counter and content box,
  // and the list's double click, which opens the listed document.
  struct MainWindowParts {
    QListWidget* idList = nullptr;
    QLabel* lblCounter = nullptr;
    runtime::RichTextBox* txtFieldContent = nullptr;
    std::function<void()> idList_DblClick;
  };

  explicit NoteIdPanel(QWidget* parent = nullptr);
  ~NoteIdPanel() override;

  // The window calls it once, before any document can be asked for.
  void setup(MainWindowParts parts);

  // The universal ID of the document the window shows, for the window to fill in or clear; either
  // clears a typed note ID, as typing into the box does.
  void showUniversalId(const QString& universalId);
  void clearUniversalId();

 public slots:
  void cmdDECHEX_Click();
  void NotesID_Change();
  // The key's character code, which the handler may change; a code of 0 or 13 inserts nothing.
  void NotesID_KeyPress(int& keyAscii);
  void NotesUID_Change();
  void viewNotesID_Click();

 private:
  void connectHandlers();

  std::unique_ptr<Ui::NoteIdPanel> ui_;
  MainWindowParts window_;
};

}  // namespace main_window
