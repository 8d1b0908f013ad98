/*
 * Turns formula text into a shared, read-only Program through parse, and runs it through an
 * Evaluator bound to a NoteContext. Copies of a Formula share one program. A FormulaRunner holds
 * its own reference, so the program outlives the Formula it came from. compiledForm stores only
 * the text behind a small header, so fromCompiledForm compiles that text again rather than
 * restoring the program.
 */
#include "notes_platform/formula/formula.h"

#include <QtEndian>
#include <cstring>

#include "notes_platform/formula/parser.h"

namespace formula {
namespace {

// Compiled form: a tag, a version byte, the text's byte length (32 bits, little endian), and the
// text in UTF-8. Evaluation compiles the text again once per computation.
constexpr char kTag[4] = {'B', 'F', 'R', 'M'};
constexpr quint8 kVersion = 1;
constexpr qsizetype kHeaderSize = 9;

void placeError(QStringView text, CompileError& error) {
  error.line = 1;
  error.column = 1;
  const qsizetype end = std::min(error.offset, text.size());
  for (qsizetype i = 0; i < end; ++i) {
    if (text.at(i) == QLatin1Char('\n')) {
      ++error.line;
      error.column = 1;
    } else {
      ++error.column;
    }
  }
}

}  // namespace

std::optional<Formula> Formula::compile(QStringView text, CompileError* error) {
  std::optional<CompileError> failure;
  std::optional<Program> program = parse(text, failure);
  if (!program) {
    // The error is written only when the caller passed somewhere to put it and the parser reported
    // one.
    if (error && failure) {
      *error = *failure;
      placeError(text, *error);
    }
    return std::nullopt;
  }
  Formula formula;
  formula.text_ = text.toString();
  // Holding the program through a shared_ptr to const lets Formula copies and runners share it.
  formula.program_ = std::make_shared<const Program>(std::move(*program));
  return formula;
}

// Each call builds a fresh Evaluator, so nothing carries over between evaluations.
Outcome Formula::evaluate(NoteContext& note) const {
  return Evaluator(*program_, note).run();
}

// program_ is declared before evaluator_, so it is initialised first and the evaluator is built
// from the runner's own reference.
FormulaRunner::FormulaRunner(const Formula& formula, NoteContext& note)
    : program_(formula.program_), evaluator_(*program_, note) {}

Outcome FormulaRunner::run() {
  // Every run, the first included, begins with restart before the context's current note is
  // evaluated.
  evaluator_.restart();
  return evaluator_.run();
}

Outcome Formula::evaluate() const {
  NoteContext none;
  return evaluate(none);
}

const QStringList& Formula::fieldNames() const {
  return program_->fieldNames;
}
bool Formula::readsComputedFieldNames() const {
  return program_->readsComputedFieldNames;
}
bool Formula::hasSelect() const {
  return program_->hasSelect;
}

QByteArray Formula::compiledForm() const {
  const QByteArray utf8 = text_.toUtf8();
  QByteArray bytes(kHeaderSize, '\0');
  std::memcpy(bytes.data(), kTag, sizeof kTag);
  bytes[4] = static_cast<char>(kVersion);
  // The length goes at offset 5, after the four tag bytes and the version byte; a three-character
  // ASCII text gives a 12-byte result.
  qToLittleEndian<quint32>(static_cast<quint32>(utf8.size()), bytes.data() + 5);
  return bytes + utf8;
}

std::optional<Formula> Formula::fromCompiledForm(QByteArrayView bytes) {
  // Rejects input shorter than the header, or with another tag or version, before the length is
  // read.
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kTag, sizeof kTag) != 0 ||
      static_cast<quint8>(bytes[4]) != kVersion) {
    return std::nullopt;
  }
  const quint32 length = qFromLittleEndian<quint32>(bytes.data() + 5);
  // Comparing in 64 bits rejects a length larger than the bytes present; bytes after the text are
  // ignored.
  if (length > static_cast<quint64>(bytes.size() - kHeaderSize)) return std::nullopt;
  // Stored text that no longer compiles gives nothing, with no error reported.
  return compile(QString::fromUtf8(bytes.data() + kHeaderSize, static_cast<qsizetype>(length)));
}

}  // namespace formula
