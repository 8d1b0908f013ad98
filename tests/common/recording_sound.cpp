/*
 * Becomes the sound service while alive; each playSync call is logged by its path and reports
 * success.
 */
#include "tests/common/recording_sound.h"

namespace runtime {

RecordingSound::RecordingSound() : previous_(installSoundService(this)) {}

RecordingSound::~RecordingSound() {
  installSoundService(previous_);
}

bool RecordingSound::playSync(const QString& path) {
  played_.append(path);
  return true;
}

}  // namespace runtime
