/*
 * Swaps itself in as the file dialog service for its lifetime and restores the service it replaced
 * when destroyed.
 */
#include "tests/common/recording_file_dialogs.h"

namespace runtime {

RecordingFileDialogs::RecordingFileDialogs() : previous_(installFileDialogService(this)) {}

RecordingFileDialogs::~RecordingFileDialogs() {
  installFileDialogService(previous_);
}

void RecordingFileDialogs::clear() {
  shown_.clear();
  answers_.clear();
}

std::optional<QString> RecordingFileDialogs::show(const ShownFileDialog& dialog) {
  shown_.push_back(dialog);
  if (answers_.empty()) return std::nullopt;
  // Answers are taken oldest first, and a queued cancel is used up just as a path is.
  const Answer answer = answers_.front();
  answers_.pop_front();
  if (answer.cancel) return std::nullopt;
  return answer.path;
}

}  // namespace runtime
