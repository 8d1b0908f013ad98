#include "runtime/long_entry_combo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>

#include "runtime/event_hook.h"

namespace runtime {

namespace {

void fitList(QComboBox* box) {
  QAbstractItemView* view = box->view();
  // The list takes the box's font once the box has handled its own font change; measure with it.
  view->setFont(box->font());
  const int entries = view->sizeHintForColumn(0);
  if (entries <= 0) return;
  const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  view->setMinimumWidth(entries + 2 * view->frameWidth() + scrollBar);
}

}  // namespace

void fitComboToLongEntries(QComboBox* box) {
  if (QLineEdit* line = box->lineEdit()) {
    // A text set leaves the caret at its end, and the box would show the end of a long text. Typing
    // marks the text modified, and there the caret stays where the user types.
    QObject::connect(line, &QLineEdit::textChanged, box, [line] {
      if (!line->isModified()) line->setCursorPosition(0);
    });
  }
  QAbstractItemModel* model = box->model();
  const auto refit = [box] { fitList(box); };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, box, refit);
  QObject::connect(model, &QAbstractItemModel::modelReset, box, refit);
  QObject::connect(model, &QAbstractItemModel::dataChanged, box, refit);
  hookEvents(box, [box](QEvent* event) {
    if (event->type() == QEvent::FontChange) fitList(box);
    return false;
  });
  fitList(box);
}

}  // namespace runtime
