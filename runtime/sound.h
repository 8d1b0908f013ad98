#pragma once

#include <QString>
#include <optional>

namespace runtime {

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Plays a wav file and returns when it has ended; false when nothing could be played.
  virtual bool playSync(const QString& path) = 0;
};

// Plays a wav file synchronously: returns when the sound has ended, or after a bound derived from
// its length. Without a sound device, or for a file that is no playable wav, it returns false at
// once and nothing is heard.
bool playSoundSync(const QString& path);

// Length of a RIFF/WAVE file's sound data in milliseconds, read from its header; nothing when the
// file is not a wav whose format and data chunks can be read.
std::optional<int> wavDurationMs(const QString& path);

// Puts a sound service in place of the device (nullptr restores the device) and returns the one it
// replaces; tests install a recorder so that nothing is heard.
SoundService* installSoundService(SoundService* service);

}  // namespace runtime
