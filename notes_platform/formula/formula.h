#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>

#include "notes_platform/formula/compile_error.h"
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/note_context.h"

namespace formula {

struct Program;

// A compiled formula. Compile once, then evaluate it against as many notes as needed; a formula
// that compiled never fails at run time other than with an error value.
class Formula {
 public:
  // Compiles the text; on a compile error returns nothing and fills error (offsets and lengths
  // count UTF-16 code units of the text, lines and columns from 1).
  static std::optional<Formula> compile(QStringView text, CompileError* error = nullptr);

  Outcome evaluate(NoteContext& note) const;
  Outcome evaluate() const;  // without a note: every field is empty

  const QString& text() const { return text_; }
  // The names the formula may read from a note, so that a caller can load only those items.
  const QStringList& fieldNames() const;
  // True when the formula computes item names at run time and may read any item.
  bool readsComputedFieldNames() const;
  bool hasSelect() const;

  // The compiled form handed out through the C API, and back.
  QByteArray compiledForm() const;
  static std::optional<Formula> fromCompiledForm(QByteArrayView bytes);

 private:
  friend class FormulaRunner;

  QString text_;
  std::shared_ptr<const Program> program_;
};

// Evaluates one formula against note after note through one context, whose note the caller moves on
// between runs (a selection over a database): what an evaluation needs is made once, not per note.
class FormulaRunner {
 public:
  FormulaRunner(const Formula& formula, NoteContext& note);

  Outcome run();

 private:
  std::shared_ptr<const Program> program_;
  Evaluator evaluator_;
};

}  // namespace formula
