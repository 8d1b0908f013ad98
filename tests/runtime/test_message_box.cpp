/*
 * Checks MsgBox through the recording fake and through the real Qt message box. The fake gives
 * queued answers in order and otherwise the default button. The real box is driven from a timer
 * because the call blocks until the box closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "runtime/message_box.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace runtime;

TEST(MessageBox, UnansweredBoxTakesItsDefaultButton) {
  const struct {
    int buttons;
    int answer;
  } cases[] = {
      {vbOKOnly, vbOK},
      {vbOKCancel | vbCritical, vbOK},
      {vbYesNo | vbQuestion, vbYes},
      {vbYesNo | vbDefaultButton2, vbNo},
      {vbYesNoCancel | vbDefaultButton3, vbCancel},
      {vbAbortRetryIgnore | vbDefaultButton2, vbRetry},
      {vbRetryCancel | vbDefaultButton2, vbCancel},
      {vbOKCancel | vbDefaultButton3, vbOK},  // no third button: the first one
  };
  RecordingMessageBoxes boxes;
  // The default button bit picks that position in the button set; for example, vbDefaultButton2 on
  // Abort/Retry/Ignore gives Retry.
  for (const auto& c : cases) EXPECT_EQ(MsgBox("?", c.buttons), c.answer) << c.buttons;
}

TEST(MessageBox, RecordsEveryBoxAndGivesTheQueuedAnswersInOrder) {
  RecordingMessageBoxes boxes;
  boxes.answerNext(vbNo);
  boxes.answerNext(vbCancel);
  EXPECT_EQ(MsgBox("Delete?", vbYesNo | vbQuestion, "Delete"), vbNo);
  EXPECT_EQ(MsgBox("Go on?", vbOKCancel), vbCancel);
  // The queue is empty by now, so this box takes its default, OK.
  EXPECT_EQ(MsgBox("Done"), vbOK);

  ASSERT_EQ(boxes.shown().size(), 3u);
  EXPECT_EQ(boxes.shown()[0].prompt, "Delete?");
  EXPECT_EQ(boxes.shown()[0].title, "Delete");
  EXPECT_EQ(boxes.shown()[0].buttonSet(), vbYesNo);
  EXPECT_EQ(boxes.shown()[0].icon(), vbQuestion);
  // A box given no title gets the program's default title.
  EXPECT_EQ(boxes.shown()[2].title, "Brimlode");
  EXPECT_EQ(boxes.prompts(), (std::vector<QString>{"Delete?", "Go on?", "Done"}));
}

TEST(MessageBox, InnerRecorderEndsBackInTheOuterOne) {
  RecordingMessageBoxes outer;
  {
    RecordingMessageBoxes inner;
    // Only the innermost recorder sees a box; once it ends, the outer one takes over again.
    MsgBox("inner");
    EXPECT_EQ(inner.shown().size(), 1u);
  }
  MsgBox("outer");
  EXPECT_EQ(outer.prompts(), std::vector<QString>{"outer"});
}

// The real box: the buttons, icon, default button and plain-text prompt reach Qt, and the button
// pressed comes back as its answer.
TEST(MessageBox, RealBoxMapsButtonsIconAndAnswer) {
  bool checked = false;
  // Fires once the modal box's event loop is running. It finds the shown box, checks it and
  // presses No, which ends the blocked MsgBox call.
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    }
    if (!box) return ADD_FAILURE() << "no message box shown";
    EXPECT_EQ(box->windowTitle(), "Brimlode");
    // The prompt's CR LF becomes a single LF, and in plain-text format the tags show as written.
    EXPECT_EQ(box->text(), "<b>Line 1</b>\nLine 2");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    checked = true;
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(MsgBox("<b>Line 1</b>\r\nLine 2", vbYesNoCancel | vbExclamation | vbDefaultButton2), vbNo);
  EXPECT_TRUE(checked);
}

}  // namespace
