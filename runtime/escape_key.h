#pragma once

class QDialog;

namespace runtime {

// Takes Escape from a dialog whose window gives the key no meaning. Qt's dialogs hide themselves on
// Escape, which would end them by a way that runs none of their own ending: no unload, no save, and a
// dialog that should start afresh at its next opening would keep its state.
void giveEscapeNoMeaning(QDialog* dialog);

}  // namespace runtime
