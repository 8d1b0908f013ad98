#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "notes_platform/formula/limits.h"
#include "notes_platform/formula/note_context.h"
#include "notes_platform/formula/program.h"
#include "notes_platform/formula/value.h"

namespace formula {

// What one evaluation of a formula gave.
struct Outcome {
  Value value;
  bool selected = false;  // the note matches (SELECT, or a result that is not false)
  bool modified = false;  // FIELD or @SetField changed the note
  // The evaluation ran into a limit: it spent all the work it may and was ended with the limit's error
  // value, which no @IfError inside it can catch, or its result is the error of a loop that reached
  // the most rounds it may run. A caller that runs the formula note after note stops here.
  bool exceededLimit = false;
};

// Runs a compiled program once against one note. The @functions reach the note, the variables
// and the evaluation's limits through it.
class Evaluator {
 public:
  Evaluator(const Program& program, NoteContext& note);
  // An evaluation inside another (@Eval): it spends the outer one's work and nesting, and its
  // variables are its own.
  Evaluator(const Program& program, NoteContext& note, Evaluator& outer);

  Outcome run();
  // Makes the evaluator as it was made, to run again against the note its context now holds.
  void restart();

  Value evaluate(const Node& node);
  NoteContext& note() { return note_; }

  // Variables and fields by name, as @Set, @SetField, @GetField and @IsAvailable reach them.
  Value readField(const QString& name);
  bool fieldExists(const QString& name);
  const QString& slotName(int slot) const { return program_.slotNames[slot]; }
  void assignVariable(const QString& name, const Value& value);
  // Gives the value back, or an error value when the note cannot hold it.
  Value assignField(const QString& name, const Value& value);
  // Removes the field from the note (FIELD x := @DeleteField).
  Value removeField(const QString& name);

  // Spends evaluation work; once the limit is passed the evaluation ends with an error value.
  bool charge(qint64 units) {
    if (!outer_ && work_ + units <= limits::kMaxWork) {
      work_ += units;
      return true;
    }
    return chargeAtLimit(units);
  }
  // Ends the evaluation with the given result (@Return).
  void finish(const Value& result);
  bool stopped() const { return stopped_; }

 private:
  struct Slot {
    std::optional<Value> variable;
    std::optional<Value> field;  // loaded or assigned field value
    // The storage of the last run's field value, which the next run reads its field into.
    Value spare;
    bool fieldLoaded = false;
  };

  bool chargeAtLimit(qint64 units);
  Slot& slotByName(const QString& name);
  const Value& readSlot(Slot& slot, const QString& name);
  const Value& operand(const Node& node, Value& scratch);
  const std::optional<Value>& loadField(Slot& slot, const QString& name);
  Value storeField(Slot& slot, const QString& name, const Value& value);

  Value evaluateChain(const Node& node);
  std::optional<Value> compareFieldInPlace(const Node& node);
  Value evaluateLogical(const Node& node);
  Value evaluateCall(const Node& node);
  std::optional<Value> callWithFieldInPlace(const Node& node);
  Value evaluateAssign(const Node& node);
  Value valueOfRemovedField(Slot& slot, const QString& name);

  const Program& program_;
  NoteContext& note_;
  Evaluator* outer_ = nullptr;
  std::vector<Slot> slots_;
  QHash<QString, Slot> extraSlots_;  // names that only @Set, @SetField or @GetField compute
  qint64 work_ = 0;
  int depth_ = 0;
  bool stopped_ = false;
  bool exceededLimit_ = false;
  std::optional<Value> finalValue_;
  std::optional<bool> selected_;
  bool modified_ = false;
  // Argument lists of the calls under way, one for each level of nesting, kept from call to call
  // and run to run so that a call does not allocate one anew. Each is held by pointer, so that a
  // level added by a nested call leaves the outer levels where they are; an evaluator that makes
  // no call allocates none.
  std::vector<std::unique_ptr<std::vector<Value>>> argumentLists_;
  size_t callsUnderWay_ = 0;
};

}  // namespace formula
