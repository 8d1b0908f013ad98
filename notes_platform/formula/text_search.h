#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

namespace formula {

class Evaluator;

// Substring searches that pay the evaluation for the characters they compare (one unit per 64), so a
// long text searched for a long key ends in the evaluation's limit instead of running for minutes.
// Once the evaluation has stopped every search finds nothing. Comparisons are with regard to case.
class SearchMeter {
 public:
  explicit SearchMeter(Evaluator& evaluator) : evaluator_(evaluator) {}
  ~SearchMeter() { settle(); }
  SearchMeter(const SearchMeter&) = delete;
  SearchMeter& operator=(const SearchMeter&) = delete;

  // The first place of sub in text at or after from; -1 when there is none.
  qsizetype indexOf(QStringView text, QStringView sub, qsizetype from = 0);
  // The last place of sub in text; -1 when there is none.
  qsizetype lastIndexOf(QStringView text, QStringView sub);
  // True when sub stands in text at pos.
  bool matchesAt(QStringView text, qsizetype pos, QStringView sub);
  bool contains(QStringView text, QStringView sub) { return indexOf(text, sub) >= 0; }
  // The same as contains() for a text given as bytes of plain ASCII, each one unit, paid the same.
  bool containsInAscii(QByteArrayView text, QStringView sub);

  // False once the evaluation has stopped (its limit passed).
  bool usable();

 private:
  // Pays for what was compared so far; false once the limit is passed.
  bool settle();
  bool spend(qint64 characters);

  Evaluator& evaluator_;
  qint64 pending_ = 0;
  bool exhausted_ = false;
};

}  // namespace formula
