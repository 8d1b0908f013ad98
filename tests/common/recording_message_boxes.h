#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "runtime/message_box.h"

namespace runtime {

// While an instance lives, boxes are recorded instead of shown. Each box takes the next answer given to
// answerNext(), or, when none is left, the answer of its default button. Instances nest: the newest one
// records until it ends.
class RecordingMessageBoxes : public MessageBoxService {
 public:
  RecordingMessageBoxes();
  ~RecordingMessageBoxes() override;
  RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
  RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

  void answerNext(int answer);
  const std::vector<ShownMessageBox>& shown() const { return shown_; }
  // The prompts of the boxes shown, in order: the short form of shown() for assertions on texts.
  std::vector<QString> prompts() const;
  void clear();

  int show(const ShownMessageBox& box) override;

 private:
  MessageBoxService* previous_;
  std::deque<int> answers_;
  std::vector<ShownMessageBox> shown_;
};

}  // namespace runtime
