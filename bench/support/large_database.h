#pragma once

#include "bench/support/bench_installation.h"

// The large database the search and view benchmarks share: data/large.nsf with 100,000 realistic
// documents and the view "By Subject" of all of them, sorted by Subject.
namespace bench {

inline constexpr int kLargeDocuments = 100000;
inline constexpr char kLargeFile[] = "large.nsf";
inline constexpr char kLargeView[] = "By Subject";

BenchInstallation& largeInstallation();

}  // namespace bench
