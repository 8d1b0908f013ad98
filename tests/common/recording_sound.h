#pragma once

#include <QString>
#include <QStringList>

#include "runtime/sound.h"

namespace runtime {

// While an instance lives, sounds are recorded instead of played.
class RecordingSound : public SoundService {
 public:
  RecordingSound();
  ~RecordingSound() override;
  RecordingSound(const RecordingSound&) = delete;
  RecordingSound& operator=(const RecordingSound&) = delete;

  const QStringList& played() const { return played_; }
  bool playSync(const QString& path) override;

 private:
  SoundService* previous_;
  QStringList played_;
};

}  // namespace runtime
