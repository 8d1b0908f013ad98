#pragma once

#include <QString>

namespace main_window {

// A note ID as the main window's collection list shows it: 8 hexadecimal digits, left-padded with
// zeros.
inline QString listNoteId(const QString& noteId) {
  return (QStringLiteral("00000000") + noteId).right(8);
}

}  // namespace main_window
