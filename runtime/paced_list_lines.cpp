#include "runtime/paced_list_lines.h"

#include <QListWidget>

#include "runtime/list_line.h"

namespace runtime {

namespace {

// The longest a line waits while the walk goes on: the list still moves several times a second.
constexpr qint64 kLongestUnshownMs = 250;

}  // namespace

PacedListLines::PacedListLines(QListWidget* list, std::function<void()> afterShowing)
    : list_(list), afterShowing_(std::move(afterShowing)), uniformBefore_(list->uniformItemSizes()) {
  // While the walk goes on, every row is taken as high and as wide as the first, so that each showing
  // lays the list out without measuring every line; the lines are measured once, at the end.
  list->setUniformItemSizes(true);
  cleared_ = QObject::connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, list,
                              [this] { waiting_.clear(); });
  sinceShown_.start();
}

PacedListLines::~PacedListLines() {
  QObject::disconnect(cleared_);
  // A walk that failed keeps the lines it found; its counter stays as it was last shown.
  if (!list_) return;
  for (const QString& line : std::as_const(waiting_)) addListLine(list_, line);
  list_->setUniformItemSizes(uniformBefore_);
  // The list keeps the layout it has until something asks for a new one: measure every line now.
  list_->doItemsLayout();
}

void PacedListLines::add(const QString& line) {
  waiting_.append(line);
  if (!list_) return;
  // Every showing lays the whole list out once: showing when twice as many lines wait as are shown
  // keeps the sum of those layouts within one and a half times the list's length, and the clock adds
  // at most four layouts a second.
  if (waiting_.size() >= 2 * list_->count() || sinceShown_.elapsed() >= kLongestUnshownMs) show();
}

void PacedListLines::show() {
  sinceShown_.restart();
  if (!list_ || waiting_.isEmpty()) return;
  const QStringList lines = std::exchange(waiting_, {});
  for (const QString& line : lines) addListLine(list_, line);
  if (afterShowing_) afterShowing_();
}

}  // namespace runtime
