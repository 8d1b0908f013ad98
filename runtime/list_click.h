#pragma once

#include <functional>

class QListWidget;

namespace runtime {

// Runs the handler (through the handler wrapper) whenever the user makes a line of the list the
// selected one: a click of the left button on a line, a drag of the left button that ends the selection
// on another line, a key that moves the selection (an arrow, Page Up or Down, Home, End, a first
// letter): the list's Click. A key that leaves the selection where it was is no Click. The right and
// middle buttons neither select nor click, so the selected line stays the one the handler last showed.
void onListClick(QListWidget* list, std::function<void()> handler);

}  // namespace runtime
