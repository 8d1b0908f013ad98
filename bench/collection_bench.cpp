// The main window's two long walks, run through the window itself:
//  - the design listing of 5,000 forms as a double click on "SELECTFORMS" runs it in the shown window:
//    the note collection built, each note opened, its list line added, the window yielding after each
//    note, the list laid out and painted as it fills. Beside it, raw SQLite choosing the same notes by
//    class and "$Flags" and reading each one whole into memory, as opening a note does.
//  - the collection batch overwriting one text item of 10,000 listed realistic documents, one save
//    each. Beside it, raw SQLite reading each document and writing it back whole with the new value,
//    one transaction each.
#include <QApplication>
#include <QListWidget>
#include <string>
#include <tuple>

#include "bench/support/bench_installation.h"
#include "bench/support/bench_table.h"
#include "bench/support/raw_sqlite.h"
#include "main_window/form1.h"
#include "notes_access/collection_batch.h"
#include "notes_access/create_object.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_session.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/value_codec.h"

namespace {

constexpr int kDesignNotes = 5000;
constexpr int kDocuments = 10000;
const QString kDesignDb = QStringLiteral("collection/design.nsf");
const QString kDocumentsDb = QStringLiteral("collection/documents.nsf");

std::vector<sqlite3_int64> noteIds(bench::RawDb& db, const char* sql) {
  std::vector<sqlite3_int64> ids;
  sqlite3_stmt* select = db.prepare(sql);
  while (sqlite3_step(select) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(select, 0));
  sqlite3_reset(select);
  return ids;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::BenchInstallation installation(
      QStringLiteral("collection"), QStringLiteral("1"), [](bench::BenchInstallation& b) {
        const notes::sample::DatabaseRef design = b.builder().createDatabase({}, kDesignDb, "Design");
        for (int n = 0; n < kDesignNotes; ++n)
          b.builder().addDesignNote(design, notes::automation::NoteKind::Form,
                                    QStringLiteral("Form %1|f%1").arg(n));
        b.builder().setClientState(true, design);
        b.fillDatabase(kDocumentsDb, 0, kDocuments);
      });

  // The window on the screen, as the user has it: its list lays out and paints the lines it takes.
  Form1 form;
  form.show();
  QCoreApplication::processEvents();
  auto* designs = form.findChild<QListWidget*>(QStringLiteral("lstDesigns"));
  auto* list = form.findChild<QListWidget*>(QStringLiteral("idList"));
  designs->setCurrentItem(designs->findItems(QStringLiteral("SELECTFORMS"), Qt::MatchExactly).first());

  // ---- The design listing.
  // Until the window has shown the whole list: its last layout and paint after the handler returns.
  auto listing = [&] {
    form.lstDesigns_DblClick();
    QCoreApplication::processEvents();
  };
  sqlite3_int64 rawRead = 0;
  auto rawListing = [&] {
    bench::RawDb db(installation.dataFile(kDesignDb), false);
    sqlite3_stmt* items = db.prepare("SELECT name, flags, value FROM items WHERE note_id = ? ORDER BY seq");
    rawRead = 0;
    // The notes of the form class, told apart from subforms, pages and the other kinds of that class by
    // the letters of their "$Flags", as choosing the forms needs.
    std::vector<sqlite3_int64> forms;
    sqlite3_stmt* candidates = db.prepare(
        "SELECT n.note_id, i.value FROM notes n LEFT JOIN items i ON i.note_id = n.note_id AND i.name = "
        "'$Flags' WHERE n.deleted = 0 AND (n.note_class & 4) != 0 ORDER BY n.note_id");
    while (sqlite3_step(candidates) == SQLITE_ROW) {
      const auto* flags = static_cast<const char*>(sqlite3_column_blob(candidates, 1));
      const std::string letters(flags ? flags : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(candidates, 1)));
      if (letters.find_first_of("UW#i@=ykg") == std::string::npos)
        forms.push_back(sqlite3_column_int64(candidates, 0));
    }
    sqlite3_reset(candidates);
    for (sqlite3_int64 id : forms) {
      // The note in memory, as any reader of it holds it: its items' names, flags and values.
      std::vector<std::tuple<QString, int, QByteArray>> note;
      sqlite3_bind_int64(items, 1, id);
      while (sqlite3_step(items) == SQLITE_ROW)
        note.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(items, 0)),
                                            sqlite3_column_bytes(items, 0)),
                          sqlite3_column_int(items, 1),
                          QByteArray(static_cast<const char*>(sqlite3_column_blob(items, 2)),
                                     sqlite3_column_bytes(items, 2)));
      sqlite3_reset(items);
      ++rawRead;
    }
  };
  const bench::Best listed = bench::bestOfAlternating(7, listing, rawListing);
  if (list->count() != kDesignNotes || rawRead != kDesignNotes) {
    std::fprintf(stderr, "%d notes listed, %lld read, of %d\n", list->count(),
                 static_cast<long long>(rawRead), kDesignNotes);
    return 1;
  }
  bench::report({QStringLiteral("design listing: note collection, open each note, list line, yield"),
                 listed.ours, listed.raw, 2.0, 0.3, double(kDesignNotes)});

  // ---- The collection batch: mode 3 on a text item of every listed document.
  auto session = Globals::CreateObject<notes::automation::NotesSession>(QStringLiteral("Lotus.NotesSession"));
  session->Initialize();
  Globals::state().gDb = session->GetDatabase(QString(), kDocumentsDb);
  list->clear();
  {
    bench::RawDb db(installation.dataFile(kDocumentsDb), false);
    for (sqlite3_int64 id : noteIds(db, "SELECT note_id FROM notes WHERE deleted = 0 AND note_class = 1"))
      list->addItem(QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper());
  }
  auto batch = [&] {
    Globals::procCollection(Globals::kCollOverwriteItem, QStringLiteral("BlindCopyTo"), "x");
  };
  const QByteArray newValue = notes::store::encodeText(u"x");
  sqlite3_int64 rawSaved = 0;
  auto rawBatch = [&] {
    bench::RawDb db(installation.dataFile(kDocumentsDb), true);
    sqlite3_stmt* begin = db.prepare("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = db.prepare("COMMIT");
    sqlite3_stmt* read = db.prepare("SELECT name, flags, value FROM items WHERE note_id = ? ORDER BY seq");
    sqlite3_stmt* touch =
        db.prepare("UPDATE notes SET modified = ?, sequence = sequence + 1 WHERE note_id = ?");
    sqlite3_stmt* clear = db.prepare("DELETE FROM items WHERE note_id = ?");
    sqlite3_stmt* write =
        db.prepare("INSERT INTO items (note_id, seq, name, flags, value) VALUES (?, ?, ?, ?, ?)");
    struct Row {
      QByteArray name;
      int flags;
      QByteArray value;
    };
    rawSaved = 0;
    for (sqlite3_int64 id : noteIds(db, "SELECT note_id FROM notes WHERE deleted = 0 AND note_class = 1")) {
      db.run(begin);
      std::vector<Row> rows;
      sqlite3_bind_int64(read, 1, id);
      while (sqlite3_step(read) == SQLITE_ROW) {
        Row row{QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, 0))),
                sqlite3_column_int(read, 1),
                QByteArray(static_cast<const char*>(sqlite3_column_blob(read, 2)),
                           sqlite3_column_bytes(read, 2))};
        if (row.name == "BlindCopyTo") row.value = newValue;
        rows.push_back(std::move(row));
      }
      sqlite3_reset(read);
      sqlite3_bind_int64(touch, 1, rawSaved);
      sqlite3_bind_int64(touch, 2, id);
      db.run(touch);
      sqlite3_bind_int64(clear, 1, id);
      db.run(clear);
      for (std::size_t seq = 0; seq < rows.size(); ++seq) {
        sqlite3_bind_int64(write, 1, id);
        sqlite3_bind_int64(write, 2, static_cast<sqlite3_int64>(seq));
        sqlite3_bind_text(write, 3, rows[seq].name.constData(), static_cast<int>(rows[seq].name.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(write, 4, rows[seq].flags);
        sqlite3_bind_blob(write, 5, rows[seq].value.constData(), static_cast<int>(rows[seq].value.size()),
                          SQLITE_STATIC);
        db.run(write);
      }
      db.run(commit);
      ++rawSaved;
    }
  };
  const bench::Best saved = bench::bestOfAlternating(2, batch, rawBatch);
  const QVariantList stored = session->GetDatabase(QString(), kDocumentsDb)
                                  ->GetDocumentByID(list->item(kDocuments - 1)->text().right(8))
                                  ->GetItemValue(QStringLiteral("BlindCopyTo"));
  if (rawSaved != kDocuments || stored != QVariantList{QStringLiteral("x")}) {
    std::fprintf(stderr, "%lld documents saved raw of %d, or the batch did not store its value\n",
                 static_cast<long long>(rawSaved), kDocuments);
    return 1;
  }
  bench::report(
      {QStringLiteral("collection batch: overwrite one item of each listed document, one save each"),
       saved.ours,
       saved.raw,
       1.5,
       {},
       double(kDocuments)});
  bench::reportPeakMemory(QStringLiteral("collection_bench"), 150);
  return 0;
}
