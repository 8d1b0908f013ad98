#pragma once

#include <QList>
#include <QString>

namespace runtime {

struct ProcessInfo {
  qint64 pid = 0;
  QString name;  // the executable's file name
  friend bool operator==(const ProcessInfo&, const ProcessInfo&) = default;
};

class ProcessService {
 public:
  virtual ~ProcessService() = default;
  // The current user's processes whose executable name equals name, without regard to case.
  // Raises error 429 when the process table cannot be read.
  virtual QList<ProcessInfo> userProcessesNamed(const QString& name) = 0;
  // Asks one process to end (SIGTERM); false when the request was refused.
  virtual bool terminate(qint64 pid) = 0;
};

QList<ProcessInfo> userProcessesNamed(const QString& name);
bool terminateProcess(qint64 pid);

// The process table of /proc (or a tree laid out like it), seen as the user uid.
class ProcProcessTable : public ProcessService {
 public:
  ProcProcessTable(QString procRoot, uint uid);
  QList<ProcessInfo> userProcessesNamed(const QString& name) override;
  bool terminate(qint64 pid) override;

 private:
  QString root_;
  uint uid_;
};

// Puts a process table in place of the system's (nullptr restores the system's) and returns the one it
// replaces; tests install a recorder so that no real process is listed or ended.
ProcessService* installProcessService(ProcessService* service);

}  // namespace runtime
