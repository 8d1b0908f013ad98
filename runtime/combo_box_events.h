#pragma once

#include <functional>

class QComboBox;

namespace runtime {

// The events of an editable combo box as the forms know them. Both switch off the box's inline
// completion: what a handler reads is the text the user typed or the entry chosen, never a completion
// that Qt put into the box.

// Runs the handler (through the handler wrapper) when the user chooses an entry from the box's open
// list, with the mouse or with Enter in the list, once the box shows that entry: the box's Click.
// Nothing else runs it: not Enter in the box's text, not the focus leaving the box with a text that
// matches an entry, not the arrow keys or the wheel stepping through the entries.
void onEntryChosen(QComboBox* box, std::function<void()> handler);

// Hands every key press that types a character in the box to the handler with its character code
// (keyAsciiOf), before the box edits its text: the box's KeyPress. The box itself holds the focus and
// passes keys on to its text line by a direct call, so a filter on the text line never sees them.
// Enter ends with the handler: it neither chooses an entry nor reaches the window's buttons.
void onComboKeyPress(QComboBox* box, std::function<void(int keyAscii)> handler);

}  // namespace runtime
