#include "runtime/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace runtime {

namespace {

// Loading the file and opening the device take a moment before the sound starts.
constexpr int kStartMarginMs = 2000;
// A notification sound that runs longer than this is cut off rather than holding up the program.
constexpr int kLongestSoundMs = 30000;

class DeviceSound : public SoundService {
 public:
  bool playSync(const QString& path) override {
    const std::optional<int> duration = wavDurationMs(path);
    if (!duration || !QCoreApplication::instance() || QMediaDevices::audioOutputs().isEmpty()) return false;

    QSoundEffect effect;
    QEventLoop loop;
    bool started = false;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
      if (effect.status() == QSoundEffect::Error) loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
      if (effect.isPlaying())
        started = true;
      else if (started)
        loop.quit();
    });
    QTimer::singleShot(std::min(*duration + kStartMarginMs, kLongestSoundMs), &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(path));
    if (effect.status() == QSoundEffect::Error) return false;
    effect.play();
    if (effect.status() == QSoundEffect::Null || effect.status() == QSoundEffect::Error) return false;
    // The caller waits for the sound, as a blocking call would; the user's clicks and keys wait too.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    effect.stop();
    return started;
  }
};

SoundService* installedSound = nullptr;

SoundService& sound() {
  static DeviceSound device;
  return installedSound ? *installedSound : device;
}

quint32 le32(const char* p) {
  return qFromLittleEndian<quint32>(p);
}

}  // namespace

bool playSoundSync(const QString& path) {
  return sound().playSync(path);
}

std::optional<int> wavDurationMs(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  char header[12];
  if (file.read(header, 12) != 12 || memcmp(header, "RIFF", 4) != 0 || memcmp(header + 8, "WAVE", 4) != 0)
    return std::nullopt;

  quint32 byteRate = 0;
  while (!file.atEnd()) {
    char chunk[8];
    if (file.read(chunk, 8) != 8) return std::nullopt;
    const quint32 size = le32(chunk + 4);
    const qint64 body = file.pos();
    if (memcmp(chunk, "fmt ", 4) == 0) {
      char format[16];
      if (size < 16 || file.read(format, 16) != 16) return std::nullopt;
      byteRate = le32(format + 8);
    } else if (memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // Streamed files may announce more data than they hold; only what is there plays.
      const qint64 present = std::min<qint64>(size, file.size() - body);
      return static_cast<int>(std::min<qint64>(present * 1000 / byteRate, INT_MAX));
    }
    if (!file.seek(body + size + (size & 1))) return std::nullopt;
  }
  return std::nullopt;
}

SoundService* installSoundService(SoundService* service) {
  return std::exchange(installedSound, service);
}

}  // namespace runtime
