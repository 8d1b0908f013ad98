#pragma once

#include <QString>
#include <functional>
#include <optional>

// The figures every benchmark reports: timing that puts ours and raw SQLite side by side in the same
// run, and the rows of the one table scripts/bench prints. A benchmark executable prints its rows to
// standard output, each a line that begins with "BENCH-ROW"; scripts/bench gathers them from every
// benchmark and lines them up.
namespace bench {

// Seconds one call of the work takes.
double secondsOf(const std::function<void()>& work);

struct Best {
  double ours = 0;
  double raw = 0;
};
// Runs ours and raw one after the other, rounds times, and keeps the best time of each: the machine's
// noise (other jobs, a cold cache) falls on both alike.
Best bestOfAlternating(int rounds, const std::function<void()>& ours, const std::function<void()>& raw);
double bestOf(int rounds, const std::function<void()>& work);

// One row of the table: a path, our time, raw SQLite's time for the same work (when there is one), and
// the budget: the greatest ratio ours / raw, an upper limit in seconds, or both.
struct Row {
  QString path;
  double ours = 0;
  std::optional<double> raw;
  std::optional<double> maxRatio;
  std::optional<double> maxSeconds;
  // Documents the work handles, to show a rate beside the time; 0 for none.
  double documents = 0;
};
// Prints the row with its ratio and verdict ("ok" or "MISS"); returns whether it is within budget.
bool report(const Row& row);

// A row for the greatest memory the process has used so far, against a limit in megabytes.
bool reportPeakMemory(const QString& what, double limitMegabytes);

}  // namespace bench
