/*
 * Ends the program through the installed ProgramEndService when there is one, otherwise with
 * QCoreApplication::exit(0); installing returns the service it replaces.
 */
#include "runtime/program_end.h"

#include <QCoreApplication>

namespace runtime {

namespace {
ProgramEndService* installedProgramEnd = nullptr;
}

void endProgram() {
  if (installedProgramEnd) {
    installedProgramEnd->end();
    return;
  }
  QCoreApplication::exit(0);
}

ProgramEndService* installProgramEndService(ProgramEndService* service) {
  ProgramEndService* previous = installedProgramEnd;
  installedProgramEnd = service;
  return previous;
}

}  // namespace runtime
