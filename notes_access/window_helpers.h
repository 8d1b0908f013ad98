#pragma once

class QWidget;

// Placing windows and the program-wide hourglass pointer.
namespace Globals {

// Centres the window on the screen, in twips: (screen \ 2) - (window \ 2) on each axis. The window's
// size includes its frame. An error is shown in the error box and leaves its hourglass request open.
void CenterForm(QWidget* form);
// One axis of that: where a window of windowTwips starts on a screen of screenTwips.
int CenteredTwips(int screenTwips, int windowTwips);

// Hourglass requests that nest: 11 opens one and 0 closes one (surplus closes do no harm); the
// hourglass shows while any is open and the default pointer once none is. Any other pointer value
// is set at once without touching the count.
void SetMousePtr(int pointer);

// Keeps the window above all windows that are not kept on top themselves, without moving or
// resizing it; a visible window stays visible.
void StayNotOnTop(QWidget* form);

}  // namespace Globals
