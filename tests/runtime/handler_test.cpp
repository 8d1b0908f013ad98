/*
 * Tests the wrappers that keep exceptions from escaping event handlers. An escaping run-time error
 * becomes a critical box headed "Run-time error" with its number, and any other exception is shown
 * as error 51 with its message, after which the program goes on. Connected signals reach slots or
 * lambdas through the same wrapper, and detachHandlers stops a window's controls from reaching it.
 * The skip rule drops a failing step without any box. RecordingMessageBoxes is created first in
 * each test so that it captures these boxes.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <stdexcept>

#include "runtime/handler.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace runtime;

struct ConnectedWindow : QObject {
  int clicks = 0;
  QString lastText;
  void cmdGo_Click() {
    ++clicks;
    // Only the first delivery fails, so the second one shows that the connection survived the
    // error.
    if (clicks == 1) raiseError(err::TypeMismatch);
  }
  void txtName_Change(const QString& text) { lastText = text; }
};

TEST(Handler, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
  RecordingMessageBoxes boxes;
  int after = 0;
  runHandler([] { raiseError(err::ObjectNotSet); });
  runHandler([] { throw std::runtime_error("not a run-time error"); });
  runHandler([&] { ++after; });

  EXPECT_EQ(after, 1);
  // Three handlers give two boxes, because the handler that returns normally shows nothing.
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].prompt,
            "Run-time error '91':\r\n\r\nObject variable or With block variable not set");
  EXPECT_EQ(boxes.shown()[0].icon(), vbCritical);
  EXPECT_EQ(boxes.shown()[0].title, "Brimlode");
  EXPECT_EQ(boxes.shown()[1].prompt, "Run-time error '51':\r\n\r\nnot a run-time error");
}

// Slots are reached through the wrapper with as many of the signal's arguments as they take, and an
// error in one delivery costs one box, not the connection.
TEST(Handler, ConnectedSlotsRunThroughTheWrapper) {
  RecordingMessageBoxes boxes;
  QLineEdit edit;
  ConnectedWindow window;
  int lambdaCalls = 0;
  connectHandler(&edit, &QLineEdit::textChanged, &window, &ConnectedWindow::txtName_Change);
  // cmdGo_Click takes no arguments, so the wrapper drops the text that textChanged carries.
  connectHandler(&edit, &QLineEdit::textChanged, &window, &ConnectedWindow::cmdGo_Click);
  connectHandler(&edit, &QLineEdit::textChanged, &window, [&] { ++lambdaCalls; });

  edit.setText("a");
  edit.setText("ab");

  EXPECT_EQ(window.lastText, "ab");
  // Both deliveries reached cmdGo_Click, the failing first one included.
  EXPECT_EQ(window.clicks, 2);
  EXPECT_EQ(lambdaCalls, 2);
  EXPECT_EQ(boxes.prompts(), std::vector<QString>{"Run-time error '13':\r\n\r\nType mismatch"});
}

TEST(Handler, ADetachedWindowHearsNothingMoreFromItsControls) {
  // A window's controls outlive its own part while it is destroyed; what they signal then must not
  // reach the window's handlers.
  QWidget window;
  auto* edit = new QLineEdit(&window);
  QString lastText;
  connectHandler(edit, &QLineEdit::textChanged, &window, [&](const QString& text) { lastText = text; });
  edit->setText("before");

  // The edit stays alive after this, so its next signal tests the detach and not the edit's
  // destruction.
  detachHandlers(&window);
  edit->setText("after");

  EXPECT_EQ(lastText, "before");
}

TEST(Handler, NoExceptionCrossesTheEventLoop) {
  RecordingMessageBoxes boxes;
  QTimer timer;
  timer.setSingleShot(true);
  // The timer is both the sender and the context object, so the throwing lambda runs only from the
  // event loop.
  connectHandler(&timer, &QTimer::timeout, &timer, [] { throw std::logic_error("from a queued event"); });
  timer.start(0);
  while (timer.isActive()) QCoreApplication::processEvents();
  // One more pass after the timeout, so that anything the delivery queued runs before the check.
  QCoreApplication::processEvents();
  EXPECT_EQ(boxes.prompts(), std::vector<QString>{"Run-time error '51':\r\n\r\nfrom a queued event"});
}

TEST(Handler, SkipRuleDropsTheFailingStepSilently) {
  RecordingMessageBoxes boxes;
  QString caption = "before";
  int steps = 0;
  // skipErrors returns false when its step fails, and the step stops at the failing line, which
  // leaves caption unchanged.
  EXPECT_FALSE(skipErrors([&] {
    ++steps;
    raiseError(err::ObjectNotSet);
    caption = "never set";
  }));
  EXPECT_TRUE(skipErrors([&] { ++steps; }));

  EXPECT_EQ(steps, 2);
  EXPECT_EQ(caption, "before");
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(Handler, ABlockUnderTheSkipRuleGoesOnAfterAFailingStep) {
  RecordingMessageBoxes boxes;
  QStringList ran;
  // Each step is run under the skip rule on its own, so the failing second and third steps, one of
  // them not a run-time error, do not stop the last.
  skipEachStep({[&] { ran << "first"; },
                [&] {
                  raiseError(err::TypeMismatch);
                  ran << "never";
                },
                [&] { throw std::runtime_error("not a run-time error"); }, [&] { ran << "last"; }});

  EXPECT_EQ(ran, QStringList({"first", "last"}));
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
