/*
 * Tests MsgBox, which maps its button, icon and default-button flags onto a QMessageBox, shows it
 * modally and returns the vb constant of the button pressed. The real-box tests start a zero-delay
 * timer before calling MsgBox. That timer fires inside the box's own event loop, finds the visible
 * box among the top-level widgets and acts on it as a user would. A separate test shows that boxes
 * go to whichever MessageBoxService is installed, which is how RecordingMessageBoxes captures
 * them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "runtime/message_box.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace runtime;

// Shows a real box and, once it is up, does to it what a user would; returns MsgBox's answer.
int answerRealBox(const QString& prompt, int buttons, const QString& title,
                  const std::function<void(QMessageBox&)>& act) {
  bool acted = false;
  // This callback can only run once MsgBox's modal loop is processing events, and by then the box
  // is a visible top-level widget.
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    }
    // With no box found nothing is pressed and acted stays false, so the check after MsgBox fails
    // as well.
    if (!box) return ADD_FAILURE() << "no message box shown";
    acted = true;
    act(*box);
  });
  // Returns only after the callback above has answered the box.
  const int answer = MsgBox(prompt, buttons, title);
  EXPECT_TRUE(acted);
  return answer;
}

TEST(MessageBox, EnterAnswersWithTheDefaultButtonAndEscapeWithCancelOrTheOnlyButton) {
  // Without a default flag Enter takes the first button. Escape takes Cancel if there is one,
  // otherwise No, otherwise the only button, so vbYesNo gives vbNo and vbOKOnly gives vbOK.
  const struct {
    int buttons;
    int enter;
    int escape;
  } cases[] = {
      {vbOKOnly, vbOK, vbOK},
      {vbOKCancel | vbCritical, vbOK, vbCancel},
      {vbYesNo | vbQuestion, vbYes, vbNo},
      {vbYesNo | vbDefaultButton2, vbNo, vbNo},
      {vbYesNoCancel | vbDefaultButton3, vbCancel, vbCancel},
      {vbAbortRetryIgnore | vbDefaultButton2, vbRetry, 0},
      {vbRetryCancel | vbDefaultButton2, vbCancel, vbCancel},
      {vbOKCancel | vbDefaultButton3, vbOK, vbCancel},  // no third button: the first one
  };
  // Each case is shown twice as separate boxes, answered once with Enter and once with Escape.
  for (const auto& c : cases) {
    EXPECT_EQ(
        answerRealBox("?", c.buttons, {}, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }),
        c.enter)
        << c.buttons;
    if (!c.escape) continue;  // Abort, Retry, Ignore: a box that must be answered
    EXPECT_EQ(
        answerRealBox("?", c.buttons, {}, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }),
        c.escape)
        << c.buttons;
  }
}

TEST(MessageBox, ShowsItsOwnTitleOrTheProgramsAndAnswersWithTheButtonPressed) {
  QString title;
  // press returns an action that records the box's title and clicks the given standard button, so
  // one call checks both the title and the answer.
  auto press = [&title](QMessageBox::StandardButton button) {
    return [&title, button](QMessageBox& box) {
      title = box.windowTitle();
      box.button(button)->click();
    };
  };
  EXPECT_EQ(answerRealBox("Delete?", vbYesNo | vbQuestion, "Delete", press(QMessageBox::No)), vbNo);
  EXPECT_EQ(title, "Delete");
  EXPECT_EQ(answerRealBox("Go on?", vbOKCancel, {}, press(QMessageBox::Cancel)), vbCancel);
  // With an empty title the box falls back to kProgramTitle.
  EXPECT_EQ(title, kProgramTitle);
  EXPECT_EQ(answerRealBox("Again?", vbRetryCancel, {}, press(QMessageBox::Retry)), vbRetry);
}

// Boxes go to the service installed in the screen's place until the one it replaced is put back.
TEST(MessageBox, AnInstalledServiceTakesTheBoxesUntilThePreviousOneReturns) {
  struct Counting : MessageBoxService {
    // Answers every box with vbIgnore without showing anything, and keeps only the titles.
    int show(const ShownMessageBox& box) override {
      titles.push_back(box.title);
      return vbIgnore;
    }
    std::vector<QString> titles;
  } counting;
  RecordingMessageBoxes outer;
  MessageBoxService* previous = installMessageBoxService(&counting);
  // The service replaced is the RecordingMessageBoxes created just above, so constructing it is
  // what installs it.
  EXPECT_EQ(previous, &outer);
  EXPECT_EQ(MsgBox("inner", vbAbortRetryIgnore), vbIgnore);
  // Putting the previous service back returns the counting one, so the two calls swap cleanly.
  EXPECT_EQ(installMessageBoxService(previous), &counting);
  MsgBox("outer");
  // The counting service saw only the inner box, titled with the program's name since none was
  // given, and the recorder saw only the box shown after it was restored.
  EXPECT_EQ(counting.titles, std::vector<QString>{kProgramTitle});
  EXPECT_EQ(outer.prompts(), std::vector<QString>{"outer"});
}

// The real box: the buttons, icon, default button and plain-text prompt reach Qt, and the button
// pressed comes back as its answer.
TEST(MessageBox, RealBoxMapsButtonsIconAndAnswer) {
  bool checked = false;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    }
    if (!box) return ADD_FAILURE() << "no message box shown";
    EXPECT_EQ(box->windowTitle(), "Brimlode");
    // The CR LF in the prompt reaches Qt as a single newline, and the markup stays literal because
    // the text format is plain.
    EXPECT_EQ(box->text(), "<b>Line 1</b>\nLine 2");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // vbDefaultButton2 makes No the default, the second of Yes, No and Cancel, and Cancel is the
    // escape button.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    checked = true;
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MsgBox("<b>Line 1</b>\r\nLine 2", vbYesNoCancel | vbExclamation | vbDefaultButton2), vbNo);
  EXPECT_TRUE(checked);
}

}  // namespace
