#pragma once

class QComboBox;

namespace runtime {

// Keeps the open list of a combo box at least as wide as its longest entry, whatever the box's own
// width: after entries are added and whenever the box's font changes (the proportional layout scales
// it), the list's minimum width follows.
void fitDropDownToEntries(QComboBox* box);

}  // namespace runtime
