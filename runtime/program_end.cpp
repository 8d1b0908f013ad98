#include "runtime/program_end.h"

#include <QCoreApplication>

namespace runtime {

namespace {
ProgramEndService* installed = nullptr;
}

void endProgram() {
  if (installed) {
    installed->end();
    return;
  }
  QCoreApplication::exit(0);
}

ProgramEndService* installProgramEndService(ProgramEndService* service) {
  ProgramEndService* previous = installed;
  installed = service;
  return previous;
}

}  // namespace runtime
