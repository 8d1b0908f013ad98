#pragma once

#include <QList>
#include <QString>

#include "runtime/processes.h"

namespace runtime {

// While an instance lives it is the process table. The test lists the processes it wants to exist;
// terminated ones leave the table and are recorded in order.
class RecordingProcesses : public ProcessService {
 public:
  RecordingProcesses();
  ~RecordingProcesses() override;
  RecordingProcesses(const RecordingProcesses&) = delete;
  RecordingProcesses& operator=(const RecordingProcesses&) = delete;

  void addProcess(qint64 pid, const QString& name) { running_.append({pid, name}); }
  // While unavailable, listing raises error 429 as an unreadable process table does.
  void setUnavailable(bool unavailable) { unavailable_ = unavailable; }
  const QList<ProcessInfo>& running() const { return running_; }
  const QList<qint64>& terminated() const { return terminated_; }

  QList<ProcessInfo> userProcessesNamed(const QString& name) override;
  bool terminate(qint64 pid) override;

 private:
  ProcessService* previous_;
  QList<ProcessInfo> running_;
  QList<qint64> terminated_;
  bool unavailable_ = false;
};

}  // namespace runtime
