// The main window's content box on large texts, run through the window itself:
//  - the field viewer showing a text item of about 200 KB in which the search text "e" has 28,000 hits,
//    each coloured red; beside it the same viewer showing the same item with a search text it does not
//    find, which sets the same text and colours nothing.
//  - the formula check of @Explode(@Repeat("abcdefgh "; 4000)): 4,000 values, each appended to the
//    content box on a line of its own and recorded in the content history.
// Neither has raw SQLite beside it; the first is measured against the viewer without hits.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "bench/support/bench_installation.h"
#include "bench/support/bench_table.h"
#include "main_window/form1.h"
#include "notes_access/shared_state.h"
#include "notes_platform/sample/items.h"
#include "runtime/rich_text_box.h"

namespace {

const QString kDb = QStringLiteral("content/box.nsf");
// 9 hits of "e" a line; 3,112 lines make 28,008 hits in 196,056 characters (199,168 with the CR the
// viewer puts before each line feed).
const QString kLine = QStringLiteral("Order 4711 went to Grüße Straße 12 in Köln; the fee is settled\n");
constexpr int kLines = 3112;
constexpr int kValues = 4000;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::BenchInstallation installation(
      QStringLiteral("content_box"), QStringLiteral("1"), [](bench::BenchInstallation& b) {
        const auto db = b.builder().createDatabase({}, kDb, "Content");
        const auto doc =
            b.builder().addDocument(db, {notes::sample::items::text("Form", "Memo"),
                                         notes::sample::items::text("T", kLine.repeated(kLines), 0)});
        b.builder().setClientState(true, db, doc.noteId);
      });

  Form1 form;
  form.Form_Load();  // shows the client's document
  auto* fields = form.findChild<QListWidget*>(QStringLiteral("fldList"));
  auto* search = form.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
  auto* box = form.findChild<runtime::RichTextBox*>(QStringLiteral("txtFieldContent"));
  form.findChild<QCheckBox*>(QStringLiteral("chkCase"))->setCheckState(Qt::Unchecked);
  const auto lines = fields->findItems(QStringLiteral("T"), Qt::MatchStartsWith);
  if (!Globals::state().gDoc || lines.isEmpty()) {
    std::fprintf(stderr, "the document or its item T is not shown\n");
    return 1;
  }
  fields->setCurrentItem(lines.first());

  // ---- Search hits.
  auto withHits = [&] {
    search->setText(QStringLiteral("e"));
    form.fldList_Click();
  };
  auto withoutHits = [&] {
    search->setText(QStringLiteral("#"));
    form.fldList_Click();
  };
  const bench::Best coloured = bench::bestOfAlternating(5, withHits, withoutHits);
  withHits();
  const QColor red(255, 0, 0);
  const int last = box->length() - 4;  // the last "e", of "settled" before the last CR LF
  if (box->length() != kLines * (kLine.size() + 1) || box->colorAt(0) == red || box->colorAt(3) != red ||
      box->colorAt(last) != red || box->colorAt(last + 1) == red) {
    std::fprintf(stderr, "the viewer showed %d characters, or coloured the wrong ones\n", box->length());
    return 1;
  }
  bench::report(
      {QStringLiteral("field viewer: 200 KB text, 28,000 search hits coloured (raw: same text, no hit)"),
       coloured.ours, coloured.raw, 3.0, 0.3, 0});

  // ---- A formula result of 4,000 values through the content box.
  Globals::state().gDoc.reset();
  const QString formula = QStringLiteral("@Explode(@Repeat(\"abcdefgh \"; %1))").arg(kValues);
  auto check = [&] {
    box->setText(formula);
    form.cmdChkFormula_Click();
  };
  const double checked = bench::bestOf(3, check);
  if (box->text().count(QStringLiteral("\r\nabcdefgh")) != kValues) {
    std::fprintf(stderr, "the formula check appended %lld values of %d\n",
                 static_cast<long long>(box->text().count(QStringLiteral("\r\nabcdefgh"))), kValues);
    return 1;
  }
  bench::report(
      {QStringLiteral("formula check: 4,000 values appended through the content box and its history"),
       checked,
       {},
       {},
       1.0,
       0});
  bench::reportPeakMemory(QStringLiteral("content_box_bench"), 150);
  return 0;
}
