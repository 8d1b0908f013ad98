#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "runtime/processes.h"
#include "runtime/run_time_error.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace runtime;

constexpr uint kMe = 1000;

// One process directory of a /proc-like tree: its status file, and optionally its exe link and
// command line.
void addProcess(const QDir& root, const QString& pid, uint uid, const QString& exe,
                const QByteArray& cmdline = {}, const QByteArray& name = "x") {
  ASSERT_TRUE(root.mkpath(pid));
  const QString dir = root.filePath(pid);
  QFile status(dir + "/status");
  ASSERT_TRUE(status.open(QIODevice::WriteOnly));
  status.write("Name:\t" + name + "\nUmask:\t0022\nUid:\t" + QByteArray::number(uid) + "\t" +
               QByteArray::number(uid) + "\t0\t0\n");
  status.close();
  if (!exe.isEmpty()) {
    ASSERT_TRUE(QFile::link(exe, dir + "/exe"));
  }
  if (!cmdline.isEmpty()) {
    QFile cmd(dir + "/cmdline");
    ASSERT_TRUE(cmd.open(QIODevice::WriteOnly));
    cmd.write(cmdline);
  }
}

TEST(Processes, ListsTheUsersProcessesByExecutableNameWithoutRegardToCase) {
  QTemporaryDir dir(qEnvironmentVariable("BRIMLODE_TEST_SANDBOX") + "/temp/proc-XXXXXX");
  ASSERT_TRUE(dir.isValid());
  const QDir root(dir.path());
  addProcess(root, "101", kMe, "/opt/notes/nlnotes.exe");
  addProcess(root, "102", kMe, "/opt/notes/NLNOTES.EXE (deleted)");
  addProcess(root, "103", 0, "/opt/notes/nlnotes.exe");                              // another user's
  addProcess(root, "104", kMe, {}, QByteArray("/opt/notes/nlnotes.exe\0-x\0", 26));  // no exe link
  addProcess(root, "105", kMe, {}, {}, "nlnotes.exe");                               // kernel's name only
  addProcess(root, "106", kMe, "/opt/notes/nlnotes.exe.bak");
  addProcess(root, "self", kMe, "/opt/notes/nlnotes.exe");  // not a process id
  ProcProcessTable table(dir.path(), kMe);

  QList<qint64> pids;
  for (const ProcessInfo& p : table.userProcessesNamed("NLNotes.exe")) pids.append(p.pid);
  std::sort(pids.begin(), pids.end());
  EXPECT_EQ(pids, (QList<qint64>{101, 102, 104, 105}));
  EXPECT_TRUE(table.userProcessesNamed("notes2.exe").isEmpty());
}

TEST(Processes, UnreadableTableRaisesCannotCreateObject) {
  ProcProcessTable table(qEnvironmentVariable("BRIMLODE_TEST_SANDBOX") + "/no-such-proc", kMe);
  EXPECT_EQ(failureOf([&] { table.userProcessesNamed("nsd.exe"); }).number(), 429);
}

// Ending a process asks one listed process alone: an id that names a whole process group (0 and
// below), that does not fit a process id, or that no process has, is refused without a signal sent.
TEST(Processes, EndingRefusesIdsThatNameNoSingleProcess) {
  ProcProcessTable table(QStringLiteral("/proc"), kMe);
  for (const qint64 pid : {qint64{0}, qint64{-1}, qint64{-4242}, qint64{1} << 40, qint64{0x3FFFFFFF}})
    EXPECT_FALSE(table.terminate(pid)) << pid;
}

}  // namespace
