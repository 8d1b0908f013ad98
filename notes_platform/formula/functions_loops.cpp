// Loops and evaluation at run time: @DoWhile, @Eval, @IfError, @CheckFormulaSyntax, and what a
// field's own formulas use (@Failure, @ThisName, @ThisValue, @DeleteField, @Unavailable).
#include "notes_platform/formula/compile_error.h"
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/operators.h"
#include "notes_platform/formula/parser.h"
#include "notes_platform/formula/syntax_tree.h"

namespace formula {
namespace {

// @DoWhile(statements...; condition): the statements, then again as long as the condition holds.
Value fnDoWhile(Evaluator& ev, const Node& call) {
  const size_t last = call.children.size() - 1;
  for (int iteration = 0;; ++iteration) {
    if (iteration >= limits::kMaxLoopIterations) return errorValue(errors::kLoopLimit);
    for (size_t i = 0; i < last && !ev.stopped(); ++i) ev.evaluate(support::arg(call, i));
    if (ev.stopped()) return Value();
    const Value condition = ev.evaluate(support::arg(call, last));
    if (condition.isError()) return condition;
    const std::optional<bool> truth = truthOf(condition);
    if (!truth) return errorValue(errors::kNumberExpected);
    if (!*truth) break;
  }
  return Value::boolean(true);
}

// @Eval(formulas): each text compiled and run in turn against the same note, within this
// evaluation's limits; the last one's result.
Value fnEval(Evaluator& ev, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  Value result;
  for (const QString& text : args[0].textList()) {
    if (!ev.charge(1 + text.size() / 64)) return Value();
    std::optional<CompileError> failure;
    const std::optional<Program> program = parse(text, failure);
    if (!program) {
      return Value::error(failure ? compileErrorMessage(static_cast<quint16>(failure->code))
                                  : QStringLiteral("Formula error"));
    }
    Evaluator inner(*program, ev.note(), ev);
    result = inner.run().value;
    if (ev.stopped()) return Value();
  }
  return result;
}

// @IfError(statement [; alternative]): the statement's value, or for an error the alternative (or "").
Value fnIfError(Evaluator& ev, const Node& call) {
  Value value = ev.evaluate(support::arg(call, 0));
  if (ev.stopped() || !value.isError()) return value;
  if (call.children.size() < 2) return Value();
  return ev.evaluate(support::arg(call, 1));
}

// @CheckFormulaSyntax(text): "1" when it compiles, else the message, line, column, offset, length
// and the text at the error.
Value fnCheckFormulaSyntax(Evaluator&, const std::vector<Value>& args) {
  const std::optional<QString> text = support::singleText(args[0]);
  if (!text) return errorValue(errors::kTextExpected);
  std::optional<CompileError> failure;
  if (parse(*text, failure) || !failure) return Value::text(QStringLiteral("1"));
  int line = 1, column = 1;
  for (qsizetype i = 0; i < std::min(failure->offset, text->size()); ++i) {
    if (text->at(i) == QLatin1Char('\n')) {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return Value::texts({compileErrorMessage(static_cast<quint16>(failure->code)), QString::number(line),
                       QString::number(column), QString::number(failure->offset + 1),
                       QString::number(failure->length), text->mid(failure->offset, failure->length)});
}

// @Failure(message): the message a validation formula gives back.
Value fnFailure(Evaluator&, const std::vector<Value>& args) {
  if (!args[0].isText()) return errorValue(errors::kTextExpected);
  return args[0];
}

// Outside a field's own formula there is no field: its name and value are empty.
Value fnThisName(Evaluator&, const std::vector<Value>&) {
  return Value();
}

// @DeleteField and @Unavailable outside an assignment to a field give the empty text.
Value fnDeleteField(Evaluator&, const std::vector<Value>&) {
  return Value();
}

// @SetField(name; value), where @DeleteField as the value removes the field.
Value fnSetField(Evaluator& ev, const Node& call) {
  const Value nameValue = ev.evaluate(support::arg(call, 0));
  if (nameValue.isError()) return nameValue;
  const std::optional<QString> name = support::singleText(nameValue);
  if (!name || name->isEmpty()) return errorValue(errors::kTextExpected);
  if (removesField(support::arg(call, 1))) return ev.removeField(*name);
  const Value value = ev.evaluate(support::arg(call, 1));
  if (ev.stopped() || value.isError()) return value;
  return ev.assignField(*name, value);
}

const FunctionInfo kLoopsFunctions[] = {
    {"@DoWhile", 2, -1, nullptr, fnDoWhile}, {"@Eval", 1, 1, fnEval},
    {"@IfError", 1, 2, nullptr, fnIfError},  {"@CheckFormulaSyntax", 1, 1, fnCheckFormulaSyntax},
    {"@Failure", 1, 1, fnFailure},           {"@ThisName", 0, 0, fnThisName},
    {"@ThisValue", 0, 0, fnThisName},        {"@DeleteField", 0, 0, fnDeleteField},
    {"@Unavailable", 0, 0, fnDeleteField},   {"@SetField", 2, 2, nullptr, fnSetField},
};

}  // namespace

std::span<const FunctionInfo> loopFunctions() {
  return kLoopsFunctions;
}

}  // namespace formula
