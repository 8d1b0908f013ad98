#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "notes_platform/store/installation.h"
#include "notes_platform/store/store_error.h"
#include "tests/common/immutable_while_alive.h"
#include "tests/notes_platform/store/store_status.h"

// A small installation in a temporary folder: notes.ini naming the user and data/; servers and files
// are added by the tests that need them.
class TestInstallation {
 public:
  explicit TestInstallation(const QString& userName = QStringLiteral("CN=Jane Doe/O=Acme")) {
    writeFile(QStringLiteral("notes.ini"),
              QStringLiteral("[Notes]\nDirectory=data\nUserName=%1\n").arg(userName).toUtf8());
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
  }

  QString home() const { return dir_.path(); }
  QString path(const QString& relative) const { return dir_.filePath(relative); }
  notes::store::Installation installation() const { return notes::store::Installation(home()); }

  void writeFile(const QString& relative, const QByteArray& content) const {
    QString file = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }

  void addServer(const QString& folder, const QString& name, bool reachable = true,
                 const QString& extra = {}) const {
    writeFile(QStringLiteral("servers/%1/server.ini").arg(folder),
              QStringLiteral("[Server]\nName=%1\nReachable=%2\n%3")
                  .arg(name, reachable ? "1" : "0", extra)
                  .toUtf8());
    QDir(dir_.path()).mkpath(QStringLiteral("servers/%1/data").arg(folder));
  }

 private:
  QTemporaryDir dir_{qEnvironmentVariable("BRIMLODE_TEST_SANDBOX", QDir::tempPath()) +
                     QStringLiteral("/store-XXXXXX")};
};
