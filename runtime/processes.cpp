#include "runtime/processes.h"

#include <signal.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>

#include "runtime/run_time_error.h"

namespace runtime {

namespace {

QByteArray readSmallFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// The real user id from the "Uid:" line of a process's status file; nothing when unreadable.
std::optional<uint> realUid(const QByteArray& status) {
  for (const QByteArray& line : status.split('\n')) {
    if (!line.startsWith("Uid:")) continue;
    bool ok = false;
    const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
    return ok ? std::optional<uint>(uid) : std::nullopt;
  }
  return std::nullopt;
}

// The executable's file name: from the exe link, else from the first command-line argument, else
// the kernel's (possibly shortened) command name.
QString executableName(const QString& processDir, const QByteArray& status) {
  QString target = QFile::symLinkTarget(processDir + QStringLiteral("/exe"));
  if (target.endsWith(QStringLiteral(" (deleted)"))) target.chop(10);
  if (!target.isEmpty()) return QFileInfo(target).fileName();
  const QByteArray argv0 = readSmallFile(processDir + QStringLiteral("/cmdline")).split('\0').value(0);
  if (!argv0.isEmpty()) return QFileInfo(QString::fromLocal8Bit(argv0)).fileName();
  for (const QByteArray& line : status.split('\n'))
    if (line.startsWith("Name:")) return QString::fromLocal8Bit(line.mid(5).trimmed());
  return {};
}

ProcessService* installedProcesses = nullptr;

ProcessService& processes() {
  static ProcProcessTable system(QStringLiteral("/proc"), ::getuid());
  return installedProcesses ? *installedProcesses : system;
}

}  // namespace

QList<ProcessInfo> userProcessesNamed(const QString& name) {
  return processes().userProcessesNamed(name);
}

bool terminateProcess(qint64 pid) {
  return processes().terminate(pid);
}

ProcProcessTable::ProcProcessTable(QString procRoot, uint uid) : root_(std::move(procRoot)), uid_(uid) {}

QList<ProcessInfo> ProcProcessTable::userProcessesNamed(const QString& name) {
  const QDir root(root_);
  if (!root.exists() || !root.isReadable())
    throw RunTimeError(err::CannotCreateObject, QStringLiteral("The process table cannot be read"));
  QList<ProcessInfo> found;
  for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numeric = false;
    const qint64 pid = entry.toLongLong(&numeric);
    if (!numeric || pid <= 0) continue;
    // A process may end while it is being looked at; its files then simply cannot be read.
    const QString dir = root.filePath(entry);
    const QByteArray status = readSmallFile(dir + QStringLiteral("/status"));
    if (realUid(status) != uid_) continue;
    const QString exe = executableName(dir, status);
    if (exe.compare(name, Qt::CaseInsensitive) == 0) found.append({pid, exe});
  }
  return found;
}

bool ProcProcessTable::terminate(qint64 pid) {
  // kill() reads 0 and negative ids as whole process groups; only one listed process may be asked.
  if (pid <= 0 || pid != static_cast<pid_t>(pid)) return false;
  return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

ProcessService* installProcessService(ProcessService* service) {
  return std::exchange(installedProcesses, service);
}

}  // namespace runtime
