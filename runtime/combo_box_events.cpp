#include "runtime/combo_box_events.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include "runtime/event_hook.h"
#include "runtime/handler.h"

namespace runtime {

namespace {

void completeNothing(QComboBox* box) {
  box->setCompleter(nullptr);
}

// Qt reports every change of entry the same way (QComboBox::activated), whether the user chose it from
// the list, pressed Enter in the text or left the box. The open list's own filter turns a mouse release
// on an entry, or Enter in the list, into the choice; this filter, installed after it, sees the same
// event first and marks the choice that follows within that event as one made from the list.
class EntryChoice : public QObject {
 public:
  EntryChoice(QComboBox* box, std::function<void()> handler) : QObject(box), handler_(std::move(handler)) {
    view_ = box->view();
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this] {
      if (!fromList_) return;
      fromList_ = false;
      runHandler(handler_);
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool released = watched == view_->viewport() && event->type() == QEvent::MouseButtonRelease;
    // The list takes Enter as the shortcut check that comes before the key itself.
    const bool entered = watched == view_ &&
                         (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
                         keyAsciiOf(*static_cast<QKeyEvent*>(event)) == 13;
    if (released || entered) {
      fromList_ = true;
      // A release beside the entries chooses nothing: the mark ends with the event.
      QTimer::singleShot(0, this, [this] { fromList_ = false; });
    }
    return false;
  }

 private:
  std::function<void()> handler_;
  QAbstractItemView* view_ = nullptr;
  bool fromList_ = false;
};

}  // namespace

void onEntryChosen(QComboBox* box, std::function<void()> handler) {
  completeNothing(box);
  new EntryChoice(box, std::move(handler));
}

void onComboKeyPress(QComboBox* box, std::function<void(int keyAscii)> handler) {
  completeNothing(box);
  hookEvents(box, [handler = std::move(handler)](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int keyAscii = keyAsciiOf(*static_cast<QKeyEvent*>(event));
    if (keyAscii == 0) return false;
    // Enter is the handler's also when the handler fails.
    runHandler([&] { handler(keyAscii); });
    return keyAscii == 13;
  });
}

}  // namespace runtime
