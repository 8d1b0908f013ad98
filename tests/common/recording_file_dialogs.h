#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "runtime/file_dialog.h"

namespace runtime {

// While an instance lives, file dialogs are recorded instead of shown. Each takes the next answer:
// a chosen path (answerNext) or a cancel (cancelNext); with none left, the dialog is cancelled.
// Instances nest: the newest one records until it ends.
class RecordingFileDialogs : public FileDialogService {
 public:
  RecordingFileDialogs();
  ~RecordingFileDialogs() override;
  RecordingFileDialogs(const RecordingFileDialogs&) = delete;
  RecordingFileDialogs& operator=(const RecordingFileDialogs&) = delete;

  void answerNext(const QString& path) { answers_.push_back({false, path}); }
  void cancelNext() { answers_.push_back({true, {}}); }
  const std::vector<ShownFileDialog>& shown() const { return shown_; }
  void clear();

  std::optional<QString> show(const ShownFileDialog& dialog) override;

 private:
  struct Answer {
    bool cancel;
    QString path;
  };

  FileDialogService* previous_;
  std::deque<Answer> answers_;
  std::vector<ShownFileDialog> shown_;
};

}  // namespace runtime
