/*
 * Becomes the screen service while alive; each pointer change sets the current value and is
 * appended to the history, repeats included.
 */
#include "tests/common/recording_screen.h"

namespace runtime {

RecordingScreen::RecordingScreen(QSize sizePixels)
    : previous_(installScreenService(this)), size_(sizePixels) {}

RecordingScreen::~RecordingScreen() {
  installScreenService(previous_);
}

void RecordingScreen::setMousePointer(int value) {
  pointer_ = value;
  history_.push_back(value);
}

}  // namespace runtime
