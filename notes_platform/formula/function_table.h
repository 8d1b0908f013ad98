#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <span>
#include <vector>

#include "notes_platform/formula/value.h"

namespace formula {

class Evaluator;
struct Node;

// An @function whose arguments are all evaluated first, left to right.
using StrictFunction = Value (*)(Evaluator& evaluator, const std::vector<Value>& args);
// An @function that evaluates its argument nodes itself (conditions, loops, names).
using LazyFunction = Value (*)(Evaluator& evaluator, const Node& call);
// The same function as the strict one of two arguments, for a first argument that is a field the note
// holds as a single text of plain ASCII characters (given as those bytes) and a second one as it is.
using AsciiFieldFunction = Value (*)(Evaluator& evaluator, QByteArrayView field, const Value& second);

struct FunctionInfo {
  const char* name;  // with its "@", spelled as documented
  int minArgs;
  int maxArgs;  // -1: no upper bound
  StrictFunction strict = nullptr;
  LazyFunction lazy = nullptr;
  bool acceptsErrors = false;  // a strict function that sees error arguments instead of passing them on
  // Where the note holds its first argument's characters, they are read there (Evaluator::evaluateCall).
  AsciiFieldFunction asciiField = nullptr;
};

// True for a call of @DeleteField or @Unavailable, which remove the field they are assigned to.
bool removesField(const Node& node);

// Looks an @function up by name (with its "@"), without regard to case.
const FunctionInfo* findFunction(QStringView name);

// The function groups, each defined beside its implementations.
std::span<const FunctionInfo> controlFunctions();
std::span<const FunctionInfo> textFunctions();
std::span<const FunctionInfo> searchFunctions();
std::span<const FunctionInfo> listFunctions();
std::span<const FunctionInfo> numberFunctions();
std::span<const FunctionInfo> timeFunctions();
std::span<const FunctionInfo> noteFunctions();
std::span<const FunctionInfo> mathFunctions();
std::span<const FunctionInfo> encodingFunctions();
std::span<const FunctionInfo> loopFunctions();
std::span<const FunctionInfo> clientFunctions();
std::span<const FunctionInfo> storeFunctions();
std::span<const FunctionInfo> zoneFunctions();
std::span<const FunctionInfo> systemFunctions();
std::span<const FunctionInfo> directoryFunctions();
std::span<const FunctionInfo> mailFunctions();

}  // namespace formula
