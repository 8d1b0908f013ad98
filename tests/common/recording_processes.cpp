/*
 * Acts as the process table while alive; names match without regard to case, and terminate drops a
 * process and logs its pid.
 */
#include "tests/common/recording_processes.h"

#include <algorithm>

#include "runtime/run_time_error.h"

namespace runtime {

RecordingProcesses::RecordingProcesses() : previous_(installProcessService(this)) {}

RecordingProcesses::~RecordingProcesses() {
  installProcessService(previous_);
}

QList<ProcessInfo> RecordingProcesses::userProcessesNamed(const QString& name) {
  // This is checked first, so an unavailable table fails even for a name that no process has.
  if (unavailable_)
    throw RunTimeError(err::CannotCreateObject, QStringLiteral("The process table cannot be read"));
  QList<ProcessInfo> found;
  for (const ProcessInfo& p : running_)
    if (p.name.compare(name, Qt::CaseInsensitive) == 0) found.append(p);
  return found;
}

bool RecordingProcesses::terminate(qint64 pid) {
  const auto it =
      std::find_if(running_.begin(), running_.end(), [pid](const ProcessInfo& p) { return p.pid == pid; });
  // An unknown or already terminated pid returns false and is not recorded.
  if (it == running_.end()) return false;
  running_.erase(it);
  terminated_.append(pid);
  return true;
}

}  // namespace runtime
