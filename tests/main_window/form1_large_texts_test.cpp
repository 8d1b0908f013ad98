// Large lists, long texts and text beyond ASCII in the main window: the list searches past row 32,767,
// search hits and formula errors coloured where they stand, long formula results and runaway
// selections.
#include <QStatusBar>

#include "form1_client_fixture.h"
#include "notes_access/content_history.h"

namespace {

using namespace notes::sample::items;

class Form1LargeTexts : public Form1ClientTest {
 protected:
  QLineEdit* search() { return control<QLineEdit>("txtSearch"); }
  QListWidget* ids() { return control<QListWidget>("idList"); }
  QStringList prompts() const {
    QStringList texts;
    for (const auto& box : boxes_.shown()) texts << box.prompt;
    return texts;
  }
  std::vector<int> redPositions(int from, int to) {
    std::vector<int> red;
    for (int i = from; i < to; ++i)
      if (content()->colorAt(i) == QColor(255, 0, 0)) red.push_back(i);
    return red;
  }
};

// searchStart is 16-bit: a hit on row 32,769 cannot give the next start, which is an overflow that
// the search's trap shows; searched again, the list is searched again from the top, without a crash.
TEST_F(Form1LargeTexts, TheListSearchPastRow32767OverflowsAndTheWindowRunsOn) {
  QStringList entries;
  for (int i = 1; i <= 32770; ++i)
    entries << QStringLiteral("%1").arg(i * 4, 8, 16, QLatin1Char('0')).toUpper();
  ids()->addItems(entries);
  ASSERT_EQ(ids()->count(), 32770);
  control<QCheckBox>("chkProfile")->setCheckState(Qt::Checked);
  search()->setText(entries.last());
  for (int round = 1; round <= 2; ++round) {
    search()->setFocus();
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_EQ(ids()->currentRow(), 32769);
    ASSERT_EQ(prompts().size(), round);
    EXPECT_EQ(prompts().last(), "Error 6 (Overflow) in procedure cmdSearch_Click of Formular Form1");
  }
  // A hit below the limit still sets the next start.
  search()->setText(entries[32765]);
  click("cmdSearch");
  EXPECT_EQ(ids()->currentRow(), 32765);
  EXPECT_EQ(prompts().size(), 2);
}

// Without "Case sensitive" each character is compared in upper case on its own: "ß" stays one letter,
// so the hits after it are coloured where they are, and "SS" does not stand for it.
TEST_F(Form1LargeTexts, HitsBeyondAsciiAreColouredWhereTheyStand) {
  openInClient({text("A", "Straße ab"), text("B", "GRÜSSE Grüße GRÜßE"), text("C", "Straße AB ab")});
  loaded();
  const struct {
    const char* field;
    const char16_t* search;
    Qt::CheckState caseBox;
    std::vector<int> red;
  } cases[] = {
      {"A", u"ab", Qt::Unchecked, {7, 8}},
      {"B", u"grüße", Qt::Unchecked, {7, 8, 9, 10, 11, 13, 14, 15, 16, 17}},
      {"B", u"Grüße", Qt::Checked, {7, 8, 9, 10, 11}},
      {"C", u"ab", Qt::Checked, {10, 11}},
  };
  for (const auto& c : cases) {
    search()->setText(QString::fromUtf16(c.search));
    control<QCheckBox>("chkCase")->setCheckState(c.caseBox);
    selectField(c.field);
    EXPECT_EQ(redPositions(0, content()->length()), c.red) << c.field;
    EXPECT_EQ(content()->selStart(), 1);
    EXPECT_EQ(content()->selLength(), 0);
  }
}

// 28,000 hits in a text of 200 KB: every one red, nothing else, the caret at 1 afterwards, and the
// positions of the box still right for what follows (the status bar's line and column).
TEST_F(Form1LargeTexts, TwentyEightThousandHitsInTwoHundredKilobytesAreAllRed) {
  const QString line = QStringLiteral("Order 4711 went to Grüße Straße 12 in Köln; the fee is settled\n");
  const int lines = 3112;  // 9 hits a line
  openInClient({text("Big", line.repeated(lines), 0), text("Other", "eee")});
  loaded();
  search()->setText("E");
  selectField("Big");
  const int width = static_cast<int>(line.size()) + 1;  // the viewer writes CR LF
  ASSERT_EQ(content()->length(), lines * width);
  std::vector<int> expected;
  for (int i = 0; i < line.size(); ++i)
    if (line[i] == u'e') expected.push_back(i);
  EXPECT_EQ(redPositions(0, width), expected);
  std::vector<int> last;
  for (const int at : expected) last.push_back(at + (lines - 1) * width);
  EXPECT_EQ(redPositions((lines - 1) * width, lines * width), last);
  EXPECT_EQ(content()->selStart(), 1);
  content()->setSelStart(5 * width + 3);
  EXPECT_EQ(control<QLabel>("MainText")->text(), "Line 6     Pos 4");
  selectField("Other");  // a new text has no red of the old one
  EXPECT_EQ(redPositions(0, 3), (std::vector<int>{0, 1, 2}));
}

// The field list and the document list find a text beyond ASCII without regard to case by the same
// rule.
TEST_F(Form1LargeTexts, TheListSearchesCompareBeyondAsciiWithoutCase) {
  openInClient({text("Address", "Grüße aus der Straße"), text("Other", "x")});
  loaded();
  control<QCheckBox>("chkCase")->setCheckState(Qt::Unchecked);
  search()->setText(QStringLiteral("STRAßE"));
  click("cmdSearch");
  ASSERT_TRUE(fields()->currentItem());
  EXPECT_TRUE(fields()->currentItem()->text().startsWith("Address:"));
  fields()->setCurrentRow(1);
  search()->setText(QStringLiteral("STRASSE"));
  click("cmdSearch");
  EXPECT_TRUE(fields()->currentItem()->text().startsWith("Other:"));

  ids()->addItems({QStringLiteral("Grüße  # 00000004"), QStringLiteral("Other  # 00000008")});
  control<QCheckBox>("chkProfile")->setCheckState(Qt::Checked);
  search()->setText(QStringLiteral("GRÜßE"));
  click("cmdSearch");
  ASSERT_TRUE(ids()->currentItem());
  EXPECT_EQ(ids()->currentItem()->text(), QStringLiteral("Grüße  # 00000004"));
}

// The compiler's place of an error is in bytes of the native text; the window colours and reports
// characters.
TEST_F(Form1LargeTexts, TheFormulaCheckMarksTheErrorByCharacters) {
  content()->setText(QStringLiteral("\"Grüße\" + @Foo(1)"));
  click("cmdChkFormula");
  ASSERT_EQ(prompts().size(), 1);
  EXPECT_TRUE(prompts()[0].endsWith("\nError starts at character: 10 and ends at character: 14"))
      << prompts()[0].toStdString();
  EXPECT_EQ(content()->selStart(), 10);
  EXPECT_EQ(content()->selLength(), 4);
  EXPECT_EQ(redPositions(0, content()->length()), (std::vector<int>{10, 11, 12, 13}));

  // 11,000 characters that take two bytes each compile and evaluate.
  const QString umlauts(10998, QChar(u'ä'));
  const QString formula = QLatin1Char('"') + umlauts + QLatin1Char('"');
  content()->setText(formula);
  click("cmdChkFormula");
  EXPECT_EQ(content()->text(), formula + QStringLiteral("\r\n") + umlauts);
  EXPECT_EQ(prompts().size(), 1);
}

// 4,000 values, each appended through the content box and recorded in its history: the box ends with
// every value on its line, the history took every text in turn and holds no more than its limit.
TEST_F(Form1LargeTexts, AFormulaResultOfFourThousandValuesGoesThroughTheBoxAndABoundedHistory) {
  const QString formula = QStringLiteral("@Explode(@Repeat(\"abcdefgh \"; 4000))");
  content()->setText(formula);
  click("cmdChkFormula");
  EXPECT_EQ(content()->text(), formula + QStringLiteral("\r\nabcdefgh").repeated(4000));
  const auto& history = Globals::state().gContentHistory;
  ASSERT_TRUE(history.Exists(QStringLiteral("4001")));
  EXPECT_EQ(history.Item(QStringLiteral("4001")).toString(), content()->text());
  EXPECT_FALSE(history.Exists(QStringLiteral("1")));
  qsizetype total = 0;
  for (int i = 1; i <= history.Count(); ++i) total += history.Item(i).toString().size();
  EXPECT_LE(total, Globals::kContentHistoryMaxCharacters);
  EXPECT_TRUE(prompts().isEmpty());
}

// A selection formula that runs past the evaluation's limit ends the selection with the platform's
// text through the handler's trap; the list keeps what it showed.
TEST_F(Form1LargeTexts, ARunawaySelectionStopsWithItsErrorAndKeepsTheList) {
  for (int i = 0; i < 20; ++i) builder().addDocument(mail_, {text("Form", "Memo")});
  openInClient({text("Form", "Memo")});
  loaded();
  const QStringList before = {ids()->item(0)->text()};
  content()->setText(QStringLiteral("SELECT @DoWhile(x := 1; @True)"));
  click("cmdCollbyFormula");
  ASSERT_EQ(prompts().size(), 1);
  EXPECT_EQ(prompts()[0],
            "Error 4000 (Notes error: Formula evaluation exceeded its limit) in procedure "
            "cmdCollbyFormula_Click of Formular Form1");
  ASSERT_EQ(ids()->count(), 1);
  EXPECT_EQ(ids()->item(0)->text(), before[0]);
  EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
}

}  // namespace
