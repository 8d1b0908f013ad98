#pragma once

// Input as a user gives it: keys go to the widget that Qt reports as having the focus, clicks and
// double clicks to the rectangle of a row, a close to the window's close event. A test that calls a
// handler by its name shows what the handler does; these show that a user reaches it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QWidget>

namespace real_input {

// Shows and activates the control's window, gives the control the focus and returns the widget that
// keys now go to (for an editable combo box, the box itself, not its text line).
inline QWidget* focus(QWidget* control) {
  QWidget* window = control->window();
  window->show();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  control->setFocus(Qt::TabFocusReason);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_NE(focused, nullptr);
  return focused;
}

inline void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(focus(control), key, modifiers);
}

// Replaces the text of a box as a user does: everything selected, then typed over. (QTest gives Ctrl+A
// the text "a", which a platform does not, so the selection is made with Home and Shift+End.)
inline void typeOver(QWidget* control, const QString& text) {
  QWidget* target = focus(control);
  QTest::keyClick(target, Qt::Key_Home);
  QTest::keyClick(target, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClicks(target, text);
}

inline QPoint rowCentre(QListWidget* list, int row) {
  return list->visualItemRect(list->item(row)).center();
}
inline int rowOf(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  EXPECT_EQ(found.size(), 1) << text.toStdString();
  return found.isEmpty() ? -1 : list->row(found.first());
}

inline void clickRow(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton) {
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), button, {}, rowCentre(list, row));
}

// A double click as the platform delivers it: a click, then the second press as a double click.
inline void doubleClickRow(QListWidget* list, int row, Qt::MouseButton button = Qt::LeftButton) {
  list->scrollToItem(list->item(row));
  const QPoint at = rowCentre(list, row);
  QTest::mouseClick(list->viewport(), button, {}, at);
  QTest::mouseDClick(list->viewport(), button, {}, at);
}

// Opens the box's list and clicks the entry of that text.
inline void chooseEntry(QComboBox* box, const QString& text) {
  const int index = box->findText(text, Qt::MatchExactly);
  ASSERT_GE(index, 0) << text.toStdString();
  focus(box);
  box->showPopup();
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  // The open list ignores a release that comes within a double-click time of its opening.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex entry = view->model()->index(index, box->modelColumn(), view->rootIndex());
  view->scrollTo(entry);
  const QPoint at = view->visualRect(entry).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace real_input
