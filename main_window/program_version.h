#pragma once

#include <QString>

namespace main_window {

// The program's own version record.
struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
};

ProgramVersion programVersion();

// "Ver. " and the three numbers in decimal joined by ".", as the windows show it: Ver. 2.1.7.
QString versionLabel(const ProgramVersion& version);

}  // namespace main_window
