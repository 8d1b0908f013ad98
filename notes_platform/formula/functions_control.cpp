// Conditions, loops, variables and the note's fields by name.
#include "notes_platform/formula/evaluator.h"
#include "notes_platform/formula/function_support.h"
#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/operators.h"
#include "notes_platform/formula/syntax_tree.h"

namespace formula {
namespace {

using support::singleText;

// The condition of @If, @For and @While: a number, true when any entry is not 0.
std::optional<Value> conditionFailure(const Value& value, bool& truth) {
  // An error condition is passed on unchanged, and a value truthOf cannot judge gives the
  // number-expected error. Only otherwise is truth set and nothing returned, so callers treat a
  // present optional as failure.
  if (value.isError()) return value;
  const std::optional<bool> t = truthOf(value);
  if (!t) return errorValue(errors::kNumberExpected);
  truth = *t;
  return std::nullopt;
}

Value fnIf(Evaluator& ev, const Node& call) {
  const size_t count = call.children.size();
  // Walks condition/result pairs. For @If(c1; a; c2; b; z), c1 is tested, then c2, and z is
  // evaluated when both are false.
  for (size_t i = 0; i + 1 < count; i += 2) {
    bool truth = false;
    if (auto failure = conditionFailure(ev.evaluate(support::arg(call, i)), truth)) return *failure;
    // A condition that ran @Return stops the formula here, before any branch is evaluated.
    if (ev.stopped()) return Value();
    if (truth) return ev.evaluate(support::arg(call, i + 1));
  }
  return ev.evaluate(support::arg(call, count - 1));
}

// Evaluates the arguments in order and gives the last value reached; once the evaluator stops, the
// rest are skipped.
Value fnDo(Evaluator& ev, const Node& call) {
  Value last;
  for (const NodePtr& child : call.children) {
    last = ev.evaluate(*child);
    if (ev.stopped()) break;
  }
  return last;
}

// @For(init; condition; step; body...): init runs once, then each round tests the condition, runs
// the bodies from index 3, then the step. The limit is checked after the condition, so the bodies
// run at most kMaxLoopIterations times, and one more true test gives the loop-limit error.
Value fnFor(Evaluator& ev, const Node& call) {
  ev.evaluate(support::arg(call, 0));
  for (int iteration = 0;; ++iteration) {
    if (ev.stopped()) return Value();
    bool truth = false;
    if (auto failure = conditionFailure(ev.evaluate(support::arg(call, 1)), truth)) return *failure;
    if (!truth) break;
    if (iteration >= limits::kMaxLoopIterations) return errorValue(errors::kLoopLimit);
    for (size_t i = 3; i < call.children.size() && !ev.stopped(); ++i) ev.evaluate(support::arg(call, i));
    ev.evaluate(support::arg(call, 2));
  }
  return Value::boolean(true);
}

// Follows the same pattern as @For, without init or step: the bodies start at index 1.
Value fnWhile(Evaluator& ev, const Node& call) {
  for (int iteration = 0;; ++iteration) {
    if (ev.stopped()) return Value();
    bool truth = false;
    if (auto failure = conditionFailure(ev.evaluate(support::arg(call, 0)), truth)) return *failure;
    if (!truth) break;
    if (iteration >= limits::kMaxLoopIterations) return errorValue(errors::kLoopLimit);
    for (size_t i = 1; i < call.children.size() && !ev.stopped(); ++i) ev.evaluate(support::arg(call, i));
  }
  return Value::boolean(true);
}

Value fnReturn(Evaluator& ev, const Node& call) {
  Value value = ev.evaluate(support::arg(call, 0));
  // After finish, the functions here see stopped() and return early, so loops and @Do end with
  // this value pending.
  ev.finish(value);
  return value;
}

// @Transform(list; "name"; formula): the formula once per entry with the entry in the variable;
// results of @Nothing drop out.
Value fnTransform(Evaluator& ev, const Node& call) {
  // The list and the variable name are each evaluated once, before any entry; an error in either
  // ends the call.
  const Value list = ev.evaluate(support::arg(call, 0));
  if (list.isError()) return list;
  const Value nameValue = ev.evaluate(support::arg(call, 1));
  if (nameValue.isError()) return nameValue;
  const std::optional<QString> name = singleText(nameValue);
  if (!name || name->isEmpty()) return errorValue(errors::kTextExpected);
  std::vector<Value> results;
  for (qsizetype i = 0; i < list.size(); ++i) {
    Value entry;
    // Each entry becomes a single value of the list's own type; any type other than number or time
    // is read as text.
    switch (list.type()) {
      case Value::Type::Number:
        entry = Value::number(list.numberAt(i));
        break;
      case Value::Type::Time:
        entry = Value::time(list.timeAt(i));
        break;
      default:
        entry = Value::text(list.textAt(i));
        break;
    }
    // The variable is assigned again before each evaluation of the formula, so the formula sees
    // one entry at a time.
    ev.assignVariable(*name, entry);
    Value result = ev.evaluate(support::arg(call, 2));
    if (ev.stopped()) return Value();
    if (result.isError()) return result;
    results.push_back(std::move(result));
  }
  // An empty input list gives the same empty text list as @Nothing; otherwise joinList combines
  // the results of each entry.
  if (results.empty()) return Value::texts({});
  return joinList(results);
}

// @IsAvailable(Name): the field's name is written as a name, or computed as a text.
Value availability(Evaluator& ev, const Node& call, bool wanted) {
  const Node& node = support::arg(call, 0);
  QString name;
  // A bare name is resolved through its slot without being evaluated, so @IsAvailable(Subject)
  // never reads the field; any other argument must evaluate to text.
  if (node.kind == NodeKind::Name) {
    name = ev.slotName(node.slot);
  } else {
    const Value value = ev.evaluate(node);
    if (value.isError()) return value;
    const std::optional<QString> computed = singleText(value);
    if (!computed) return errorValue(errors::kTextExpected);
    name = *computed;
  }
  // wanted flips the answer, so this one helper serves both @IsAvailable and @IsUnavailable.
  return Value::boolean(ev.fieldExists(name) == wanted);
}

Value fnIsAvailable(Evaluator& ev, const Node& call) {
  return availability(ev, call, true);
}
Value fnIsUnavailable(Evaluator& ev, const Node& call) {
  return availability(ev, call, false);
}

Value fnGetField(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> name = singleText(args[0]);
  if (!name) return errorValue(errors::kTextExpected);
  return ev.readField(*name);
}

Value fnSet(Evaluator& ev, const std::vector<Value>& args) {
  const std::optional<QString> name = singleText(args[0]);
  if (!name || name->isEmpty()) return errorValue(errors::kTextExpected);
  ev.assignVariable(*name, args[1]);
  // Giving back the assigned value lets @Set sit inside larger expressions.
  return args[1];
}

Value fnSelect(Evaluator& ev, const Node& call) {
  const Value index = ev.evaluate(support::arg(call, 0));
  if (index.isError()) return index;
  const std::optional<qint64> n = support::wholeNumber(index);
  if (!n) return errorValue(errors::kNumberExpected);
  if (*n < 1) return errorValue(errors::kInvalidArgument);
  const qint64 last = static_cast<qint64>(call.children.size()) - 1;
  // The index is clamped to the last argument, so @Select(5; "a"; "b") gives "b". Only the chosen
  // argument is evaluated, and wholeNumber truncates, so 2.7 selects the second.
  return ev.evaluate(support::arg(call, static_cast<size_t>(std::min(*n, last))));
}

Value fnIsError(Evaluator&, const std::vector<Value>& args) {
  return Value::boolean(args[0].isError());
}
Value fnError(Evaluator&, const std::vector<Value>&) {
  return Value::error(QStringLiteral("ERROR"));
}
Value fnTrue(Evaluator&, const std::vector<Value>&) {
  return Value::boolean(true);
}
Value fnNothing(Evaluator&, const std::vector<Value>&) {
  return Value::texts({});
}

// Each entry lists the name, the minimum and maximum argument counts (-1 unbounded), then a strict
// or a lazy handler. Lazy entries receive the argument nodes, so conditions and loops evaluate
// only what they need. @IsError is strict but flagged to receive error arguments, so that an error
// reaches it to be tested instead of being passed on.
const FunctionInfo kControlFunctions[] = {
    {"@If", 3, -1, nullptr, fnIf},
    {"@V2If", 3, -1, nullptr, fnIf},
    {"@Do", 1, -1, nullptr, fnDo},
    {"@For", 3, -1, nullptr, fnFor},
    {"@While", 1, -1, nullptr, fnWhile},
    {"@Return", 1, 1, nullptr, fnReturn},
    {"@Transform", 3, 3, nullptr, fnTransform},
    {"@IsAvailable", 1, 1, nullptr, fnIsAvailable},
    {"@IsUnavailable", 1, 1, nullptr, fnIsUnavailable},
    {"@Select", 2, -1, nullptr, fnSelect},
    {"@GetField", 1, 1, fnGetField},
    {"@Set", 2, 2, fnSet},
    {"@IsError", 1, 1, fnIsError, nullptr, true},
    {"@Error", 0, 0, fnError},
    {"@True", 0, 0, fnTrue},
    {"@Success", 0, 0, fnTrue},
    {"@All", 0, 0, fnTrue},
    {"@False", 0, 0, support::alwaysFalse},
    {"@Yes", 0, 0, fnTrue},
    {"@No", 0, 0, support::alwaysFalse},
    {"@Nothing", 0, 0, fnNothing},
};

}  // namespace

std::span<const FunctionInfo> controlFunctions() {
  return kControlFunctions;
}

}  // namespace formula
