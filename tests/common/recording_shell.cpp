/*
 * Becomes the shell service while alive and logs each open, open-with and properties request with
 * its path and show command.
 */
#include "tests/common/recording_shell.h"

namespace runtime {

namespace {

// Pops the oldest queued answer, or returns fallback and leaves the queue alone when it is empty.
template <class T>
T nextAnswer(std::deque<T>& answers, T fallback) {
  if (answers.empty()) return fallback;
  const T answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

RecordingShell::RecordingShell() : previous_(installShellService(this)) {}

RecordingShell::~RecordingShell() {
  installShellService(previous_);
}

int RecordingShell::open(const QString& path, int showCmd) {
  calls_.push_back({QStringLiteral("open"), path, showCmd});
  return nextAnswer(openAnswers_, static_cast<int>(kShellSuccess));
}

qint64 RecordingShell::openWith(const QString& path, int showCmd) {
  calls_.push_back({QStringLiteral("openWith"), path, showCmd});
  return nextAnswer(openWithAnswers_, qint64{1});
}

void RecordingShell::showProperties(const QString& path) {
  // Properties has no answer queue and logs a show command of 0.
  calls_.push_back({QStringLiteral("properties"), path, 0});
}

}  // namespace runtime
