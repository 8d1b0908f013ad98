// Bulk copy as the operations window does it: a view of 2,000 realistic documents walked, each document
// copied into another database (CopyToDatabase), two items of the copy replaced and the copy saved,
// every copy committed when it is reported. Beside it, raw SQLite inserting the same documents, the two
// items included, into a database of the same kind, one transaction each.
#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QVariant>

#include "bench/support/bench_installation.h"
#include "bench/support/bench_table.h"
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
      QStringLiteral("copy"), QStringLiteral("1"), [](bench::BenchInstallation& b) {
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
      auto copy = document->CopyToDatabase(target);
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
  std::vector<std::vector<QByteArray>> names(documents.size());
  for (std::size_t d = 0; d < documents.size(); ++d)
    for (const notes::store::Item& item : documents[d]) names[d].push_back(item.name.toUtf8());
  int inserted = 0;
  auto raw = [&] {
    bench::RawDb db(installation.dataFile(newTarget("raw")), true);
    sqlite3_stmt* begin = db.prepare("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = db.prepare("COMMIT");
    sqlite3_stmt* next = db.prepare(
        "UPDATE database SET next_note_id = next_note_id + 4 WHERE id = 1 RETURNING next_note_id - 4");
    sqlite3_stmt* note = db.prepare(
        "INSERT INTO notes (note_id, unid, note_class, created, modified, sequence, has_readers) "
        "VALUES (?, ?, 1, 0, 0, 1, 0)");
    sqlite3_stmt* item =
        db.prepare("INSERT INTO items (note_id, seq, name, flags, value) VALUES (?, ?, ?, ?, ?)");
    inserted = 0;
    for (std::size_t d = 0; d < documents.size(); ++d) {
      db.run(begin);
      db.check(sqlite3_step(next));
      const sqlite3_int64 id = sqlite3_column_int64(next, 0);
      sqlite3_reset(next);
      char unid[33];
      std::snprintf(unid, sizeof unid, "%016llX%016llX",
                    static_cast<unsigned long long>(QRandomGenerator::global()->generate64()),
                    static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
      sqlite3_bind_int64(note, 1, id);
      sqlite3_bind_text(note, 2, unid, 32, SQLITE_STATIC);
      db.run(note);
      int seq = 0;
      for (std::size_t i = 0; i < documents[d].size(); ++i) {
        const notes::store::Item& it = documents[d][i];
        sqlite3_bind_int64(item, 1, id);
        sqlite3_bind_int(item, 2, seq++);
        sqlite3_bind_text(item, 3, names[d][i].constData(), static_cast<int>(names[d][i].size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(item, 4, it.flags);
        sqlite3_bind_blob(item, 5, it.value.constData(), static_cast<int>(it.value.size()), SQLITE_STATIC);
        db.run(item);
      }
      db.run(commit);
      ++inserted;
    }
  };

  const bench::Best best = bench::bestOfAlternating(2, ours, raw);
  if (copied != kDocuments || inserted != kDocuments) {
    std::fprintf(stderr, "%d documents copied, %d inserted, of %d\n", copied, inserted, kDocuments);
    return 1;
  }
  bench::report({QStringLiteral("bulk copy: view walk, CopyToDatabase, 2 ReplaceItemValue, Save"),
                 best.ours,
                 best.raw,
                 1.5,
                 {},
                 double(kDocuments)});
  bench::reportPeakMemory(QStringLiteral("copy_bench"), 150);
  return 0;
}
