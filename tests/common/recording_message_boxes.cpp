/*
 * Swaps itself in as the message box service for its lifetime and restores the replaced one on
 * destruction; queued answers are used oldest first, and clear() drops both the log and the queue.
 */
#include "tests/common/recording_message_boxes.h"

namespace runtime {

RecordingMessageBoxes::RecordingMessageBoxes() : previous_(installMessageBoxService(this)) {}

RecordingMessageBoxes::~RecordingMessageBoxes() {
  installMessageBoxService(previous_);
}

void RecordingMessageBoxes::answerNext(int answer) {
  answers_.push_back(answer);
}

std::vector<QString> RecordingMessageBoxes::prompts() const {
  std::vector<QString> result;
  result.reserve(shown_.size());
  for (const ShownMessageBox& b : shown_) result.push_back(b.prompt);
  return result;
}

void RecordingMessageBoxes::clear() {
  shown_.clear();
  answers_.clear();
}

int RecordingMessageBoxes::show(const ShownMessageBox& box) {
  shown_.push_back(box);
  // With nothing queued, the box's default buttons decide, so an unscripted box still gets an
  // answer at once.
  if (answers_.empty()) return defaultAnswerOf(box.buttons);
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace runtime
