#include <gtest/gtest.h>

#include <QColor>

#include "main_window/form1.h"
#include "notes_access/db_flags_info.h"
#include "runtime/message_box.h"
#include "runtime/rich_text_box.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace Globals;

// The explanation's lines without the empty lines between groups, numbered from 1.
QStringList explanationLines() {
  return FlagsExplanationText().split(u'\r', Qt::SkipEmptyParts);
}

// Where a span starts: "line:column", the line numbered as in explanationLines().
QString whereSpanStarts(const TextSpan& span) {
  const QString& text = FlagsExplanationText();
  const QString before = text.left(span.start);
  const int line = static_cast<int>(before.split(u'\r', Qt::SkipEmptyParts).size()) +
                   (before.isEmpty() || before.endsWith(u'\r') ? 1 : 0);
  const qsizetype lineStart = before.lastIndexOf(u'\r') + 1;
  return QStringLiteral("%1:%2").arg(line).arg(span.start - lineStart);
}

TEST(FlagsExplanation, HasSixtyOneCrEndedLinesWithTheHeadingsInPlace) {
  const QString& text = FlagsExplanationText();
  EXPECT_TRUE(text.endsWith(u'\r'));
  EXPECT_FALSE(text.endsWith(QLatin1String("\r\r")));
  EXPECT_FALSE(text.contains(u'\n'));
  const QStringList lines = explanationLines();
  ASSERT_EQ(lines.size(), 61);
  // An empty line follows the introduction, the sub-heading and the last line of each group.
  EXPECT_EQ(text.count(QLatin1String("\r\r")), 6);
  for (int last : {16, 27, 28, 36, 56})
    EXPECT_TRUE(text.contains(u'\r' + lines[last - 1] + QLatin1String("\r\r"))) << last;
  EXPECT_TRUE(text.startsWith(lines[0] + QLatin1String("\r\r")));
  EXPECT_EQ(lines[1], QStringLiteral("Basics tab"));
  EXPECT_EQ(lines[16], QStringLiteral("Advanced tab"));
  EXPECT_EQ(lines[27],
            QStringLiteral("    The following Advanced tab settings were introduced in Notes 8.0:"));
  EXPECT_EQ(lines[36], QStringLiteral("Launch tab"));
  EXPECT_EQ(lines[56], QStringLiteral("Design tab"));
  EXPECT_TRUE(lines[21].startsWith(QLatin1String("(neither Q or QU) = ")));
  int keyed = 0;
  for (const QString& line : lines) {
    EXPECT_LE(line.count(QLatin1String(" = ")), 1) << line.toStdString();
    keyed += line.contains(QLatin1String(" = ")) ? 1 : 0;
  }
  EXPECT_EQ(keyed, 61 - 5 - 2);  // five headings, the introduction and the preview-pane note
}

TEST(FlagsExplanation, EachLetterMarksItsFirstLineFromTheKeyOn) {
  const struct {
    const char* flags;
    std::vector<const char*> starts;  // "line:column" of each marked span, in order
  } cases[] = {
      {"", {}},
      {"J", {"3:0"}},
      {"C", {"39:0"}},  // its first hit is "-C = " in line 32
      {"n", {"38:0"}},
      {"V", {"52:0"}},
      {"N", {"30:0"}},  // "N = " comes before "-N = "
      {"v", {}},        // only "-v = ", and no later "v = "
      {"-C-N-n-V-v", {"32:0", "33:0", "34:0", "35:0", "36:0"}},
      {"J-vC", {"3:0", "36:0", "39:0"}},  // the letter after "-" is not looked up again
      {"QU", {"21:0"}},
      {"Q", {"20:0"}},
      {"QZ", {"20:0", "19:0"}},
      {"Z", {"19:0"}},
      {"U", {"21:1"}},
      {"s", {"42:1"}},
      {"ls", {"41:0", "42:1"}},
      {"cekotzIKORWY09", {}},
      {"JJ", {"3:0", "3:0"}},
      {"J-", {"3:0"}},  // a "-" at the end stands alone and has no line
      {"-x", {}},
  };
  for (const auto& c : cases) {
    std::vector<QString> starts;
    for (const TextSpan& span : FlagsExplanationSpans(QString::fromLatin1(c.flags))) {
      starts.push_back(whereSpanStarts(span));
      const qsizetype end = span.start + span.length;
      EXPECT_EQ(FlagsExplanationText().at(end), u'\r') << c.flags;
    }
    std::vector<QString> expected;
    for (const char* s : c.starts) expected.push_back(QString::fromLatin1(s));
    EXPECT_EQ(starts, expected) << c.flags;
  }
}

// The runs of the box's text that are drawn red.
std::vector<TextSpan> redSpans(const runtime::RichTextBox* box) {
  std::vector<TextSpan> spans;
  for (int i = 0; i < box->length(); ++i) {
    if (box->colorAt(i) != QColor(255, 0, 0)) continue;
    if (!spans.empty() && spans.back().start + spans.back().length == i)
      ++spans.back().length;
    else
      spans.push_back({i, 1});
  }
  return spans;
}

TEST(LoadDbInfo, WritesTheExplanationIntoTheContentBoxAndColoursTheMarkedLines) {
  runtime::RecordingMessageBoxes boxes;
  Form1 form;
  auto* box = form.findChild<runtime::RichTextBox*>(QStringLiteral("txtFieldContent"));
  ASSERT_NE(box, nullptr);
  box->setText(QStringLiteral("earlier content"));

  loadDBInfo(QStringLiteral("vUJ"));

  // The box gives the explanation back as it was written, each line ended by its CR alone.
  EXPECT_EQ(box->text(), FlagsExplanationText());
  EXPECT_EQ(box->text().toUtf8(), FlagsExplanationText().toUtf8());
  const std::vector<TextSpan> expected = FlagsExplanationSpans(QStringLiteral("UJ"));
  std::vector<TextSpan> sorted = expected;
  std::sort(sorted.begin(), sorted.end(),
            [](const TextSpan& a, const TextSpan& b) { return a.start < b.start; });
  EXPECT_EQ(redSpans(box), sorted);
  EXPECT_EQ(box->selLength(), 0);
  EXPECT_EQ(box->selStart(), 1);
  EXPECT_TRUE(boxes.shown().empty());

  loadDBInfo(QString());
  EXPECT_TRUE(redSpans(box).empty());
}

TEST(LoadDbInfo, WithoutTheMainWindowSaysSoOnce) {
  runtime::RecordingMessageBoxes boxes;
  loadDBInfo(QStringLiteral("JXC"));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].prompt,
            QStringLiteral("Error 91 (Object variable or With block variable not set) in "
                           "procedure loadDBInfo of Modul Globals. Line 0"));
  EXPECT_EQ(boxes.shown()[0].buttons, runtime::vbOKOnly);
  EXPECT_EQ(boxes.shown()[0].title, runtime::kProgramTitle);
}

}  // namespace
