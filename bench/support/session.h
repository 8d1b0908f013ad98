#pragma once

#include <memory>

#include "notes_platform/automation/notes_automation.h"

namespace bench {

// A back-end session of the installation BRIMLODE_NOTES_HOME names, initialised; ends the benchmark
// when it cannot be had.
std::shared_ptr<notes::automation::NotesSession> backEndSession();

}  // namespace bench
