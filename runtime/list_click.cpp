#include "runtime/list_click.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "runtime/handler.h"

namespace runtime {

namespace {

// Qt reports a click only when the button goes up on the line it went down on, and reports no click at
// all for the keys; it also selects on a press of any button. This filter watches the input itself and
// compares the selected line before and after it.
class ListClick : public QObject {
 public:
  ListClick(QListWidget* list, std::function<void()> handler)
      : QObject(list), list_(list), handler_(std::move(handler)) {
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemClicked, this, [this] { click(); });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (watched == list_) rowBefore_ = list_->currentRow();
        break;
      case QEvent::KeyRelease:
        if (watched == list_ && list_->currentRow() != rowBefore_) click();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != list_->viewport()) break;
        if (mouse->button() != Qt::LeftButton) return true;
        rowBefore_ = list_->currentRow();
        pressedRow_ = list_->indexAt(mouse->position().toPoint()).row();
        break;
      }
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != list_->viewport()) break;
        if (mouse->button() != Qt::LeftButton) return true;
        // Released on the line it was pressed on, the list reports the click itself.
        const int releasedRow = list_->indexAt(mouse->position().toPoint()).row();
        if (releasedRow != pressedRow_ && list_->currentRow() != rowBefore_) click();
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void click() {
    rowBefore_ = list_->currentRow();
    if (list_->currentItem()) runHandler(handler_);
  }

  QListWidget* list_;
  std::function<void()> handler_;
  int rowBefore_ = -1;
  int pressedRow_ = -1;
};

}  // namespace

void onListClick(QListWidget* list, std::function<void()> handler) {
  new ListClick(list, std::move(handler));
}

}  // namespace runtime
