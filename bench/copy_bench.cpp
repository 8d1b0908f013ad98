// Bulk copy as the operations window does it: a view of 2,000 realistic documents walked, each document
// copied into a new document of another database (CreateDocument, CopyAllItems), two items of the copy
// replaced and the copy saved once, every copy committed when it is reported. Beside it, raw SQLite inserting
// the same documents, the two items included, into a database of the same kind, one transaction each.
#include <QCoreApplication>
#include <QDateTime>
#include <QVariant>

#include "bench/support/bench_installation.h"
#include "bench/support/bench_table.h"
#include "bench/support/raw_inserts.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/realistic_documents.h"
#include "bench/support/session.h"
#include "notes_platform/automation/view_format.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/value_codec.h"

namespace {

constexpr int kDocuments = 2000;
const QString kSource = QStringLiteral("copy/source.nsf");

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::BenchInstallation installation(
      QStringLiteral("copy"), QStringLiteral("2"), [](bench::BenchInstallation& b) {
        b.fillDatabase(kSource, 0, kDocuments);
        notes::automation::ViewDesign view;
        view.title = QStringLiteral("All");
        view.columns.push_back(
            {QStringLiteral("Subject"), QStringLiteral("Subject"), {}, false, false, false});
        b.builder().addView({QString(), kSource}, view);
      });
  auto session = bench::backEndSession();
  auto source = session->GetDatabase(QString(), kSource);
  const QDateTime stamp(QDate(2025, 3, 4), QTime(5, 6, 7));

  int round = 0;
  auto newTarget = [&](const char* who) {
    const QString path = QStringLiteral("copy/target-%1-%2.nsf").arg(QLatin1String(who)).arg(++round);
    notes::store::Database::create(installation.installation(), u"", path, DBCLASS_NOTEFILE, true);
    return path;
  };

  int copied = 0;
  auto ours = [&] {
    auto target = session->GetDatabase(QString(), newTarget("ours"));
    copied = 0;
    auto view = source->GetView(QStringLiteral("All"));
    for (auto document = view->GetFirstDocument(); document; document = view->GetNextDocument(document)) {
      auto copy = target->CreateDocument();
      document->CopyAllItems(copy, false);
      copy->ReplaceItemValue(QStringLiteral("CopiedBy"), QStringLiteral("Brimlode"));
      copy->ReplaceItemValue(QStringLiteral("CopiedOn"), stamp);
      if (copy->Save(true, false, false)) ++copied;
    }
  };

  // Raw SQLite's documents, made before the clock starts: the same items and the two new ones.
  std::vector<std::vector<notes::store::Item>> documents;
  for (int n = 0; n < kDocuments; ++n) {
    documents.push_back(bench::realisticItems(n));
    documents.back().push_back(
        {QStringLiteral("CopiedBy"), ITEM_SUMMARY, notes::store::encodeText(u"Brimlode")});
    documents.back().push_back(
        {QStringLiteral("CopiedOn"), ITEM_SUMMARY, notes::store::encodeTime(TIMEDATE{{123456, 2460000}})});
  }
  int inserted = 0;
  auto raw = [&] {
    bench::RawDb db(installation.dataFile(newTarget("raw")), true);
    inserted = bench::insertDocumentsOneTransactionEach(db, documents);
  };

  const bench::Best best = bench::bestOfAlternating(5, ours, raw);
  if (copied != kDocuments || inserted != kDocuments) {
    std::fprintf(stderr, "%d documents copied, %d inserted, of %d\n", copied, inserted, kDocuments);
    return 1;
  }
  bench::report({QStringLiteral("bulk copy: view walk, CopyAllItems, 2 ReplaceItemValue, Save"),
                 best.ours,
                 best.raw,
                 1.5,
                 {},
                 double(kDocuments)});
  bench::reportPeakMemory(QStringLiteral("copy_bench"), 150);
  return 0;
}
