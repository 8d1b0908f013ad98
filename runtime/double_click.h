#pragma once

#include <functional>

class QAbstractItemView;

namespace runtime {

// Runs the handler (through the handler wrapper) when the user double-clicks an entry of the list with
// the left mouse button: the list's DblClick. Qt reports a double click of any button as one; a right
// or middle double click is no DblClick here, so it opens, lists or runs nothing.
void onDoubleClick(QAbstractItemView* list, std::function<void()> handler);

}  // namespace runtime
