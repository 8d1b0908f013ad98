// Bad input of any kind compiles to a result or an error, and evaluation stays within its limits.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include "notes_platform/formula/compile_error.h"
#include "test_note.h"

namespace formula_test {
namespace {

TEST(Limits, DeepNestingIsACompileErrorNotACrash) {
  for (const char* open : {"(", "@Abs(", "-", "!", "-(", "@If(1;"}) {
    QString text;
    for (int i = 0; i < 5000; ++i) text += QString::fromLatin1(open);
    text += QStringLiteral("1");
    formula::CompileError error{};
    EXPECT_FALSE(formula::Formula::compile(text, &error)) << open;
    EXPECT_EQ(error.code, formula::CompileErrorCode::TooDeeplyNested) << open;
  }
}

TEST(Limits, LongFlatFormulasCompileAndRun) {
  // 32,767 characters of additions and of list entries: long chains must not recurse per operand.
  QString sum = QStringLiteral("1");
  while (sum.size() < 32765) sum += QStringLiteral("+1");
  EXPECT_EQ(run(sum), QString::number((sum.size() + 1) / 2));

  QString list = QStringLiteral("\"a\"");
  while (list.size() < 32763) list += QStringLiteral(":\"a\"");
  EXPECT_EQ(run(QStringLiteral("@Elements(") + list + QLatin1Char(')')),
            QString::number((list.size() + 1) / 4));
}

TEST(Limits, RunawayLoopsAndGrowthEndInErrorValues) {
  EXPECT_EQ(run(u"@While(1; x := 1)"_qs), QStringLiteral("ERROR: @For or @While exceeded the loop limit"));
  EXPECT_EQ(run(u"@For(i := 0; 1; i := i + 1; 0)"_qs),
            QStringLiteral("ERROR: @For or @While exceeded the loop limit"));
  // Doubling a list or a text every round would exhaust memory long before the loop limit.
  EXPECT_TRUE(run(u"x := \"a\"; @For(i := 0; i < 40; i := i + 1; x := x : x); @Elements(x)"_qs)
                  .startsWith(QStringLiteral("ERROR: ")));
  EXPECT_TRUE(run(u"x := \"abc\"; @For(i := 0; i < 40; i := i + 1; x := x + x); @Length(x)"_qs)
                  .startsWith(QStringLiteral("ERROR: ")));
  EXPECT_TRUE(
      run(u"x := @Explode(@Implode(@Text(1:2:3:4:5:6:7:8:9:10)); \" \"); y := x *+ x *+ x *+ x *+ x"_qs)
          .startsWith(QStringLiteral("ERROR: ")));
}

TEST(Limits, AnyNumberOfLeadingNegationsInAMatchPattern) {
  const QString bangs(65536, QLatin1Char('!'));
  EXPECT_EQ(run(QStringLiteral("@Matches(\"abc\"; \"") + bangs + QStringLiteral("abc\")")), u"1"_qs);
  EXPECT_EQ(run(QStringLiteral("@Matches(\"abc\"; \"!") + bangs + QStringLiteral("abc\")")), u"0"_qs);
}

TEST(Limits, TimesOutsideTheCalendarAndHugeCountsGiveErrorsOrClampedResults) {
  const struct {
    const char16_t* formula;
    const char16_t* expected;
  } cases[] = {
      {u"[01/01/2020 10:00] + 1e300 + 1e300", u"ERROR: Invalid date or time"},
      {u"[01/01/2020] - 1e300", u"ERROR: Invalid date or time"},
      {u"[10:00] + 1e300", u"ERROR: Invalid date or time"},
      {u"[01/01/2020] + 1e12", u"ERROR: Invalid date or time"},
      {u"@Adjust([01/01/2020]; 9000; 0; 0; 0; 0; 0)", u"ERROR: Invalid date or time"},
      {u"@Adjust([01/01/2020 10:00]; 0; 0; 0; 2000000000; 0; 0)", u"ERROR: Invalid date or time"},
      {u"@Date(99999; 1; 1)", u"ERROR: Invalid date or time"},
      {u"@Middle(\"abc\"; 1; 1e300)", u"\"bc\""},
      {u"@Middle(\"abc\"; 1e300; 1)", u"\"\""},
      {u"@Middle(\"abc\"; 2; -1e300)", u"\"ab\""},
      {u"@MiddleBack(\"abc\"; -1e300; 1)", u"\"\""},
      {u"@Left(\"abc\"; 1e300) : @Right(\"abc\"; -1e300)", u"\"abc\" : \"\""},
      {u"@Word(\"a b\"; \" \"; 1e300)", u"\"\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run(QString::fromUtf16(c.formula)), QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.formula).toStdString();
}

TEST(Limits, SubstringSearchesPayForTheCharactersTheyCompare) {
  // Every place of a megabyte of "a" almost matches a key of 64K "a" around one "b".
  TestNote note;
  const QString half(32 * 1024, QLatin1Char('a'));
  note.items.insert(QStringLiteral("BIG"), formula::Value::text(QString(1024 * 1024, QLatin1Char('a'))));
  note.items.insert(QStringLiteral("KEY"), formula::Value::text(half + QLatin1Char('b') + half));
  QElapsedTimer timer;
  timer.start();
  for (const char16_t* formula : {u"@Contains(Big; Key)", u"@Left(Big; Key)", u"@RightBack(Big; Key)",
                                  u"@Middle(Big; Key; 2)", u"@Middle(Big; 0; Key)", u"@Word(Big; Key; 2)",
                                  u"@Keywords(Big; Key; \"\")", u"@ReplaceSubstring(Big; Key; \"x\")"}) {
    EXPECT_EQ(run(QString::fromUtf16(formula), note),
              QStringLiteral("ERROR: Formula evaluation exceeded its limit"))
        << QString::fromUtf16(formula).toStdString();
  }
  EXPECT_LT(timer.elapsed(), 20000);
  // Searches of ordinary size still find what they look for.
  EXPECT_EQ(run(u"@Contains(Big; \"aab\") : @Contains(@Right(Big; 1000) + \"b\"; \"aab\")"_qs, note),
            u"0 : 1"_qs);
}

TEST(Limits, RandomTextNeverCrashes) {
  // Random characters drawn mostly from the language's own alphabet reach deep into the parser.
  const QString alphabet =
      QStringLiteral("@()[]{};:=+-*/!&|<>\"\\ 0123456789.eExyzSELECTFIELD@If@Left@For@Sum\n");
  QRandomGenerator random(20240310);
  TestNote note;
  note.writable = true;
  for (int round = 0; round < 3000; ++round) {
    QString text;
    const int length = static_cast<int>(random.bounded(60));
    for (int i = 0; i < length; ++i) {
      text += random.bounded(10) == 0 ? QChar(static_cast<char16_t>(random.bounded(0x20, 0xFFFF)))
                                      : alphabet.at(random.bounded(alphabet.size()));
    }
    formula::CompileError error{};
    if (const auto compiled = formula::Formula::compile(text, &error)) {
      compiled->evaluate(note);
    } else {
      EXPECT_LE(error.offset + error.length, text.size()) << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace formula_test
