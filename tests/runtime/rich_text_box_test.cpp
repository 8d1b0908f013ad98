#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"

using runtime::RichTextBox;

namespace {

// The text as code points, so that a failing comparison shows where the line ends differ.
std::string visible(const QString& text) {
  std::string out;
  for (QChar c : text) {
    if (c == u'\r')
      out += "<CR>";
    else if (c == u'\n')
      out += "<LF>";
    else if (c.unicode() < 128)
      out += static_cast<char>(c.unicode());
    else
      out += "<U+" + QString::number(c.unicode(), 16).toStdString() + ">";
  }
  return out;
}

TEST(RichTextBox, GivesBackExactlyTheTextItWasGiven) {
  const char16_t* texts[] = {u"",
                             u"a",
                             u"a\r\nb",
                             u"a\rb",
                             u"a\nb",
                             u"\r\n\r\n",
                             u"a\r\r\nb\r\r\n",
                             u"x\r\ny\rz\nw\n\r",
                             u"trailing\r",
                             u"\n\rleading",
                             u"para\u2029graph and line\u2028sep",
                             u"tab\tnbsp\u00a0end"};
  RichTextBox box;
  for (const char16_t* t : texts) {
    const QString text = QString::fromUtf16(t);
    box.setText(text);
    EXPECT_EQ(visible(box.text()), visible(text));
    EXPECT_EQ(box.length(), text.size());
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 0);
  }
}

TEST(RichTextBox, PositionsCountTheCharactersOfTheText) {
  RichTextBox box;
  box.setText(QStringLiteral("ab\r\ncd\ref\ngh"));
  const struct {
    int start, length;
    const char* selected;
  } cases[] = {{4, 2, "cd"}, {0, 12, "ab\r\ncd\ref\ngh"}, {2, 4, "\r\ncd"}, {7, 5, "ef\ngh"}, {10, 50, "gh"}};
  for (const auto& c : cases) {
    box.setSelStart(c.start);
    box.setSelLength(c.length);
    EXPECT_EQ(visible(box.selText()), visible(QString::fromLatin1(c.selected))) << c.start;
    EXPECT_EQ(box.selStart(), c.start);
  }
  EXPECT_THROW(box.setSelLength(-1), runtime::RunTimeError);

  const int lines[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  for (int pos = 0; pos <= 12; ++pos) EXPECT_EQ(box.lineFromChar(pos), lines[pos]) << pos;
}

TEST(RichTextBox, ColoursAndFontsTheSelection) {
  RichTextBox box;
  box.setText(QStringLiteral("xx\r\nABxab\r\n"));
  QSignalSpy changes(&box, &RichTextBox::textChanged);
  box.setSelStart(4);
  box.setSelLength(2);
  box.setSelColor(Qt::red);
  box.setSelStart(7);
  box.setSelLength(2);
  box.setSelColor(Qt::red);
  for (int i = 0; i < box.length(); ++i)
    EXPECT_EQ(box.colorAt(i) == QColor(Qt::red), i == 4 || i == 5 || i == 7 || i == 8) << i;
  box.setSelStart(4);
  box.setSelLength(2);
  EXPECT_EQ(box.selColor(), QColor(Qt::red));
  box.setSelLength(3);
  EXPECT_EQ(box.selColor(), std::nullopt);

  box.setSelStart(0);
  box.setSelLength(box.length());
  box.setSelFontName(QStringLiteral("Consolas"));
  box.setSelFontSize(12);
  box.setSelColor(Qt::black);
  EXPECT_EQ(box.selFontName(), QStringLiteral("Consolas"));
  EXPECT_EQ(box.selFontSize(), 12.0);
  EXPECT_EQ(box.colorAt(4), QColor(Qt::black));
  EXPECT_THROW(box.setSelFontSize(0), runtime::RunTimeError);
  EXPECT_EQ(box.selFontSize(), 12.0);
  box.setSelLength(1);
  box.setSelFontSize(9);
  box.setSelLength(2);
  EXPECT_EQ(box.selFontSize(), std::nullopt);

  EXPECT_EQ(changes.count(), 0);  // formatting is no change of the text
  EXPECT_EQ(visible(box.text()), visible(QStringLiteral("xx\r\nABxab\r\n")));
}

// Colouring many runs at once gives what selecting each and colouring it gives, and leaves the text,
// its positions, the caret and the selection as they were, without a change or selection signal.
TEST(RichTextBox, ColoursManyRunsInOnePass) {
  RichTextBox box;
  box.setText(QString::fromUtf16(u"Straße ab\r\nab\rxab\nab"));
  box.setSelStart(3);
  box.setSelLength(2);
  QSignalSpy changes(&box, &RichTextBox::textChanged);
  QSignalSpy moves(&box, &RichTextBox::selChange);
  box.setColorOfRuns({7, 11, 15, 18}, 2, Qt::red);
  std::vector<int> red;
  for (int i = 0; i < box.length(); ++i)
    if (box.colorAt(i) == QColor(Qt::red)) red.push_back(i);
  EXPECT_EQ(red, (std::vector<int>{7, 8, 11, 12, 15, 16, 18, 19}));
  EXPECT_EQ(visible(box.text()), visible(QString::fromUtf16(u"Straße ab\r\nab\rxab\nab")));
  EXPECT_EQ(box.selStart(), 3);
  EXPECT_EQ(box.selLength(), 2);
  EXPECT_EQ(box.lineFromChar(15), 2);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(moves.count(), 0);
}

// A text that adds to the end of the box's text is added, not set anew, with the same result as
// setting it anew: the same text and positions, no formatting, the caret at 0, one change signal.
TEST(RichTextBox, ALongerTextIsTheSameWhetherAppendedOrSetAnew) {
  const struct {
    const char16_t* first;
    const char16_t* then;
  } cases[] = {
      {u"a", u"a\r\nb\r\nc"},
      {u"a\r\n", u"a\r\nb"},
      {u"a\r", u"a\r\nb"},  // the CR LF that the two parts make together stays one line end
      {u"x\ny", u"x\ny\rz\r\n"},
  };
  for (const auto& c : cases) {
    const QString expected = QString::fromUtf16(c.then);
    RichTextBox appended, fresh;
    appended.setText(QString::fromUtf16(c.first));
    QSignalSpy changes(&appended, &RichTextBox::textChanged);
    appended.setText(expected);
    fresh.setText(expected);
    EXPECT_EQ(visible(appended.text()), visible(expected));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(appended.selStart(), 0);
    for (int i = 0; i <= expected.size(); ++i) {
      EXPECT_EQ(appended.lineFromChar(i), fresh.lineFromChar(i)) << visible(expected) << " at " << i;
      appended.setSelStart(i);
      fresh.setSelStart(i);
      EXPECT_EQ(appended.selStart(), fresh.selStart()) << visible(expected) << " at " << i;
    }
  }
  // Formatting set since the last text is dropped, as setting a text always does.
  RichTextBox box;
  box.setText("ab");
  box.setSelLength(1);
  box.setSelColor(Qt::red);
  box.setText("ab\r\nc");
  EXPECT_NE(box.colorAt(0), QColor(Qt::red));
  EXPECT_EQ(box.selLength(), 0);
}

TEST(RichTextBox, EditsKeepEveryOtherLineEnd) {
  RichTextBox box;
  QSignalSpy changes(&box, &RichTextBox::textChanged);
  box.setText(QStringLiteral("ab\ncd\ref"));
  EXPECT_EQ(changes.count(), 1);

  // Typed Enter writes CR LF; the line end that was there stays with the line after it.
  box.setSelStart(1);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(visible(box.text()), visible(QStringLiteral("a\r\nb\ncd\ref")));
  EXPECT_EQ(box.selStart(), 3);
  QTest::keyClicks(&box, QStringLiteral("X"));
  EXPECT_EQ(visible(box.text()), visible(QStringLiteral("a\r\nXb\ncd\ref")));

  // Backspace at a line's start removes the line end before it: the joined line keeps its own end.
  box.setSelStart(9);  // the start of "ef"
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(visible(box.text()), visible(QStringLiteral("a\r\nXb\ncdef")));

  // A selection over several lines is replaced by what is typed.
  box.setSelStart(1);
  box.setSelLength(6);
  QTest::keyClicks(&box, QStringLiteral("-"));
  EXPECT_EQ(visible(box.text()), visible(QStringLiteral("a-def")));

  // Inserted text keeps its own line ends.
  box.setSelStart(2);
  box.setSelText(QStringLiteral("1\n2\r3\r\n"));
  EXPECT_EQ(visible(box.text()), visible(QStringLiteral("a-1\n2\r3\r\ndef")));
  EXPECT_EQ(box.selStart(), 9);
  EXPECT_EQ(changes.count(), 6);
}

TEST(RichTextBox, ReportsKeysAsTheFormsKnowThemAndInsertTogglesOverwrite) {
  RichTextBox box;
  QSignalSpy keys(&box, &RichTextBox::keyDown);
  QTest::keyClick(&box, Qt::Key_Insert);
  EXPECT_TRUE(box.overwriteMode());
  QTest::keyClick(&box, Qt::Key_Insert);
  EXPECT_FALSE(box.overwriteMode());
  QTest::keyClick(&box, Qt::Key_A, Qt::ShiftModifier);
  ASSERT_EQ(keys.count(), 4);  // Insert, Insert, Shift, A
  EXPECT_EQ(keys[0][0].toInt(), 45);
  EXPECT_EQ(keys[2][0].toInt(), 16);
  EXPECT_EQ(keys[3][0].toInt(), 65);
  EXPECT_EQ(keys[3][1].toInt(), 1);
  EXPECT_EQ(runtime::keyCode(Qt::Key_Return), 13);
  EXPECT_EQ(runtime::keyCode(Qt::Key_Delete), 46);
}

}  // namespace
