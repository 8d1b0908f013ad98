#include "runtime/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace runtime {

namespace {

MessageBoxService* installedMessageBoxes = nullptr;

QMessageBox::StandardButton standardButtonOf(int answer) {
  switch (answer) {
    case vbOK:
      return QMessageBox::Ok;
    case vbCancel:
      return QMessageBox::Cancel;
    case vbAbort:
      return QMessageBox::Abort;
    case vbRetry:
      return QMessageBox::Retry;
    case vbIgnore:
      return QMessageBox::Ignore;
    case vbYes:
      return QMessageBox::Yes;
    case vbNo:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

QMessageBox::Icon qtIconOf(int buttons) {
  switch (iconOf(buttons)) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The box a user closes without choosing (Escape, close box) answers Cancel where there is one, OK in a
// box with OK alone; 0 leaves the choice to Qt (No in a Yes/No box).
int escapeAnswerOf(int buttons) {
  const std::vector<int> answers = answersOf(buttons);
  for (int a : answers) {
    if (a == vbCancel) return vbCancel;
  }
  return answers.size() == 1 ? answers.front() : 0;
}

int showRealBox(const QString& prompt, int buttons, const QString& title) {
  QMessageBox box(qtIconOf(buttons), title,
                  QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  QMessageBox::NoButton, QApplication::activeWindow());
  // Prompts carry document contents and file names: never let them be read as markup.
  box.setTextFormat(Qt::PlainText);
  const std::vector<int> answers = answersOf(buttons);
  for (int a : answers) box.addButton(standardButtonOf(a));
  box.setDefaultButton(standardButtonOf(defaultAnswerOf(buttons)));
  if (const int esc = escapeAnswerOf(buttons)) box.setEscapeButton(box.button(standardButtonOf(esc)));
  if (buttons & vbSystemModal) {
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (int a : answers) {
    if (clicked && clicked == box.button(standardButtonOf(a))) return a;
  }
  // Closed without a button of its own: the escape answer, else the default.
  const int esc = escapeAnswerOf(buttons);
  return esc ? esc : defaultAnswerOf(buttons);
}

}  // namespace

std::vector<int> answersOf(int buttons) {
  switch (buttonSetOf(buttons)) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

int defaultAnswerOf(int buttons) {
  const std::vector<int> answers = answersOf(buttons);
  const std::size_t index = static_cast<std::size_t>(defaultButtonOf(buttons) / vbDefaultButton2);
  return index < answers.size() ? answers[index] : answers.front();
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
  const QString shownTitle = title.isEmpty() ? kProgramTitle : title;
  if (installedMessageBoxes) return installedMessageBoxes->show({prompt, buttons, shownTitle});
  return showRealBox(prompt, buttons, shownTitle);
}

MessageBoxService* installMessageBoxService(MessageBoxService* service) {
  return std::exchange(installedMessageBoxes, service);
}

}  // namespace runtime
