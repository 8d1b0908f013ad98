// A view of 100,000 realistic documents sorted by Subject, as the windows walk it: its first entry when
// the view is built, and again while the database has not changed, beside raw SQLite scanning the
// sorting item and sorting by it in one query; then the walk through every document reading two items, beside
// raw SQLite reading those items of every document in one scan of the items.
#include <QCoreApplication>
#include <QVariant>

#include "bench/support/bench_table.h"
#include "bench/support/large_database.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/session.h"
#include "notes_platform/store/database.h"

using namespace notes::automation;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::BenchInstallation& installation = bench::largeInstallation();
  const QString file = installation.dataFile(QLatin1String(bench::kLargeFile));
  auto session = bench::backEndSession();
  auto db = session->GetDatabase(QString(), QLatin1String(bench::kLargeFile));
  const QString viewName = QLatin1String(bench::kLargeView);

  // The view's design note saved again (unchanged) between rounds, so that each round builds the view
  // afresh from the documents.
  auto store =
      notes::store::Database::open(installation.installation(), u"", QString::fromLatin1(bench::kLargeFile));
  const NOTEID viewNote = store->findDesignNote(viewName, NOTE_CLASS_VIEW);
  auto touchDesign = [&] {
    notes::store::Note design = store->openNote(viewNote);
    store->saveNote(design);
  };

  QString first;
  auto firstEntry = [&] {
    auto document = db->GetView(viewName)->GetFirstDocument();
    first = document ? document->NoteID() : QString();
  };
  bench::RawDb raw(file, false);
  sqlite3_stmt* sorted =
      raw.prepare("SELECT note_id, value FROM items WHERE name = 'Subject' ORDER BY value, note_id");
  std::vector<std::pair<sqlite3_int64, std::string>> order;
  auto rawSorted = [&] {
    order.clear();
    while (sqlite3_step(sorted) == SQLITE_ROW) {
      order.emplace_back(sqlite3_column_int64(sorted, 0),
                         std::string(static_cast<const char*>(sqlite3_column_blob(sorted, 1)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(sorted, 1))));
    }
    sqlite3_reset(sorted);
  };

  double built = 1e9;
  double rawBuilt = 1e9;
  for (int round = 0; round < 3; ++round) {
    touchDesign();
    built = std::min(built, bench::secondsOf(firstEntry));
    rawBuilt = std::min(rawBuilt, bench::secondsOf(rawSorted));
  }
  const double again = bench::bestOf(5, firstEntry);
  if (first.isEmpty() || order.size() != bench::kLargeDocuments) {
    std::fprintf(stderr, "The view shows no first document, or raw SQLite found %zu\n", order.size());
    return 1;
  }
  bench::report({QStringLiteral("view, first entry of 100,000 when built"), built, rawBuilt, 1.5, {}, 0});
  bench::report({QStringLiteral("view, first entry again, database unchanged"), again, {}, {}, 0.010, 0});

  // The walk: every document in view order, two items read from each.
  int walked = 0;
  auto walk = [&] {
    walked = 0;
    auto view = db->GetView(viewName);
    for (auto document = view->GetFirstDocument(); document; document = view->GetNextDocument(document)) {
      const QVariantList subject = document->GetItemValue(QStringLiteral("Subject"));
      const QVariantList amount = document->GetItemValue(QStringLiteral("Amount"));
      walked += subject.isEmpty() || amount.isEmpty() ? 0 : 1;
    }
  };
  sqlite3_stmt* twoItems = raw.prepare(
      "SELECT note_id, name, value FROM items WHERE name IN ('Subject', 'Amount') ORDER BY note_id, seq");
  std::size_t bytes = 0;
  auto rawScan = [&] {
    while (sqlite3_step(twoItems) == SQLITE_ROW)
      bytes += static_cast<std::size_t>(sqlite3_column_bytes(twoItems, 2));
    sqlite3_reset(twoItems);
  };
  const bench::Best best = bench::bestOfAlternating(2, walk, rawScan);
  if (walked != bench::kLargeDocuments) {
    std::fprintf(stderr, "The walk read %d documents\n", walked);
    return 1;
  }
  bench::report({QStringLiteral("view walk, two items of each of 100,000"),
                 best.ours,
                 best.raw,
                 2.0,
                 {},
                 double(bench::kLargeDocuments)});
  bench::reportPeakMemory(QStringLiteral("view_bench"), 150);
  return 0;
}
