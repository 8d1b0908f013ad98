#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <functional>

class QListWidget;

namespace runtime {

// The lines a long walk adds to a list while it yields to the window after each one. A list that
// takes a line at every yield lays out and paints all its rows each time, which makes a walk over
// thousands of lines quadratic; here the lines wait and go into the list together, as soon as twice as
// many wait as the list shows already, and at the latest four times a second, so that the list and its
// counter keep up with the walk at a cost linear in its length. Clearing the list drops the lines that
// wait, as it would have dropped them from the list. The walk ends with show(); lines still waiting
// when the object goes (a walk that failed) go into the list without afterShowing. While the object
// lives, the list takes all its rows as large as its first (so a showing need not measure every line);
// it measures them again when the object goes.
class PacedListLines {
 public:
  // afterShowing runs each time lines went into the list (a counter shows the list's count).
  explicit PacedListLines(QListWidget* list, std::function<void()> afterShowing = {});
  ~PacedListLines();
  PacedListLines(const PacedListLines&) = delete;
  PacedListLines& operator=(const PacedListLines&) = delete;

  void add(const QString& line);
  // Puts every waiting line into the list now.
  void show();

 private:
  QPointer<QListWidget> list_;
  std::function<void()> afterShowing_;
  QStringList waiting_;
  QElapsedTimer sinceShown_;
  QMetaObject::Connection cleared_;
  bool uniformBefore_;
};

}  // namespace runtime
