#pragma once

#include <QString>
#include <vector>

namespace runtime {

// Buttons, icon and default button of a message box, added together as the program writes them.
enum : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  vbSystemModal = 4096
};

// The answers: which button closed the box.
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline const QString kProgramTitle = QStringLiteral("Brimlode");

// Shows a modal box and returns the answer (vbOK ...). An empty title shows kProgramTitle.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

// The parts of a buttons value.
inline int buttonSetOf(int buttons) {
  return buttons & 0x7;
}
inline int iconOf(int buttons) {
  return buttons & 0x70;
}
inline int defaultButtonOf(int buttons) {
  return buttons & 0x300;
}

// The answers of the buttons of a buttons value, left to right.
std::vector<int> answersOf(int buttons);
// The answer of the default button (the first button when the default names one that is not there).
int defaultAnswerOf(int buttons);

struct ShownMessageBox {
  QString prompt;
  int buttons;
  QString title;  // as shown, never empty

  int buttonSet() const { return buttonSetOf(buttons); }
  int icon() const { return iconOf(buttons); }
};

// Where message boxes go: by default to the screen. Tests put a recorder in its place.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows the box and returns the answer that closed it (vbOK ...).
  virtual int show(const ShownMessageBox& box) = 0;
};

// Puts a service in place of the screen (nullptr restores the screen) and returns the one it replaces.
MessageBoxService* installMessageBoxService(MessageBoxService* service);

}  // namespace runtime
