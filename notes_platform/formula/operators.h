#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <optional>
#include <vector>

#include "notes_platform/formula/syntax_tree.h"
#include "notes_platform/formula/value.h"

namespace formula {

// The arithmetic and comparison operators with the list rules: pairwise operators pair entries by
// position (the shorter list padded with its last entry), permuted ones pair every entry of one
// side with every entry of the other. A comparison is true when any of its pairs is.
Value applyOperator(Op op, const Value& left, const Value& right);
Value negate(const Value& operand);
Value logicalNot(const Value& operand);
// Joins values of one type into one list ("a" : "b").
Value joinList(const std::vector<Value>& items);

// The truth of a number value (any entry not 0); nothing for text, time and error values.
std::optional<bool> truthOf(const Value& value);

// The evaluation work a value stands for (entries, and characters in 64s), and what an operator
// spends on its operands, so that the evaluator can bound a formula's total work.
qint64 workOf(const Value& value);
qint64 workOfOperator(Op op, const Value& left, const Value& right);

// Text order of the language: without regard to case.
int compareText(const QString& a, const QString& b);
// Whether a comparison (Eq to Ge) holds between a text given as ASCII bytes and a text, as
// applyOperator finds it for the two single texts; nothing when either is not plain ASCII.
std::optional<bool> compareAsciiBytes(Op op, QByteArrayView left, QStringView right);

}  // namespace formula
