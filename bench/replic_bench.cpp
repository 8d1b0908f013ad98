// The database operations window at work, through its own handlers: Copy of a 10,000-document view with
// a marked field replaced and the stamp written into each copy, one save per document; beside it raw
// SQLite inserting the same documents with the stamp, one transaction each. Then the full-text search
// over 50 indexed databases of 2,000 documents, beside raw FTS5 answering the same query in each file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "bench/support/bench_installation.h"
#include "bench/support/bench_table.h"
#include "bench/support/raw_inserts.h"
#include "bench/support/raw_sqlite.h"
#include "bench/support/realistic_documents.h"
#include "bench/support/search_databases.h"
#include "db_operations/copy_stamp.h"
#include "db_operations/frm_replic.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "notes_platform/automation/view_format.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/value_codec.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"

namespace {

constexpr int kCopied = 10000;
constexpr int kDatabases = bench::kSearchDatabases;
const QString kSource = QStringLiteral("replic/source.nsf");

QString searchPath(int k) {
  return bench::searchDatabasePath(k);
}

// Any box the window shows means the run went wrong; it is counted, not shown.
class CountingBoxes : public runtime::MessageBoxService {
 public:
  int show(const runtime::ShownMessageBox& box) override {
    std::fprintf(stderr, "message box: %s (%s)\n", qPrintable(box.prompt), qPrintable(box.title));
    ++shown;
    return runtime::vbOK;
  }
  int shown = 0;
};

void choose(frmReplic& window, const char* listName, const QString& line) {
  auto* list = window.findChild<QListWidget*>(QString::fromLatin1(listName));
  list->clear();
  list->setCurrentItem(runtime::addListLine(list, line));
}

int copyBench(frmReplic& window) {
  bench::BenchInstallation installation(
      QStringLiteral("replic-copy"), QStringLiteral("1"), [](bench::BenchInstallation& b) {
        b.fillDatabase(kSource, 0, kCopied);
        notes::automation::ViewDesign view;
        view.title = QStringLiteral("All");
        view.columns.push_back(
            {QStringLiteral("Subject"), QStringLiteral("Subject"), {}, false, false, false});
        b.builder().addView({QString(), kSource}, view);
      });
  Globals::resetState();
  Globals::InitNotesSession();
  int round = 0;
  auto newTarget = [&](const char* who) {
    const QString path = QStringLiteral("replic/target-%1-%2.nsf").arg(QLatin1String(who)).arg(++round);
    notes::store::Database::create(installation.installation(), u"", path, DBCLASS_NOTEFILE, true);
    return path;
  };

  window.findChild<QComboBox*>("lstServer")->setEditText(QStringLiteral("Local"));
  window.findChild<QComboBox*>("lstDesignServer")->setEditText(QStringLiteral("Local"));
  choose(window, "lstDBNames", kSource);
  choose(window, "lstViewNames", QStringLiteral("All"));
  window.findChild<QCheckBox*>("chkFields")->setCheckState(Qt::Checked);
  auto* fields = window.findChild<QListWidget*>("fldList");
  fields->clear();
  runtime::addListLine(fields, QStringLiteral("Subject: A special offer"))->setCheckState(Qt::Checked);
  window.findChild<QLineEdit*>("txtFind")->setText(QStringLiteral("offer"));
  window.findChild<QLineEdit*>("txtReplace")->setText(QStringLiteral("Offer"));
  auto* processed = window.findChild<QLineEdit*>("txtProc");

  int copied = 0;
  auto ours = [&] {
    choose(window, "lstDBNamesDest", newTarget("ours"));
    window.cmdCopy_Click();
    copied = processed->text().toInt();
  };

  // Raw SQLite's documents, made before the clock starts: the same items and the stamp.
  const QString stamp = db_operations::CopyStamp(QString(), kSource, QDateTime::currentDateTime());
  std::vector<std::vector<notes::store::Item>> documents;
  for (int n = 0; n < kCopied; ++n) {
    documents.push_back(bench::realisticItems(n));
    documents.back().push_back(
        {db_operations::kCopiedStampItem, ITEM_SUMMARY, notes::store::encodeText(stamp)});
  }
  int inserted = 0;
  auto raw = [&] {
    bench::RawDb db(installation.dataFile(newTarget("raw")), true);
    inserted = bench::insertDocumentsOneTransactionEach(db, documents);
  };

  const bench::Best best = bench::bestOfAlternating(5, ours, raw);
  Globals::resetState();
  if (copied != kCopied || inserted != kCopied) {
    std::fprintf(stderr, "%d documents copied, %d inserted, of %d\n", copied, inserted, kCopied);
    return 1;
  }
  bench::report({QStringLiteral("operations window: Copy of a 10,000-document view, field replaced, stamped"),
                 best.ours,
                 best.raw,
                 1.5,
                 {},
                 double(kCopied)});
  return 0;
}

int searchBench(frmReplic& window) {
  // The same installation as the full-text benchmark, so that both share its files.
  bench::BenchInstallation& installation = bench::searchInstallation();
  Globals::resetState();
  Globals::InitNotesSession();
  window.findChild<QComboBox*>("lstServer")->setEditText(QStringLiteral("Local"));
  auto* sources = window.findChild<QListWidget*>("lstDBNames");
  sources->clear();
  for (int k = 0; k < kDatabases; ++k) runtime::addListLine(sources, searchPath(k));
  const QString query = QLatin1String(bench::kRareWord);
  window.findChild<QLineEdit*>("txtTemplale")->setText(query);
  auto* found = window.findChild<QListWidget*>("lstDBNamesDest");

  int ours = 0;
  auto search = [&] {
    sources->selectAll();
    window.cmdSearch_Click();
    ours = found->count();
  };
  int raw = 0;
  const QByteArray match = query.toUtf8();
  auto rawSearch = [&] {
    raw = 0;
    for (int k = 0; k < kDatabases; ++k) {
      bench::RawDb db(installation.dataFile(searchPath(k)), false);
      sqlite3_stmt* s = db.prepare("SELECT rowid FROM fulltext WHERE fulltext MATCH ? ORDER BY rank");
      sqlite3_bind_text(s, 1, match.constData(), static_cast<int>(match.size()), SQLITE_STATIC);
      int hits = 0;
      while (sqlite3_step(s) == SQLITE_ROW) ++hits;
      if (hits > 0) ++raw;
    }
  };
  const bench::Best best = bench::bestOfAlternating(5, search, rawSearch);
  Globals::resetState();
  if (ours != raw || ours == 0) {
    std::fprintf(stderr, "the window found %d databases, raw FTS5 %d\n", ours, raw);
    return 1;
  }
  bench::report({QStringLiteral("operations window: full-text search, 50 databases x 2,000, rare word"),
                 best.ours, best.raw, 1.5, 0.2, 0});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CountingBoxes boxes;
  runtime::installMessageBoxService(&boxes);
  int status = 0;
  {
    frmReplic window;  // never shown: its load would open the settings file and list servers
    status |= copyBench(window);
    status |= searchBench(window);
  }
  runtime::installMessageBoxService(nullptr);
  if (boxes.shown > 0) status = 1;
  bench::reportPeakMemory(QStringLiteral("replic_bench"), 150);
  return status;
}
