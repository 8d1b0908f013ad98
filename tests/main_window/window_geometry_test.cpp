// How the windows are drawn: each fits a 1280x800 screen, no control hides another, every caption has
// room, and every control carries a tab index that the tab order follows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>
#include <set>

#include "qt_printers.h"
#include "tests/common/recording_message_boxes.h"
#include "window_factory.h"

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kFrameAllowance = 40;  // room for a window manager's title bar and frame

class WindowGeometry : public ::testing::TestWithParam<QString> {
 protected:
  // A dialog's load reaches Notes; what it reports is recorded, not shown.
  runtime::RecordingMessageBoxes boxes_;

  void SetUp() override {
    window_ = createWindow(GetParam());
    ASSERT_NE(window_, nullptr);
    window_->show();  // lays out the main window's central widget and status bar
  }

  // The widgets that hold controls: the window (or its central widget) and every frame.
  std::vector<QWidget*> containers() const {
    std::vector<QWidget*> result = {window_.get()};
    if (auto* main = qobject_cast<QMainWindow*>(window_.get())) result.push_back(main->centralWidget());
    for (QGroupBox* frame : window_->findChildren<QGroupBox*>()) result.push_back(frame);
    return result;
  }

  std::vector<QWidget*> controlsOf(QWidget* container) const {
    std::vector<QWidget*> result;
    const QWidget* central = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(window_.get())) central = main->centralWidget();
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isWindow() || child == central) continue;
      result.push_back(child);
    }
    return result;
  }

  std::vector<QWidget*> controls() const {
    std::vector<QWidget*> result;
    for (QWidget* container : containers()) {
      const auto some = controlsOf(container);
      result.insert(result.end(), some.begin(), some.end());
    }
    return result;
  }

  std::unique_ptr<QWidget> window_;
};

TEST_P(WindowGeometry, FitsTheScreen) {
  EXPECT_LE(window_->width(), kScreenWidth);
  EXPECT_LE(window_->height(), kScreenHeight - kFrameAllowance);
}

TEST_P(WindowGeometry, NoVisibleControlOverlapsAnotherOrLeavesItsContainer) {
  for (QWidget* container : containers()) {
    std::vector<QWidget*> visible;
    for (QWidget* w : controlsOf(container))
      if (!w->isHidden()) visible.push_back(w);
    // A frame's contents rect leaves out its title and border.
    const QRect inside = qobject_cast<QGroupBox*>(container) ? container->contentsRect() : container->rect();
    for (QWidget* w : visible) {
      EXPECT_TRUE(inside.contains(w->geometry()))
          << w->objectName().toStdString() << " leaves " << container->objectName().toStdString();
    }
    for (size_t i = 0; i < visible.size(); ++i) {
      for (size_t j = i + 1; j < visible.size(); ++j) {
        EXPECT_FALSE(visible[i]->geometry().intersects(visible[j]->geometry()))
            << visible[i]->objectName().toStdString() << " overlaps "
            << visible[j]->objectName().toStdString();
      }
    }
  }
}

// The text as drawn: without the "&" that marks a shortcut key.
QString shownText(QString text) {
  return text.replace(QRegularExpression("&(.)"), "\\1");
}

TEST_P(WindowGeometry, EveryCaptionHasRoomToBeRead) {
  for (QWidget* w : controls()) {
    SCOPED_TRACE(w->objectName().toStdString());
    const QFontMetrics metrics(w->font());
    if (auto* button = qobject_cast<QPushButton*>(w); button && !button->text().isEmpty()) {
      // The style's own minimum width for captioned buttons is wider than small buttons need, so the
      // caption itself is measured, with room for the button's frame.
      EXPECT_LE(metrics.horizontalAdvance(shownText(button->text())) + 12, button->width());
      EXPECT_LE(metrics.height() + 6, button->height());
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      EXPECT_LE(w->sizeHint().width(), w->width());
      EXPECT_LE(w->sizeHint().height(), w->height());
    } else if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
      EXPECT_LE(label->sizeHint().width(), label->width());
      EXPECT_LE(label->sizeHint().height(), label->height());
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      EXPECT_LE(metrics.horizontalAdvance(frame->title()) + 20, frame->width());
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
      EXPECT_LE(w->minimumSizeHint().height(), w->height());  // the text is not cut at top or bottom
    }
  }
}

TEST_P(WindowGeometry, EveryControlHasItsOwnTabIndexAndTheTabOrderFollowsIt) {
  std::vector<std::pair<int, QWidget*>> focusable;
  std::set<int> seen;
  for (QWidget* w : controls()) {
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_FALSE(w->objectName().isEmpty());
    const QVariant index = w->property("TabIndex");
    ASSERT_TRUE(index.isValid());
    EXPECT_TRUE(seen.insert(index.toInt()).second) << "tab index " << index.toInt() << " given twice";
    if (w->focusPolicy() & Qt::TabFocus) focusable.emplace_back(index.toInt(), w);
  }
  if (focusable.empty()) return;  // a window of labels and pictures only
  std::sort(focusable.begin(), focusable.end());

  // The focus chain is a ring through every widget of the window; the controls must come round in
  // the order of their tab indexes.
  std::vector<QString> expectedNames;
  for (const auto& entry : focusable) expectedNames.push_back(entry.second->objectName());
  QWidget* first = focusable.front().second;
  std::vector<QString> chainNames = {first->objectName()};
  for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
    const bool isControl =
        std::any_of(focusable.begin(), focusable.end(), [w](const auto& entry) { return entry.second == w; });
    if (isControl) chainNames.push_back(w->objectName());
  }
  EXPECT_EQ(chainNames, expectedNames);
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowGeometry, ::testing::ValuesIn(windowNames()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
