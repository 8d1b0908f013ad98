#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "runtime/shell.h"

namespace runtime {

struct ShellCall {
  QString action;  // "open", "openWith" or "properties"
  QString path;
  int showCmd = 0;  // 0 for "properties"
};

// While an instance lives, shell requests are recorded instead of carried out. Open answers
// kShellSuccess and open-with answers task 1 unless other answers were queued.
class RecordingShell : public ShellService {
 public:
  RecordingShell();
  ~RecordingShell() override;
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  void answerOpen(int result) { openAnswers_.push_back(result); }
  void answerOpenWith(qint64 task) { openWithAnswers_.push_back(task); }
  const std::vector<ShellCall>& calls() const { return calls_; }

  int open(const QString& path, int showCmd) override;
  qint64 openWith(const QString& path, int showCmd) override;
  void showProperties(const QString& path) override;

 private:
  ShellService* previous_;
  std::deque<int> openAnswers_;
  std::deque<qint64> openWithAnswers_;
  std::vector<ShellCall> calls_;
};

}  // namespace runtime
