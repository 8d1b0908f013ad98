#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// Makes a file or folder unwritable for a user whom permissions do not stop (root, as in a container)
// by the file system's immutable flag, for the object's life. Where the file system or the user cannot
// set the flag, isSet() is false.
class ImmutableWhileAlive {
 public:
  explicit ImmutableWhileAlive(const QString& path) : path_(QFile::encodeName(path)) { set_ = change(true); }
  ~ImmutableWhileAlive() {
    if (set_) change(false);
  }
  ImmutableWhileAlive(const ImmutableWhileAlive&) = delete;
  ImmutableWhileAlive& operator=(const ImmutableWhileAlive&) = delete;
  bool isSet() const { return set_; }

 private:
  bool change(bool on) const {
    const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
  }

  QByteArray path_;
  bool set_ = false;
};
