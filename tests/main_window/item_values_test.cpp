// One table of values written into items, run through every tool that writes a value in an item's
// type: the field editor's add, overwrite and replace in every item, the collection batch's add,
// overwrite and replace, and the database operations window's field replacement. Each row says what
// each kind of write stores, or that it is refused; a refused write stores nothing.
#include <QDateTime>

#include "db_operations/field_replacement.h"
#include "form1_client_fixture.h"
#include "notes_access/collection_batch.h"
#include "notes_access/item_values.h"
#include "notes_access/save_whole.h"
#include "notes_platform/capi/timedate.h"
#include "runtime/vb_value.h"

namespace {

using namespace notes::sample::items;
namespace td = nnotes::timedate;

// The values a write stores, or nothing when it is refused.
using Stored = std::optional<QVariantList>;
const Stored kRefused = std::nullopt;

struct Row {
  const char* label;
  notes::store::Item held;  // the item F before the write
  int type;
  // The content box's text; for a replace, the text that replaces the whole text of F's first value.
  QString content;
  Stored added;        // add F of the type (field editor, batch mode 2)
  Stored overwritten;  // overwrite F (field editor, batch mode 3)
  Stored replaced;     // replace in items (field editor, batch mode 4, operations window)
};

QDateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

enum class Tool { Overwrite, BatchOverwrite, Add, BatchAdd, ReplaceAll, BatchReplace, OpsReplacement };

const char* toolName(Tool tool) {
  static const char* names[] = {"overwrite",    "batch mode 3",   "add", "batch mode 2", "replace all fields",
                                "batch mode 4", "ops replacement"};
  return names[static_cast<int>(tool)];
}

class ItemValues : public Form1ClientTest {
 protected:
  struct Outcome {
    bool refused = false;  // an error box, or (operations window) the item left as it was
    QVariantList values;
    int type = 0;
    bool present = false;
  };

  QString noteLine(const notes::sample::NoteRef& note) {
    return QStringLiteral("%1").arg(note.noteId, 8, 16, QLatin1Char('0')).toUpper();
  }

  // Runs one tool on a fresh document holding the row's item (no item for the adds).
  Outcome run(const Row& row, Tool tool) {
    const bool adding = tool == Tool::Add || tool == Tool::BatchAdd;
    const auto note = openInClient({adding ? text("Other", "x") : row.held});
    form().cmdGetDoc_Click();
    const auto held = stored(note)->GetFirstItem("F");
    const QVariantList before = held ? held->Values().toList() : QVariantList();
    const QString search = before.isEmpty() ? QString() : runtime::toText(before.front());
    const QString code = QString::number(row.type);
    auto* idList = control<QListWidget>("idList");
    idList->clear();
    idList->addItem(noteLine(note));
    control<QLineEdit>("txtSearch")->setText(search);
    control<QLineEdit>("txtReplace")->setText(row.content);
    boxes_.clear();
    bool opsRewrote = true;
    switch (tool) {
      case Tool::Overwrite:
        selectField("F");
        content()->setText(row.content);
        click("cmdOverwrite");
        break;
      case Tool::BatchOverwrite:
        Globals::procCollection(Globals::kCollOverwriteItem, "F", row.content);
        break;
      case Tool::Add:
        control<QLineEdit>("txtFieldName")->setText("F");
        control<QComboBox>("cmbFieldType")->setEditText(Globals::state().gDocTypes.Item(code).toString());
        content()->setText(row.content);
        click("cmdAddField");
        break;
      case Tool::BatchAdd:
        content()->setText(row.content);
        Globals::procCollection(Globals::kCollAddItem, "F", code);
        break;
      case Tool::ReplaceAll:
        click("cmdSearchReplaceAll");
        break;
      case Tool::BatchReplace:
        Globals::procCollection(Globals::kCollReplaceAll, {}, {});
        break;
      case Tool::OpsReplacement: {
        auto doc = stored(note);
        opsRewrote =
            db_operations::ApplyFieldReplacement(*doc, {{QStringLiteral("F: x"), true}}, search, row.content);
        if (opsRewrote) Globals::SaveWhole(*doc, true);
        break;
      }
    }
    Outcome outcome;
    for (const auto& box : boxes_.shown()) {
      const bool mismatch = box.prompt == "Type mismatch (please Reload the document again)" ||
                            box.prompt.startsWith("Error 13 (Type mismatch)");
      EXPECT_TRUE(mismatch) << box.prompt.toStdString();
      outcome.refused = true;
    }
    if (tool == Tool::OpsReplacement && !opsRewrote) outcome.refused = true;
    const auto item = stored(note)->GetFirstItem("F");
    outcome.present = item != nullptr;
    if (item) {
      outcome.values = item->Values().toList();
      outcome.type = item->Type();
    }
    // A refused write leaves the document as it was stored.
    if (outcome.refused) {
      EXPECT_EQ(outcome.values, before);
      EXPECT_EQ(outcome.present, !adding);
      if (!adding) {
        EXPECT_EQ(outcome.type, row.type);
      }
    }
    return outcome;
  }
};

TEST_F(ItemValues, EveryToolStoresAValueInTheItemsTypeOrRefusesIt) {
  const std::vector<Row> rows = {
      {"a date alone stays a date alone", time("F", td::fromDate(QDate(2024, 3, 31))), 1024, "3/31/2025",
       QVariantList{QDate(2025, 3, 31)}, QVariantList{QDate(2025, 3, 31)}, QVariantList{QDate(2025, 3, 31)}},
      {"a time alone stays a time alone and keeps its hundredths",
       time("F", td::fromTime(QTime(8, 15, 0, 370))), 1024, "9:15:00 AM", QVariantList{QTime(9, 15)},
       QVariantList{QTime(9, 15)}, QVariantList{QTime(9, 15, 0, 370)}},
      {"a date and time keeps its hundredths", time("F", td::fromDateTime(at(2024, 3, 31, 10, 0, 0, 450))),
       1024, "3/31/2025 10:00:00 AM", QVariantList{at(2025, 3, 31, 10, 0)},
       QVariantList{at(2025, 3, 31, 10, 0)}, QVariantList{at(2025, 3, 31, 10, 0, 0, 450)}},
      {"a text that reads as no date is refused", time("F", td::fromDate(QDate(2024, 3, 31))), 1024,
       "next week", kRefused, kRefused, kRefused},
      {"an empty box gives no date", time("F", td::fromDate(QDate(2024, 3, 31))), 1024, "", kRefused,
       kRefused, kRefused},
      {"lines that read as no date are dropped", time("F", td::fromDate(QDate(2024, 3, 31))), 1024,
       "3/1/2024\r\nno date\r\n8:15 AM", QVariantList{QDate(2024, 3, 1), QTime(8, 15)},
       QVariantList{QDate(2024, 3, 1), QTime(8, 15)}, kRefused},
      {"a number", number("F", 12.5), 768, "13.5", QVariantList{14.0}, QVariantList{13.5},
       QVariantList{13.5}},
      {"a text that is no number", number("F", 12.5), 768, "abc", kRefused, QVariantList{0.0}, kRefused},
      {"a text list", texts("F", {"old", "older"}), 1280, "a\r\nb\rc", QVariantList{"a", "b\rc"},
       QVariantList{"a", "b"}, QVariantList{"a\r\nb\rc", "a\r\nb\rcer"}},
      {"readers stay readers", readers("F", {"[Old]", "CN=Jane Doe/O=Acme"}), 1075,
       "[New]\r\nCN=Jane Doe/O=Acme", QVariantList{"[New]", "CN=Jane Doe/O=Acme"},
       QVariantList{"[New]", "CN=Jane Doe/O=Acme"},
       QVariantList{"[New]\r\nCN=Jane Doe/O=Acme", "CN=Jane Doe/O=Acme"}},
  };
  loaded();
  for (const Row& row : rows) {
    for (Tool tool : {Tool::Overwrite, Tool::BatchOverwrite, Tool::Add, Tool::BatchAdd, Tool::ReplaceAll,
                      Tool::BatchReplace, Tool::OpsReplacement}) {
      // The replace of the field editor and of the batch need a replace text.
      const bool replacing = tool >= Tool::ReplaceAll;
      if (replacing && row.content.isEmpty() && tool != Tool::OpsReplacement) continue;
      SCOPED_TRACE(std::string(row.label) + " / " + toolName(tool));
      const Stored& expected = replacing                                     ? row.replaced
                               : tool == Tool::Add || tool == Tool::BatchAdd ? row.added
                                                                             : row.overwritten;
      Outcome outcome;
      try {
        outcome = run(row, tool);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      if (!expected) {
        EXPECT_TRUE(outcome.refused);
        continue;
      }
      EXPECT_FALSE(outcome.refused);
      EXPECT_EQ(outcome.values, *expected);
      EXPECT_EQ(outcome.type, row.type);
    }
  }
}

// A hit inside a date or a time, as the operations window's field replacement and the main window's
// replace in every item meet it: the value keeps its kind and the hundredths its text did not show.
TEST_F(ItemValues, AHitInsideADateOrATimeKeepsTheValuesKind) {
  const auto memo = openInClient({time("DueDate", td::fromDate(QDate(2024, 3, 31))),
                                  time("Remind", td::fromTime(QTime(8, 15, 0, 370))),
                                  time("Sent", td::fromDateTime(at(2024, 3, 31, 8, 15, 2, 990)))});
  auto doc = stored(memo);
  ASSERT_TRUE(db_operations::ApplyFieldReplacement(
      *doc, {{"DueDate: 3/31/2024", true}, {"Remind: 8:15:00 AM", true}, {"Sent: x", true}}, "8", "9"));
  Globals::SaveWhole(*doc, true);
  doc = stored(memo);
  EXPECT_EQ(doc->GetItemValue("DueDate"), QVariantList{QDate(2024, 3, 31)});
  EXPECT_EQ(doc->GetItemValue("Remind"), QVariantList{QTime(9, 15, 0, 370)});
  // 8:15:02.99 reads 8:15:03 AM: the second shown moves, the part it rounded stays.
  EXPECT_EQ(doc->GetItemValue("Sent"), QVariantList{at(2024, 3, 31, 9, 15, 2, 990)});

  loaded();
  control<QLineEdit>("txtSearch")->setText("2024");
  control<QLineEdit>("txtReplace")->setText("2025");
  click("cmdSearchReplaceAll");
  EXPECT_TRUE(boxes_.shown().empty());
  doc = stored(memo);
  EXPECT_EQ(doc->GetItemValue("DueDate"), QVariantList{QDate(2025, 3, 31)});
  EXPECT_EQ(doc->GetItemValue("Remind"), QVariantList{QTime(9, 15, 0, 370)});
  EXPECT_EQ(doc->GetItemValue("Sent"), QVariantList{at(2025, 3, 31, 9, 15, 2, 990)});
}

}  // namespace
