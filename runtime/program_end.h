#pragma once

namespace runtime {

// Ends the program at once, as the language's End statement does: every event loop stops, no window's
// unload handler runs and nothing more is saved.
void endProgram();

// What ends the program. The program's own ends the application's event loops; tests install a
// recorder that only counts.
class ProgramEndService {
 public:
  virtual ~ProgramEndService() = default;
  virtual void end() = 0;
};

// Installs a service (nullptr: the program's own) and returns the one it replaces.
ProgramEndService* installProgramEndService(ProgramEndService* service);

}  // namespace runtime
