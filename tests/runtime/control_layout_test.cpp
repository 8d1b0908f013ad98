#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "runtime/control_layout.h"
#include "runtime/message_box.h"
#include "tests/common/control_layout_probe.h"
#include "tests/common/recording_message_boxes.h"

using runtime::ControlLayout;

namespace {

// A window of 200 x 100 pixels with two controls, a timer and a widget without a tab index.
struct Window {
  QWidget window;
  QPushButton* button = new QPushButton(QStringLiteral("Go"), &window);
  QLabel* label = new QLabel(QStringLiteral("text"), &window);
  QWidget* plain = new QWidget(&window);
  Window() {
    window.resize(200, 100);
    new QTimer(&window);
    button->setGeometry(10, 20, 60, 30);
    button->setProperty("TabIndex", 0);
    label->setGeometry(100, 60, 80, 20);
    label->setProperty("TabIndex", 1);
    label->setObjectName(QStringLiteral("txtFieldContent"));
    plain->setGeometry(1, 1, 5, 5);
  }
};

TEST(ControlLayout, RecordsEveryControlInTwips) {
  Window w;
  ControlLayout layout;
  layout.record(&w.window);
  ASSERT_EQ(runtime::ControlLayoutProbe::records(layout).size(), 2u);
  const runtime::ControlLocation& b = runtime::ControlLayoutProbe::records(layout)[0];
  EXPECT_EQ(b.TabIndex, 0);
  EXPECT_EQ(b.Text, QStringLiteral("false"));  // a button's value: not pressed
  EXPECT_EQ(b.Left, 150);
  EXPECT_EQ(b.Top, 300);
  EXPECT_EQ(b.Width, 900);
  EXPECT_EQ(b.Height, 450);
  EXPECT_EQ(runtime::ControlLayoutProbe::records(layout)[1].Text, QStringLiteral("text"));
  EXPECT_EQ(runtime::ControlLayoutProbe::recordedWidth(layout), 3000);
  EXPECT_EQ(runtime::ControlLayoutProbe::recordedHeight(layout), 1500);
}

TEST(ControlLayout, ScalesFromTheRecordedPlacesAndSetsTheFontSize) {
  Window w;
  ControlLayout layout;
  std::vector<int> formatted;
  layout.setFormatter(QStringLiteral("txtFieldContent"), [&](QWidget* control, int size) {
    EXPECT_EQ(control, w.label);
    formatted.push_back(size);
  });
  layout.record(&w.window);

  w.window.resize(400, 200);
  layout.apply(&w.window);
  EXPECT_EQ(w.button->geometry(), QRect(20, 40, 120, 60));
  EXPECT_EQ(w.label->geometry(), QRect(200, 120, 160, 40));
  EXPECT_EQ(w.button->font().pointSize(), 16);
  EXPECT_EQ(layout.scaledFontSize(), 16);

  w.window.resize(200, 100);
  layout.apply(&w.window);
  EXPECT_EQ(w.button->geometry(), QRect(10, 20, 60, 30));
  EXPECT_EQ(w.button->font().pointSize(), 8);

  // Lower than recorded: the controls shrink and refuse the font size 0.
  w.window.resize(300, 50);
  layout.apply(&w.window);
  EXPECT_EQ(w.button->geometry(), QRect(15, 10, 90, 15));
  EXPECT_EQ(layout.scaledFontSize(), 0);
  EXPECT_EQ(w.button->font().pointSize(), 8);
  EXPECT_EQ(w.plain->geometry(), QRect(1, 1, 5, 5));
  EXPECT_EQ(formatted, (std::vector<int>{16, 8, 0}));

  // One control by name.
  w.window.resize(400, 200);
  layout.apply(&w.window, QStringLiteral("txtFieldContent"));
  EXPECT_EQ(w.label->geometry(), QRect(200, 120, 160, 40));
  EXPECT_EQ(w.button->geometry(), QRect(15, 10, 90, 15));
}

TEST(ControlLayout, AWindowTooLargeToRecordIgnoresResizing) {
  runtime::RecordingMessageBoxes boxes;
  Window w;
  w.window.resize(2200, 100);  // 33,000 twips wide
  ControlLayout layout;
  layout.record(&w.window);
  ASSERT_EQ(boxes.prompts().size(), 1u);
  EXPECT_EQ(boxes.prompts()[0],
            QStringLiteral("Error 6 (Overflow) in procedure GetLocation of Formular Form1"));
  EXPECT_EQ(runtime::ControlLayoutProbe::recordedHeight(layout), 1500);
  EXPECT_EQ(runtime::ControlLayoutProbe::recordedWidth(layout), 0);
  w.window.resize(400, 200);
  layout.apply(&w.window);
  EXPECT_EQ(w.button->geometry(), QRect(10, 20, 60, 30));
  EXPECT_EQ(layout.scaledFontSize(), 0);

  ControlLayout never;
  never.apply(&w.window);
  EXPECT_EQ(w.button->geometry(), QRect(10, 20, 60, 30));
}

}  // namespace
