/*
 * Swaps itself in as the program end service and restores the replaced one when destroyed.
 */
#include "tests/common/recording_program_end.h"

namespace runtime {

RecordingProgramEnd::RecordingProgramEnd() : previous_(installProgramEndService(this)) {}

RecordingProgramEnd::~RecordingProgramEnd() {
  installProgramEndService(previous_);
}

}  // namespace runtime
