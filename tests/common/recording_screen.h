#pragma once

#include <QSize>
#include <vector>

#include "runtime/screen.h"

namespace runtime {

// While an instance lives it is the screen. Its size is set by the test; every pointer value set is
// recorded in order.
class RecordingScreen : public ScreenService {
 public:
  explicit RecordingScreen(QSize sizePixels = QSize(1024, 768));
  ~RecordingScreen() override;
  RecordingScreen(const RecordingScreen&) = delete;
  RecordingScreen& operator=(const RecordingScreen&) = delete;

  void setSizePixels(QSize size) { size_ = size; }
  const std::vector<int>& pointerHistory() const { return history_; }

  QSize sizePixels() const override { return size_; }
  int mousePointer() const override { return pointer_; }
  void setMousePointer(int value) override;

 private:
  ScreenService* previous_;
  QSize size_;
  int pointer_ = vbDefault;
  std::vector<int> history_;
};

}  // namespace runtime
