#include "runtime/drop_down_width.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include "runtime/event_hook.h"

namespace runtime {

namespace {

void fit(QComboBox* box) {
  QAbstractItemView* view = box->view();
  // The list takes the box's font once the box has handled its own font change; measure with it.
  view->setFont(box->font());
  const int entries = view->sizeHintForColumn(0);
  if (entries <= 0) return;
  const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  view->setMinimumWidth(entries + 2 * view->frameWidth() + scrollBar);
}

}  // namespace

void fitDropDownToEntries(QComboBox* box) {
  QAbstractItemModel* model = box->model();
  const auto refit = [box] { fit(box); };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
  QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
  QObject::connect(model, &QAbstractItemModel::dataChanged, box, refit);
  hookEvents(box, [box](QEvent* event) {
    if (event->type() == QEvent::FontChange) fit(box);
    return false;
  });
  fit(box);
}

}  // namespace runtime
