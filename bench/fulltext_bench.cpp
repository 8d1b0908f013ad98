// Full-text search as a search across many databases runs it: each of 50 indexed databases of 2,000
// realistic documents opened and searched (NotesDatabase.FTSearch), beside raw SQLite opening the same
// files and asking their FTS5 index the same query.
#include <QCoreApplication>
#include <QFile>

#include "bench/support/bench_installation.h"
#include "bench/support/bench_table.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/realistic_documents.h"
#include "bench/support/search_databases.h"
#include "bench/support/session.h"

namespace {

constexpr int kDatabases = bench::kSearchDatabases;

QString databasePath(int k) {
  return bench::searchDatabasePath(k);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::BenchInstallation& installation = bench::searchInstallation();
  auto session = bench::backEndSession();

  struct Query {
    QString path;
    QString text;
    std::optional<double> maxSeconds;
  };
  const std::vector<Query> queries = {
      {QStringLiteral("full-text search, 50 databases x 2,000, rare word"), QLatin1String(bench::kRareWord),
       0.2},
      {QStringLiteral("full-text search, 50 databases x 2,000, common word"),
       QStringLiteral("warehouse"),
       {}},
      {QStringLiteral("full-text search, 50 databases x 2,000, two words"),
       QStringLiteral("invoice AND holiday"),
       {}},
  };
  for (const Query& query : queries) {
    int ours = 0;
    auto search = [&] {
      ours = 0;
      for (int k = 0; k < kDatabases; ++k)
        ours += session->GetDatabase(QString(), databasePath(k))->FTSearch(query.text, 0)->Count();
    };
    int raw = 0;
    const QByteArray match = query.text.toUtf8();
    auto rawSearch = [&] {
      raw = 0;
      for (int k = 0; k < kDatabases; ++k) {
        bench::RawDb db(installation.dataFile(databasePath(k)), false);
        sqlite3_stmt* s = db.prepare("SELECT rowid FROM fulltext WHERE fulltext MATCH ? ORDER BY rank");
        sqlite3_bind_text(s, 1, match.constData(), static_cast<int>(match.size()), SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) ++raw;
      }
    };
    const bench::Best best = bench::bestOfAlternating(5, search, rawSearch);
    if (ours != raw || ours == 0) {
      std::fprintf(stderr, "%s: FTSearch found %d documents, raw SQLite %d\n", qPrintable(query.text), ours,
                   raw);
      return 1;
    }
    bench::report({query.path, best.ours, best.raw, 1.5, query.maxSeconds, 0});
  }
  bench::reportPeakMemory(QStringLiteral("fulltext_bench"), 150);
  return 0;
}
