#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

// Compiling and evaluating formulas through the C API, for the formula check of the main window.
namespace Globals {

// What compiling a formula reported: the compile error, its offset and its length in characters of the
// formula text (the compiler's byte offsets in the native text turned into the positions the content
// box counts); (0, 0, 0) when no compile error was reported (the formula compiled, or the compiler
// failed for another reason).
using CompileCheck = std::array<std::int16_t, 3>;

// The most characters CheckFormula takes.
inline constexpr qsizetype kMaxCheckedCharacters = 32767;

// Compiles the formula text as it stands, in the native character set. A formula of more than
// kMaxCheckedCharacters characters, or whose native text is too long for the C API's 16-bit length, is
// an overflow (run-time error 6); that and a C API library that cannot be had go to the caller.
CompileCheck CheckFormula(const QString& formula);

// Evaluates a formula against the stored state of the current document's note (gDoc) when noteId is
// not empty, or against no note when it is: only the emptiness of noteId counts. The result is Empty
// (an invalid QVariant) when the formula does not compile, the database or note cannot be opened or
// the computation fails, else a QVariantList: the texts of a text list, the numbers of a number list,
// or one empty text for any other result (and for a list without entries). Run-time errors (a formula
// of more than 16,383 characters, no C API library, no current document) go to the caller, after every
// handle obtained has been released.
QVariant EvaluateFormula(const QString& noteId, const QString& formula);

}  // namespace Globals
