#include "main_window/program_version.h"

namespace main_window {

ProgramVersion programVersion() {
  return {BRIMLODE_VERSION_MAJOR, BRIMLODE_VERSION_MINOR, BRIMLODE_VERSION_REVISION};
}

QString versionLabel(const ProgramVersion& version) {
  return QStringLiteral("Ver. %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
}

}  // namespace main_window
