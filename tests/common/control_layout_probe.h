#pragma once

#include <cstdint>
#include <vector>

#include "runtime/control_layout.h"

// What a ControlLayout noted at record(), for tests: the program itself only applies the notes.
namespace runtime {

class ControlLayoutProbe {
 public:
  static const std::vector<ControlLocation>& records(const ControlLayout& layout) { return layout.records_; }
  static std::int16_t recordedHeight(const ControlLayout& layout) { return layout.height_; }
  static std::int16_t recordedWidth(const ControlLayout& layout) { return layout.width_; }
};

}  // namespace runtime
