#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "notes_platform/formula/value.h"

namespace formula {

struct FunctionInfo;

enum class NodeKind : quint8 {
  Constant,  // constant holds the value
  Name,      // slot: a temporary variable or a field of the note
  Assign,    // slot := children[0]
  Negate,    // - children[0]
  Not,       // ! children[0]
  Chain,     // children[0] ops[0] children[1] ops[1] ... (one precedence level, left to right)
  List,      // children joined with ":"
  Call,      // function(children...)
  Select,    // SELECT children[0]
  Empty,     // REM, or an empty statement
};

enum class Op : quint8 {
  Add,
  Sub,
  Mul,
  Div,
  PermAdd,
  PermSub,
  PermMul,
  PermDiv,
  Eq,
  Ne,
  Lt,
  Gt,
  Le,
  Ge,
  PermEq,
  PermNe,
  PermLt,
  PermGt,
  PermLe,
  PermGe,
  And,
  Or,
};

// Environment: a variable of notes.ini ("$" and the name).
enum class AssignKind : quint8 { Temporary, Field, Default, Environment };

struct Node {
  NodeKind kind = NodeKind::Empty;
  AssignKind assign = AssignKind::Temporary;
  int slot = -1;
  const FunctionInfo* function = nullptr;
  Value constant;
  std::vector<Op> ops;
  std::vector<std::unique_ptr<Node>> children;
  qsizetype offset = 0;  // of the node's first token
  qsizetype length = 0;
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace formula
