#include "notes_platform/formula/evaluator.h"

#include "notes_platform/formula/function_table.h"
#include "notes_platform/formula/operators.h"

namespace formula {

Evaluator::Evaluator(const Program& program, NoteContext& note)
    : program_(program), note_(note), slots_(program.slotNames.size()) {}

Evaluator::Evaluator(const Program& program, NoteContext& note, Evaluator& outer)
    : program_(program),
      note_(note),
      outer_(&outer),
      slots_(program.slotNames.size()),
      depth_(outer.depth_ + 8) {}

Outcome Evaluator::run() {
  Outcome outcome;
  Value& result = outcome.value;
  for (const NodePtr& statement : program_.statements) {
    if (statement->kind == NodeKind::Empty) {
      evaluate(*statement);
    } else {
      result = evaluate(*statement);
    }
    if (stopped_) break;
  }
  if (finalValue_) result = *finalValue_;
  if (selected_) {
    outcome.selected = *selected_;
  } else {
    // Without SELECT a note matches unless the formula comes out false or fails.
    const std::optional<bool> truth = truthOf(result);
    outcome.selected = !result.isError() && truth.value_or(true);
  }
  outcome.modified = modified_;
  // A loop that ran to its limit and whose error became the result ran away as surely as one that
  // spent all the work.
  outcome.exceededLimit =
      exceededLimit_ || (result.isError() && result.errorMessage() == QLatin1String(errors::kLoopLimit));
  return outcome;
}

void Evaluator::restart() {
  for (Slot& slot : slots_) {
    slot.variable.reset();
    if (slot.field) slot.spare = std::move(*slot.field);
    slot.field.reset();
    slot.fieldLoaded = false;
  }
  extraSlots_.clear();
  work_ = 0;
  depth_ = outer_ ? outer_->depth_ + 8 : 0;
  stopped_ = false;
  exceededLimit_ = false;
  finalValue_.reset();
  selected_.reset();
  modified_ = false;
}

bool Evaluator::chargeAtLimit(qint64 units) {
  if (outer_) {
    if (outer_->charge(units)) return true;
    exceededLimit_ = true;
    if (!stopped_) finish(errorValue(errors::kLimitExceeded));
    return false;
  }
  work_ += units;
  if (work_ <= limits::kMaxWork) return true;
  exceededLimit_ = true;
  if (!stopped_) finish(errorValue(errors::kLimitExceeded));
  return false;
}

void Evaluator::finish(const Value& result) {
  if (stopped_) return;
  stopped_ = true;
  finalValue_ = result;
}

Value Evaluator::evaluate(const Node& node) {
  if (stopped_ || !charge(1)) return *finalValue_;
  // The parser bounds nesting; this keeps the evaluator safe for any tree it may be handed.
  if (depth_ >= limits::kMaxNesting * 4) return errorValue(errors::kLimitExceeded);
  struct Depth {
    explicit Depth(int& d) : d_(d) { ++d_; }
    ~Depth() { --d_; }
    int& d_;
  } depth(depth_);

  switch (node.kind) {
    case NodeKind::Constant:
      return node.constant;
    case NodeKind::Name:
      return readSlot(slots_[node.slot], program_.slotNames[node.slot]);  // a copy: the slot may change
    case NodeKind::Assign:
      return evaluateAssign(node);
    case NodeKind::Negate:
      return negate(evaluate(*node.children[0]));
    case NodeKind::Not:
      return logicalNot(evaluate(*node.children[0]));
    case NodeKind::Chain:
      return evaluateChain(node);
    case NodeKind::List: {
      std::vector<Value> items;
      items.reserve(node.children.size());
      for (const NodePtr& child : node.children) {
        items.push_back(evaluate(*child));
        if (stopped_) return *finalValue_;
      }
      Value joined = joinList(items);
      charge(workOf(joined));
      return joined;
    }
    case NodeKind::Call:
      return evaluateCall(node);
    case NodeKind::Select: {
      Value value = evaluate(*node.children[0]);
      const std::optional<bool> truth = truthOf(value);
      selected_ = !value.isError() && truth.value_or(false);
      return value;
    }
    case NodeKind::Empty:
      break;
  }
  return Value();
}

// The value of node as evaluate() gives it, for a caller that uses it before evaluating anything
// else: a constant or a variable is not copied but read where it is held.
const Value& Evaluator::operand(const Node& node, Value& scratch) {
  if (node.kind != NodeKind::Constant && node.kind != NodeKind::Name) {
    scratch = evaluate(node);
    return scratch;
  }
  if (stopped_ || !charge(1)) return *finalValue_;
  if (depth_ >= limits::kMaxNesting * 4) {
    scratch = errorValue(errors::kLimitExceeded);
    return scratch;
  }
  if (node.kind == NodeKind::Constant) return node.constant;
  return readSlot(slots_[node.slot], program_.slotNames[node.slot]);
}

Value Evaluator::evaluateChain(const Node& node) {
  if (node.ops.front() == Op::And || node.ops.front() == Op::Or) return evaluateLogical(node);
  // One operator whose right operand is read where it is held (a constant or a name): reading it
  // cannot change the left one, so that is read where it is held too instead of copied.
  const NodeKind rightKind = node.children[1]->kind;
  if (node.ops.size() == 1 && (rightKind == NodeKind::Constant || rightKind == NodeKind::Name)) {
    if (std::optional<Value> compared = compareFieldInPlace(node)) return std::move(*compared);
    Value leftScratch;
    Value rightScratch;
    const Value& left = operand(*node.children[0], leftScratch);
    if (stopped_) return *finalValue_;
    const Value& right = operand(*node.children[1], rightScratch);
    if (!charge(workOfOperator(node.ops[0], left, right))) return *finalValue_;
    return applyOperator(node.ops[0], left, right);
  }
  Value accumulated = evaluate(*node.children[0]);
  Value scratch;
  for (size_t i = 0; i < node.ops.size(); ++i) {
    if (stopped_) return *finalValue_;
    const Value& right = operand(*node.children[i + 1], scratch);
    if (!charge(workOfOperator(node.ops[i], accumulated, right))) return *finalValue_;
    accumulated = applyOperator(node.ops[i], accumulated, right);
  }
  return accumulated;
}

// A field not yet read compared with a constant single text (Form = "Memo"), where the note holds the
// field as a single text of plain ASCII: its characters are compared where the note holds them instead
// of being read into a value. It charges and gives what evaluateChain would; nothing (and nothing
// charged) where this shortcut does not serve, evaluateChain then going its own way.
std::optional<Value> Evaluator::compareFieldInPlace(const Node& node) {
  const Op op = node.ops[0];
  const Node& left = *node.children[0];
  const Node& right = *node.children[1];
  if (op < Op::Eq || op > Op::Ge || left.kind != NodeKind::Name || right.kind != NodeKind::Constant ||
      !right.constant.isText() || right.constant.size() != 1)
    return std::nullopt;
  const Slot& slot = slots_[left.slot];
  if (slot.variable || slot.fieldLoaded || stopped_ || outer_ || depth_ >= limits::kMaxNesting * 4)
    return std::nullopt;
  const std::optional<QByteArrayView> characters = note_.asciiTextItem(program_.slotNames[left.slot]);
  if (!characters) return std::nullopt;
  const QString& constant = right.constant.textAt(0);
  // One unit for each operand, and the operator's work on both (workOfOperator's for single texts).
  const qint64 units = 2 + (1 + characters->size() / 64) + (1 + constant.size() / 64);
  if (work_ + units > limits::kMaxWork) return std::nullopt;
  const std::optional<bool> holds = compareAsciiBytes(op, *characters, constant);
  if (!holds) return std::nullopt;
  work_ += units;
  return Value::boolean(*holds);
}

// & and | share one precedence level and are read left to right; an operand whose outcome cannot
// change the result is not evaluated.
Value Evaluator::evaluateLogical(const Node& node) {
  bool accumulated = false;
  for (size_t i = 0; i < node.children.size(); ++i) {
    if (i > 0) {
      const bool isAnd = node.ops[i - 1] == Op::And;
      if (isAnd != accumulated) continue;  // false & x, true | x
    }
    Value scratch;
    const Value& value = operand(*node.children[i], scratch);
    if (stopped_) return *finalValue_;
    if (value.isError()) return value;
    const std::optional<bool> truth = truthOf(value);
    if (!truth) return errorValue(errors::kNumberExpected);
    accumulated = *truth;
  }
  return Value::boolean(accumulated);
}

Value Evaluator::evaluateCall(const Node& node) {
  const FunctionInfo& function = *node.function;
  if (function.lazy) return function.lazy(*this, node);
  if (std::optional<Value> result = callWithFieldInPlace(node)) return std::move(*result);
  if (callsUnderWay_ == argumentLists_.size())
    argumentLists_.push_back(std::make_unique<std::vector<Value>>());
  std::vector<Value>& args = *argumentLists_[callsUnderWay_];
  struct UnderWay {
    UnderWay(size_t& calls, std::vector<Value>& args) : calls_(calls), args_(args) { ++calls_; }
    ~UnderWay() {
      args_.clear();
      --calls_;
    }
    size_t& calls_;
    std::vector<Value>& args_;
  } underWay(callsUnderWay_, args);
  for (const NodePtr& child : node.children) {
    // A constant or a name is copied from where it is held rather than through evaluate()'s result.
    Value scratch;
    const Value& value = operand(*child, scratch);
    if (&value == &scratch)
      args.push_back(std::move(scratch));
    else
      args.push_back(value);
    if (stopped_) return *finalValue_;
    if (!function.acceptsErrors && args.back().isError()) return std::move(args.back());
  }
  Value result = function.strict(*this, args);
  if (stopped_) return *finalValue_;
  charge(workOf(result));
  return result;
}

// A call of a function that can read its first argument where the note holds it, with a field not yet
// read and a constant as its arguments (@Contains(Subject; "offer")): the field's characters are read
// where the note holds them when it holds a single text of plain ASCII. It charges and gives what the
// call would; nothing (and nothing charged) where this shortcut does not serve.
std::optional<Value> Evaluator::callWithFieldInPlace(const Node& node) {
  const FunctionInfo& function = *node.function;
  if (!function.asciiField || node.children.size() != 2) return std::nullopt;
  const Node& field = *node.children[0];
  const Node& second = *node.children[1];
  if (field.kind != NodeKind::Name || second.kind != NodeKind::Constant ||
      (second.constant.isError() && !function.acceptsErrors))
    return std::nullopt;
  const Slot& slot = slots_[field.slot];
  // One unit for each argument, as evaluateCall's operands charge them.
  if (slot.variable || slot.fieldLoaded || stopped_ || outer_ || depth_ >= limits::kMaxNesting * 4 ||
      work_ + 2 > limits::kMaxWork)
    return std::nullopt;
  const std::optional<QByteArrayView> characters = note_.asciiTextItem(program_.slotNames[field.slot]);
  if (!characters) return std::nullopt;
  work_ += 2;
  Value result = function.asciiField(*this, *characters, second.constant);
  if (stopped_) return *finalValue_;
  charge(workOf(result));
  return result;
}

Value Evaluator::evaluateAssign(const Node& node) {
  const QString& name = program_.slotNames[node.slot];
  Slot& slot = slots_[node.slot];
  if (node.assign == AssignKind::Default) {
    if (!loadField(slot, name)) {
      Value value = evaluate(*node.children[0]);
      slot.field = value;  // stands in for the missing field; the note is not changed
      return value;
    }
    return *slot.field;
  }
  if (node.assign == AssignKind::Field && removesField(*node.children[0]))
    return valueOfRemovedField(slot, name);
  Value value = evaluate(*node.children[0]);
  if (stopped_) return *finalValue_;
  if (node.assign == AssignKind::Environment) {
    if (value.isError()) return value;
    const QStringList texts = value.toTexts();
    const Value stored =
        note_.setEnvironment(QLatin1Char('$') + name, texts.isEmpty() ? QString() : texts.front());
    return stored.isError() ? stored : value;
  }
  if (node.assign == AssignKind::Field) {
    return storeField(slot, name, value);
  } else {
    slot.variable = value;
  }
  return value;
}

Evaluator::Slot& Evaluator::slotByName(const QString& name) {
  const QString key = name.toUpper();
  auto it = program_.slotIndex.constFind(key);
  if (it != program_.slotIndex.constEnd()) return slots_[it.value()];
  return extraSlots_[key];
}

const Value& Evaluator::readSlot(Slot& slot, const QString& name) {
  static const Value kMissing;  // a field the note does not have reads as the empty text
  if (slot.variable) return *slot.variable;
  const std::optional<Value>& field = loadField(slot, name);
  return field ? *field : kMissing;
}

const std::optional<Value>& Evaluator::loadField(Slot& slot, const QString& name) {
  if (!slot.fieldLoaded) {
    if (note_.readItemInto(name, slot.spare))
      slot.field = std::move(slot.spare);
    else
      slot.field.reset();
    slot.fieldLoaded = true;
  }
  return slot.field;
}

Value Evaluator::storeField(Slot& slot, const QString& name, const Value& value) {
  slot.field = value;
  slot.fieldLoaded = true;
  slot.variable.reset();
  switch (note_.writeItem(name, value)) {
    case NoteContext::Write::Stored:
      modified_ = true;
      break;
    case NoteContext::Write::NotAllowed:
      break;
    case NoteContext::Write::Failed:
      return Value::error(QStringLiteral("The value cannot be stored in the field ") + name);
  }
  return value;
}

Value Evaluator::valueOfRemovedField(Slot& slot, const QString& name) {
  slot.field.reset();
  slot.fieldLoaded = true;
  slot.variable.reset();
  switch (note_.removeItem(name)) {
    case NoteContext::Write::Stored:
      modified_ = true;
      break;
    case NoteContext::Write::NotAllowed:
      break;
    case NoteContext::Write::Failed:
      return Value::error(QStringLiteral("The field cannot be removed: ") + name);
  }
  return Value();
}

Value Evaluator::removeField(const QString& name) {
  return valueOfRemovedField(slotByName(name), name);
}

Value Evaluator::readField(const QString& name) {
  Slot& slot = slotByName(name);
  const std::optional<Value>& field = loadField(slot, name);
  return field ? *field : Value();
}

bool Evaluator::fieldExists(const QString& name) {
  return loadField(slotByName(name), name).has_value();
}

void Evaluator::assignVariable(const QString& name, const Value& value) {
  slotByName(name).variable = value;
}

Value Evaluator::assignField(const QString& name, const Value& value) {
  return storeField(slotByName(name), name, value);
}

}  // namespace formula
