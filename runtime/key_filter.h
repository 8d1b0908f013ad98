#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace runtime {

// Hands every key press on the widget to the handler before the widget sees it; the handler returns
// true to keep the key from the widget. The filter lives as long as the widget.
void onKeyPress(QWidget* widget, std::function<bool(QKeyEvent*)> handler);

}  // namespace runtime
