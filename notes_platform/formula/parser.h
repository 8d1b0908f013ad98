#pragma once

#include <QStringView>
#include <optional>

#include "notes_platform/formula/compile_error.h"
#include "notes_platform/formula/program.h"

namespace formula {

// Compiles formula text into a program, or reports the first compile error with the offset and
// length of the offending token.
std::optional<Program> parse(QStringView text, std::optional<CompileError>& error);

}  // namespace formula
