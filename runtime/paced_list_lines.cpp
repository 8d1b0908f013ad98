#include "runtime/paced_list_lines.h"

#include <QListWidget>

#include "runtime/list_line.h"

namespace runtime {

namespace {

// The longest a line waits while the walk goes on: the list still moves several times a second.
constexpr qint64 kLongestWaitMs = 100;

}  // namespace

PacedListLines::PacedListLines(QListWidget* list, std::function<void()> afterShowing)
    : list_(list), afterShowing_(std::move(afterShowing)) {
  cleared_ = QObject::connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, list,
                              [this] { waiting_.clear(); });
  sinceShown_.start();
}

PacedListLines::~PacedListLines() {
  QObject::disconnect(cleared_);
  // A walk that failed keeps the lines it found; its counter stays as it was last shown.
  if (!list_) return;
  for (const QString& line : std::as_const(waiting_)) addListLine(list_, line);
}

void PacedListLines::add(const QString& line) {
  waiting_.append(line);
  if (!list_) return;
  // Every showing lays the whole list out once: showing when the waiting lines are as many as the
  // shown ones keeps the sum of those layouts within twice the list's length, and the clock adds at
  // most one layout a tenth of a second.
  if (waiting_.size() >= list_->count() || sinceShown_.elapsed() >= kLongestWaitMs) show();
}

void PacedListLines::show() {
  sinceShown_.restart();
  if (!list_ || waiting_.isEmpty()) return;
  const QStringList lines = std::exchange(waiting_, {});
  for (const QString& line : lines) addListLine(list_, line);
  if (afterShowing_) afterShowing_();
}

}  // namespace runtime
