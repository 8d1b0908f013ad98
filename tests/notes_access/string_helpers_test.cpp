#include <gtest/gtest.h>

#include "notes_access/string_helpers.h"
#include "runtime/message_box.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace Globals;

TEST(ReplaceAll, ReplacesLeftToRightWithoutOverlapOrRescanning) {
  const struct {
    QString text, search, replacement, expected;
  } cases[] = {
      {"aaa", "aa", "b", "ba"},
      {"abc", "", "x", "abc"},
      {"Abc", "a", "x", "Abc"},
      {"a\r\nb\nc", "\n", "\r\n", "a\r\r\nb\r\nc"},
      {"abab", "ab", "abab", "abababab"},
      {"CN=Srv/OU=Dev/O=Acme", "O=", "", "CN=Srv/OU=Dev/Acme"},
      {"", "a", "b", ""},
  };
  runtime::RecordingMessageBoxes boxes;
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected) << c.text.toStdString();
    EXPECT_EQ(ReplaceAllQuiet(c.text, c.search, c.replacement), c.expected) << c.text.toStdString();
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(Element, TakesOneElementOffTheFront) {
  const struct {
    QString list, delimiter, element, rest;
  } cases[] = {
      {"abc", ",", "abc", ""},  {"", ",", "", ""},
      {",x", ",", " ", "x"},    {"a,", ",", "a", ""},
      {"a::b", "::", "a", "b"}, {"::b", "::", " ", "b"},
      {"abc", "", " ", "bc"},   {"a\rb\r\nc", "\r\n", "a\rb", "c"},
  };
  for (const auto& c : cases) {
    QString list = c.list;
    EXPECT_EQ(Element(list, c.delimiter), c.element) << c.list.toStdString();
    EXPECT_EQ(list, c.rest) << c.list.toStdString();
  }
}

TEST(Element, TakingElementsUntilTheListIsEmptyGivesEveryLine) {
  QString list = "a\r\n\r\nb\r\n";
  QStringList lines;
  for (int i = 0; i < 10 && !list.isEmpty(); ++i) lines.append(Element(list, "\r\n"));
  EXPECT_EQ(lines, (QStringList{"a", " ", "b"}));
}

TEST(Element, ADelimiterBeyondPosition32767OverflowsAndEmptiesTheList) {
  runtime::RecordingMessageBoxes boxes;
  QString fits = QString(32766, 'x') + "\r\nrest";
  EXPECT_EQ(Element(fits, "\r\n"), QString(32766, 'x'));
  EXPECT_EQ(fits, "rest");
  QString noDelimiter(40000, 'x');
  EXPECT_EQ(Element(noDelimiter, "\r\n").size(), 40000);
  EXPECT_TRUE(boxes.shown().empty());

  QString tooLong = QString(32767, 'x') + "\r\nrest";
  QStringList lines;
  for (int i = 0; i < 10 && !tooLong.isEmpty(); ++i) lines.append(Element(tooLong, "\r\n"));
  EXPECT_EQ(lines, QStringList{""});
  EXPECT_EQ(boxes.prompts(),
            std::vector<QString>{"Error 6 (Overflow) in procedure Element of Modul Globals"});
}

TEST(LeftFromRightFrom, CutAtTheFirstDelimiter) {
  const struct {
    QString text, delimiter, left, right;
  } cases[] = {
      {"CN=Srv/O=Org", "/", "CN=Srv", "O=Org"},
      {"CN=Srv/O=Org", "CN=", "", "Srv/O=Org"},
      {"abc", "/", "", "abc"},
      {"ab/", "/", "ab", ""},
      {"a/b/c", "/", "a", "b/c"},
      {"abc", "", "", "abc"},
      {"Srv", "srv", "", "Srv"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeftFrom(c.text, c.delimiter), c.left)
        << c.text.toStdString() << " " << c.delimiter.toStdString();
    EXPECT_EQ(RightFrom(c.text, c.delimiter), c.right)
        << c.text.toStdString() << " " << c.delimiter.toStdString();
  }
}

TEST(LeftFromRightFrom, ADelimiterBeyondPosition32767OverflowsToEmpty) {
  runtime::RecordingMessageBoxes boxes;
  const QString atLimit = QString(32766, 'x') + "/y";
  EXPECT_EQ(LeftFrom(atLimit, "/").size(), 32766);
  EXPECT_EQ(RightFrom(atLimit, "/"), "y");
  const QString beyond = QString(32767, 'x') + "/y";
  EXPECT_EQ(LeftFrom(beyond, "/"), "");
  EXPECT_EQ(RightFrom(beyond, "/"), "");
  EXPECT_EQ(boxes.prompts(),
            (std::vector<QString>{"Error 6 (Overflow) in procedure LeftFrom of Modul Globals",
                                  "Error 6 (Overflow) in procedure RightFrom of Modul Globals"}));
}

TEST(UnsignedDec2Hex, WritesNoteIdsInHexadecimal) {
  const struct {
    QVariant value;
    QString hex;
  } cases[] = {
      {255, "FF"},
      {0, "0"},
      {2147483647.0, "7FFFFFFF"},
      {2147483648.0, "80000000"},
      {4294967295.0, "FFFFFFFF"},
      {4294967296.0, "-1"},
      {-1, "-1"},
      {-0.25, "-1"},
      {2.5, "2"},
      {3.5, "4"},
      {QString("8180"), "1FF4"},
      {QString(" 4294967295 "), "FFFFFFFF"},
      {QVariant(), "0"},
      // A text is read as the exact decimal number it writes, never through a double.
      {QString("4294967295.99999999"), "0"},
      {QString("4294967295.5"), "0"},
      {QString("2147483648.5"), "80000000"},
      {QString("2147483646.50000000001"), "7FFFFFFF"},
      {QString("1.5"), "2"},
      {QString("0.5"), "0"},
      {QString("-0"), "0"},
      {QString("-0.00000001"), "-1"},
      {QString("1E3"), "3E8"},
      {QString("42949672.96E2"), "-1"},
  };
  runtime::RecordingMessageBoxes boxes;
  for (const auto& c : cases) EXPECT_EQ(UnsignedDec2Hex(c.value), c.hex) << c.value.toString().toStdString();
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(UnsignedDec2Hex, TextThatIsNoNumberAndValuesRoundingOutOfRangeShowTheErrorBox) {
  runtime::RecordingMessageBoxes boxes;
  EXPECT_EQ(UnsignedDec2Hex(QString("12G")), "");
  EXPECT_EQ(UnsignedDec2Hex(QString("")), "");
  EXPECT_EQ(UnsignedDec2Hex(2147483647.5), "");
  EXPECT_EQ(UnsignedDec2Hex(QString("2147483647.9999999999")), "");  // rounds to 2^31 exactly
  EXPECT_EQ(UnsignedDec2Hex(QString("1E40")), "");                   // beyond any exact decimal number
  const QString mismatch = "Error 13 (Type mismatch) in procedure UnsignedDec2Hex of Modul Globals";
  const QString overflow = "Error 6 (Overflow) in procedure UnsignedDec2Hex of Modul Globals";
  EXPECT_EQ(boxes.prompts(), (std::vector<QString>{mismatch, mismatch, overflow, overflow, overflow}));
}

TEST(Hex2Dec, ReadsUpToTwelveHexadecimalDigits) {
  const struct {
    QString text;
    QVariant value;
  } cases[] = {
      {"FF", 255.0},
      {"ff", 255.0},
      {"1G", 16.0},
      {"80000000", 2147483648.0},
      {"FFFFFFFFFFFF", 281474976710655.0},
      {"FFFFFFFFFFFFF", QVariant()},
      {"", QVariant()},
  };
  for (const auto& c : cases) {
    const QVariant value = Hex2Dec(c.text);
    EXPECT_EQ(value.isValid(), c.value.isValid()) << c.text.toStdString();
    if (!c.value.isValid()) continue;
    EXPECT_EQ(value.typeId(), QMetaType::Double) << c.text.toStdString();
    EXPECT_EQ(value.toDouble(), c.value.toDouble()) << c.text.toStdString();
  }
}

}  // namespace
