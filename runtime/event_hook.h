#pragma once

#include <QObject>
#include <functional>

class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace runtime {

// Runs a function for the events of one object before the object handles them, for the forms' KeyDown
// and MouseDown handlers: the function runs through the handler wrapper, so no error escapes it, and
// returns true when the event is done with (the object then does not see it). The hook lives as long
// as the watched object.
void hookEvents(QObject* watched, std::function<bool(QEvent*)> handler);

// The mouse button of an event as the forms number it: 1 left, 2 right, 4 middle.
int mouseButtonOf(const QMouseEvent& event);
// The shift state of an event as the forms number it: 1 Shift, 2 Ctrl, 4 Alt.
int shiftStateOf(const QKeyEvent& event);
int shiftStateOf(const QMouseEvent& event);
// The character code a key press gives the forms' KeyPress handlers: 13 for Enter (either key), else the
// code of the character typed (8 for Backspace, 27 for Escape); 0 for a key that types nothing (arrows,
// function keys, a modifier alone), which raises no KeyPress.
int keyAsciiOf(const QKeyEvent& event);

}  // namespace runtime
