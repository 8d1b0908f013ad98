#pragma once

#include <QString>

#include "bench/support/bench_installation.h"

// The databases the full-text benchmarks search, shared by all of them: 50 indexed databases of 2,000
// realistic documents each, search/db00.nsf to search/db49.nsf (document numbers follow on from one
// database to the next).
namespace bench {

inline constexpr int kSearchDatabases = 50;
inline constexpr int kSearchDocumentsEach = 2000;

QString searchDatabasePath(int k);
BenchInstallation& searchInstallation();

}  // namespace bench
