#pragma once

#include <QStringView>
#include <optional>
#include <vector>

#include "notes_platform/formula/compile_error.h"
#include "notes_platform/formula/token.h"

namespace formula {

// Splits a formula into tokens, each with its offset and length in the text. The last token is
// End. On a malformed token the error is set and the tokens read so far are returned.
std::vector<Token> tokenize(QStringView text, std::optional<CompileError>& error);

}  // namespace formula
