/*
 * Builds one index over every function group, keyed by the upper-cased name, and answers lookups
 * from it. Upper-casing both the keys and the looked-up name makes lookups ignore case. Because
 * QHash::insert replaces, a name defined in two groups resolves to the later group in the list.
 */
#include "notes_platform/formula/function_table.h"

#include <QHash>
#include <QString>

#include "notes_platform/formula/syntax_tree.h"

namespace formula {
namespace {

QHash<QString, const FunctionInfo*> buildTable() {
  QHash<QString, const FunctionInfo*> table;
  for (auto group : {controlFunctions(), textFunctions(), searchFunctions(), listFunctions(),
                     numberFunctions(), timeFunctions(), noteFunctions(), mathFunctions(),
                     encodingFunctions(), loopFunctions(), clientFunctions(), storeFunctions(),
                     zoneFunctions(), systemFunctions(), directoryFunctions(), mailFunctions()}) {
    for (const FunctionInfo& info : group) table.insert(QString::fromLatin1(info.name).toUpper(), &info);
  }
  return table;
}

}  // namespace

bool removesField(const Node& node) {
  if (node.kind != NodeKind::Call) return false;
  const QLatin1String name(node.function->name);
  return name == QLatin1String("@DeleteField") || name == QLatin1String("@Unavailable");
}

const FunctionInfo* findFunction(QStringView name) {
  // The function-local static is built on the first lookup only, and the language makes that
  // initialisation thread-safe.
  static const QHash<QString, const FunctionInfo*> table = buildTable();
  return table.value(name.toString().toUpper(), nullptr);
}

}  // namespace formula
