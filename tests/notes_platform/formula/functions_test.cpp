// The @functions, mostly with the examples their documentation gives, lists included.
#include <gtest/gtest.h>

#include "language_cases.h"
#include "test_note.h"

namespace formula_test {
namespace {

class Function : public ::testing::TestWithParam<Case> {};

TEST_P(Function, Evaluates) {
  EXPECT_EQ(run(QString::fromUtf8(GetParam().formula)).toStdString(), GetParam().expected)
      << GetParam().formula;
}

INSTANTIATE_TEST_SUITE_P(Text, Function, ::testing::ValuesIn(kTextFunctionCases));

INSTANTIATE_TEST_SUITE_P(Search, Function, ::testing::ValuesIn(kSearchFunctionCases));

INSTANTIATE_TEST_SUITE_P(Lists, Function, ::testing::ValuesIn(kListsFunctionCases));

INSTANTIATE_TEST_SUITE_P(Numbers, Function, ::testing::ValuesIn(kNumbersFunctionCases));

INSTANTIATE_TEST_SUITE_P(Times, Function, ::testing::ValuesIn(kTimesFunctionCases));

INSTANTIATE_TEST_SUITE_P(Control, Function, ::testing::ValuesIn(kControlFunctionCases));

INSTANTIATE_TEST_SUITE_P(Math, Function, ::testing::ValuesIn(kMathFunctionCases));

INSTANTIATE_TEST_SUITE_P(Encoding, Function, ::testing::ValuesIn(kEncodingFunctionCases));

INSTANTIATE_TEST_SUITE_P(Loops, Function, ::testing::ValuesIn(kLoopFunctionCases));

INSTANTIATE_TEST_SUITE_P(Client, Function, ::testing::ValuesIn(kClientFunctionCases));

INSTANTIATE_TEST_SUITE_P(Zones, Function, ::testing::ValuesIn(kZoneFunctionCases));

// What depends on the note's clock (2024-03-10 12:00 here).
constexpr Case kClockFunctionCases[] = {
    {R"(@TextToTime("Tomorrow"))", "[03/11/2024]"},
    {"@Now", "[03/10/2024 12:00:00 PM]"},
    {"@Today : @Yesterday : @Tomorrow", "[03/10/2024] : [03/09/2024] : [03/11/2024]"},
    {"@Now - @Today", "43200"},
};

INSTANTIATE_TEST_SUITE_P(Clock, Function, ::testing::ValuesIn(kClockFunctionCases));

constexpr Case kNoteFunctionCases[] = {
    {"@NoteID", R"("NT000008F6")"},
    {"@DocumentUniqueID", R"("0123456789ABCDEF0123456789ABCDEF")"},
    {"@Created", "[12/24/2023 08:00:00 AM]"},
    {"@Modified", "[02/29/2024 05:45:30 PM]"},
    {"@DbName", R"("CN=Hub/O=Acme" : "sales/track.nsf")"},
    {"@DbTitle", R"("Sales Tracking")"},
    {"@UserName", R"("CN=Jo Bloggs/OU=Sales/O=Acme")"},
    {"@IsText(@Version)", "1"},
    {"@Name([CN]; @UserName)", R"("Jo Bloggs")"},
    {"@Name([Abbreviate]; @UserName)", R"("Jo Bloggs/Sales/Acme")"},
    {R"(@Name([Canonicalize]; "Jo Bloggs/Sales/Acme/GB"))", R"("CN=Jo Bloggs/OU=Sales/O=Acme/C=GB")"},
    {"@Name([O]; @UserName) : @Name([OU1]; @UserName)", R"("Acme" : "Sales")"},
    {"@Name([HierarchyOnly]; @UserName)", R"("OU=Sales/O=Acme")"},
    {R"(@Name([CN]; "Plain Name"))", R"("Plain Name")"},
    {R"(@Name([Address821]; "Jo Bloggs <jo@acme.example>"))", R"("jo@acme.example")"},
    {R"(@Name([NoSuchAction]; "x"))", "ERROR: Invalid argument for @Function"},
};

INSTANTIATE_TEST_SUITE_P(Note, Function, ::testing::ValuesIn(kNoteFunctionCases));

// The selection formulas of the help-topic lists.
TEST(HelpTopicFormulas, SelectTheirTopics) {
  const struct {
    const char* formula;
    const char* parent;
    const char* subject;
    bool selected;
  } cases[] = {
      {R"(SELECT TopicType != "F1only" & @Begins(Subject;"@") & TopicType = "About")", "", "@Left", true},
      {R"(SELECT TopicType != "F1only" & @Begins(Subject;"@") & TopicType = "About")", "", "Left", false},
      {R"(SELECT TopicType != "F1only" & TopicType = "About" & @Left(_Parent;10) = "H_10_NOTES")",
       "H_10_NOTES_X", "NotesSession", true},
      {R"(SELECT TopicType != "F1only" & TopicType = "About" & @Left(_Parent;14) = "LSAZ_CHAPTER_7")",
       "H_10_NOTES_X", "NotesSession", false},
  };
  for (const auto& c : cases) {
    TestNote note;
    note.items.insert(QStringLiteral("TOPICTYPE"), formula::Value::text(QStringLiteral("About")));
    note.items.insert(QStringLiteral("SUBJECT"), formula::Value::text(QString::fromUtf8(c.subject)));
    note.items.insert(QStringLiteral("_PARENT"), formula::Value::text(QString::fromUtf8(c.parent)));
    const auto compiled = formula::Formula::compile(QString::fromUtf8(c.formula));
    ASSERT_TRUE(compiled) << c.formula;
    EXPECT_EQ(compiled->evaluate(note).selected, c.selected) << c.formula << " / " << c.subject;
  }
}

}  // namespace
}  // namespace formula_test
