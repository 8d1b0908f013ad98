#include "notes_access/shared_state.h"

#include "notes_access/test_seams.h"

namespace Globals {

SharedState& state() {
  static SharedState instance;
  return instance;
}

// Test seam (test_seams.h).
void resetState() {
  state() = SharedState{};
  ResetBusyCount();
}

}  // namespace Globals
