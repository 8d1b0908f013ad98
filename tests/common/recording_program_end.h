#pragma once

#include "runtime/program_end.h"

namespace runtime {

// While an instance lives, ending the program only counts.
class RecordingProgramEnd : public ProgramEndService {
 public:
  RecordingProgramEnd();
  ~RecordingProgramEnd() override;
  RecordingProgramEnd(const RecordingProgramEnd&) = delete;
  RecordingProgramEnd& operator=(const RecordingProgramEnd&) = delete;

  int count() const { return count_; }
  void end() override { ++count_; }

 private:
  ProgramEndService* previous_;
  int count_ = 0;
};

}  // namespace runtime
