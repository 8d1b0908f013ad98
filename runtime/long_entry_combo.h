#pragma once

class QComboBox;

namespace runtime {

// Fits a combo box to entries longer than the box: the start of its text shows, which names the
// entry, wherever the text came from (a chosen entry, a text the program set), except while the user
// types in it; and its open list is at least as wide as its longest entry, after entries are added
// and whenever the box's font changes (the proportional layout scales it).
void fitComboToLongEntries(QComboBox* box);

}  // namespace runtime
