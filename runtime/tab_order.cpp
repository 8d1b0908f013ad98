#include "runtime/tab_order.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "runtime/control_layout.h"

namespace runtime {

void orderTabStops(QWidget* window) {
  std::vector<QWidget*> stops;
  // A widget that takes no focus has no place of its own in the order (setTabOrder passes it over).
  for (QWidget* control : layoutControls(window))
    if (control->focusPolicy() != Qt::NoFocus) stops.push_back(control);
  std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
    return a->property("TabIndex").toInt() < b->property("TabIndex").toInt();
  });
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace runtime
