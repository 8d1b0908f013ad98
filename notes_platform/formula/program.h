#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "notes_platform/formula/syntax_tree.h"

namespace formula {

// A compiled formula: its statements and the names it uses.
struct Program {
  std::vector<NodePtr> statements;
  QStringList slotNames;                 // every field or variable name, as first written
  QHash<QString, int> slotIndex;         // upper-cased name -> slot
  QStringList fieldNames;                // names the formula may read from the note, each once
  bool readsComputedFieldNames = false;  // @GetField or @IsAvailable with a name computed at run time
  bool hasSelect = false;
};

}  // namespace formula
