// Formula selection as NotesDatabase.Search runs it over 100,000 realistic documents, beside raw
// SQLite reading the same two items of every document in one scan of the items.
#include <QCoreApplication>
#include <QVariant>

#include "bench/support/bench_table.h"
#include "bench/support/large_database.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/realistic_documents.h"
#include "bench/support/session.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::BenchInstallation& installation = bench::largeInstallation();
  int expected = 0;
  for (int n = 0; n < bench::kLargeDocuments; ++n) expected += bench::selected(n) ? 1 : 0;

  auto db = bench::backEndSession()->GetDatabase(QString(), QLatin1String(bench::kLargeFile));

  int found = 0;
  auto ours = [&] { found = db->Search(bench::kSelection, QVariant(), 0)->Count(); };

  bench::RawDb raw(installation.dataFile(QLatin1String(bench::kLargeFile)), false);
  sqlite3_stmt* scan = raw.prepare(
      "SELECT note_id, name, value FROM items WHERE name IN ('Form', 'Subject') ORDER BY note_id, seq");
  std::size_t bytes = 0;
  auto rawScan = [&] {
    while (sqlite3_step(scan) == SQLITE_ROW) bytes += static_cast<std::size_t>(sqlite3_column_bytes(scan, 2));
    sqlite3_reset(scan);
  };

  const bench::Best best = bench::bestOfAlternating(5, ours, rawScan);
  if (found != expected) {
    std::fprintf(stderr, "Search selected %d documents instead of %d\n", found, expected);
    return 1;
  }
  bench::report({QStringLiteral("Search, a formula over 100,000 documents"),
                 best.ours,
                 best.raw,
                 1.2,
                 {},
                 double(bench::kLargeDocuments)});
  bench::reportPeakMemory(QStringLiteral("search_bench"), 150);
  return 0;
}
