#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "main_window/form1.h"
#include "notes_access/agent_info.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/agent_format.h"
#include "notes_platform/capi/timedate.h"
#include "runtime/rich_text_box.h"
#include "test_capi_fixture.h"
#include "test_capi_tracking.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace Globals;

// The ten report lines: label, the blanks after its colon, the field's text and the legend.
QString reportOf(const QStringList& fields) {
  const struct {
    const char* label;
    int blanks;
    const char* legend;
  } lines[] = {
      {"Version:", 11, ""},
      {"TriggerType:", 3, "   --> (0 none, 1 schedule, 2 new mail, 3 paste, 4 manual, 5 update, 6 router)"},
      {"SearchType:", 3,
       "   --> (0 none, 1 all, 2 new, 3 new/mod, 4 selected, 5 view, 6 unread, 7 prompt, 8 UI)"},
      {"IntervalType:", 3, "   --> (0 none, 1 minutes, 2 days, 3 weeks, 4 months)"},
      {"Interval:", 11, ""},
      {"Time1:", 13, "   --> (Start time (ms since midnight))"},
      {"Time2:", 13, "   --> (Long (weekday or day of month) or end time (ms since midnight))"},
      {"StartTime:", 9, "   --> (Time/Date)"},
      {"EndTime:", 11, "   --> (Time/Date)"},
      {"Flags:", 14, "   --> (1 hidden, 2 no weekends, 4 store highlights, 8 mail/paste, 16 choose server)"},
  };
  QStringList report;
  for (int i = 0; i < 10; ++i)
    report << QString::fromLatin1(lines[i].label) + QString(lines[i].blanks, QLatin1Char(' ')) + fields[i] +
                  QString::fromLatin1(lines[i].legend);
  return report.join(QLatin1Char('\n'));
}

const QStringList kNothingRead{"0", "0", "0", "0", "0", "", "", "", "", "0"};

class AgentInfo : public CapiRoutineTest {
 protected:
  void SetUp() override {
    CapiRoutineTest::SetUp();
    db_ = builder().createDatabase(QString(), QStringLiteral("agents.nsf"), QStringLiteral("Agents"));
    notes::automation::AgentDesign nightly;
    nightly.title = QStringLiteral("Nightly|night");
    nightly.formula = QStringLiteral("SELECT @All");
    nightly.info.triggerType = 1;
    nightly.info.searchType = 3;
    nightly.info.intervalType = 2;
    nightly.info.interval = 1;
    nightly.info.time1 = 3060000;  // 8:30
    nightly.info.time2 = 5;
    nightly.info.startTime = nnotes::timedate::fromDate(QDate(2024, 3, 1));
    nightly.info.endTime = nnotes::timedate::fromDateTime(QDateTime(QDate(2024, 12, 31), QTime(18, 45)));
    nightly.info.flags = 3;
    builder().addAgent(db_, nightly);
    builder().addDesignNote(db_, notes::automation::NoteKind::Agent, QStringLiteral("Unscheduled"));
    makeCurrent(builder().addDocument(
        db_, {notes::sample::items::text(QStringLiteral("Form"), QStringLiteral("Memo"))}));
    content_ = main_.findChild<runtime::RichTextBox*>(QStringLiteral("txtFieldContent"));
    ASSERT_TRUE(content_);
    content_->setText(QStringLiteral("before"));
  }

  notes::sample::DatabaseRef db_;
  Form1 main_;
  runtime::RichTextBox* content_ = nullptr;
};

TEST_F(AgentInfo, ReportsTheScheduleInTenLines) {
  CapiTracker tracker;
  ShowAgentInfo(nullptr, QStringLiteral("  Nightly | night"));
  const QString report = content_->text();
  EXPECT_EQ(report,
            reportOf({"1", "1", "3", "2", "1", "8:30:00 AM", "5", "3/1/2024", "12/31/2024 6:45:00 PM", "3"}));
  EXPECT_EQ(report.count(QLatin1Char('\n')), 9);
  EXPECT_FALSE(report.contains(QLatin1Char('\r')));
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(tracker.unreleased(), QString());
}

TEST_F(AgentInfo, TimesUpTo31AreNumbers) {
  const struct {
    qint32 time;
    const char* text;
  } cases[] = {{31, "31"}, {-2, "-2"}, {32, "12:00:00 AM"}, {4500000, "12:30:00 PM"}};
  for (const auto& c : cases) {
    notes::automation::AgentDesign agent;
    agent.title = QStringLiteral("T%1").arg(c.time);
    agent.formula = QStringLiteral("1");
    agent.info.time1 = c.time;
    builder().addAgent(db_, agent);
    ShowAgentInfo(nullptr, agent.title);
    EXPECT_EQ(content_->text().section(QLatin1Char('\n'), 5, 5),
              QStringLiteral("Time1:             ") + QString::fromLatin1(c.text) +
                  QStringLiteral("   --> (Start time (ms since midnight))"))
        << c.time;
  }
}

TEST_F(AgentInfo, WhatCannotBeReadLeavesTheFieldsAtZero) {
  const struct {
    const char* what;
    const char* agent;
    const char* failing;  // a function that answers with a failure
    const char* message;  // the box shown, critical; nullptr for none
  } cases[] = {
      {"no schedule", "Unscheduled", nullptr, nullptr},
      {"no agent", "Nobody|x", nullptr, "Can't find agent Nobody"},
      // Only blanks are trimmed from the name: tabs are part of it.
      {"tabs around the name", " \tNobody\t |x", nullptr, "Can't find agent \tNobody\t"},
      {"no database", "Nightly", "NSFDbOpen", "Can't open database"},
      {"no note", "Nightly", "NSFNoteOpen", nullptr},
  };
  for (const auto& c : cases) {
    runtime::RecordingMessageBoxes boxes;
    CapiTracker tracker;
    if (c.failing) tracker.failWith(c.failing, ERR_MEMORY);
    ShowAgentInfo(nullptr, QString::fromLatin1(c.agent));
    EXPECT_EQ(content_->text(), reportOf(kNothingRead)) << c.what;
    if (c.message) {
      ASSERT_EQ(boxes.shown().size(), 1u) << c.what;
      EXPECT_EQ(boxes.shown()[0].prompt, QString::fromLatin1(c.message));
      EXPECT_EQ(boxes.shown()[0].buttons, runtime::vbOKOnly | runtime::vbCritical);
      EXPECT_EQ(boxes.shown()[0].title, runtime::kProgramTitle);
    } else {
      EXPECT_TRUE(boxes.shown().empty()) << c.what;
    }
    EXPECT_EQ(tracker.unreleased(), QString()) << c.what;
  }
}

TEST_F(AgentInfo, ARunTimeErrorShowsItsDescriptionAndTheFieldsReadSoFar) {
  {
    // A field that cannot be read stays empty; the others are read all the same.
    CapiTracker tracker;
    tracker.remove("ConvertTIMEDATEToText");
    ShowAgentInfo(nullptr, QStringLiteral("Nightly"));
    EXPECT_EQ(content_->text(), reportOf({"1", "1", "3", "2", "1", "8:30:00 AM", "5", "", "", "3"}));
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(tracker.unreleased(), QString());
  }
  {
    CapiTracker tracker;
    tracker.remove("NSFItemInfo");
    ShowAgentInfo(nullptr, QStringLiteral("Nightly"));
    EXPECT_EQ(content_->text(), reportOf(kNothingRead));
    ASSERT_EQ(boxes_.prompts().size(), 1u);
    EXPECT_EQ(boxes_.prompts()[0], QStringLiteral("Can't find DLL entry point NSFItemInfo in libnnotes.so"));
    EXPECT_EQ(tracker.unreleased(), QString());
  }
  {
    state().gDoc.reset();
    CapiTracker tracker;
    ShowAgentInfo(nullptr, QStringLiteral("Nightly"));
    EXPECT_EQ(content_->text(), reportOf(kNothingRead));
    ASSERT_EQ(boxes_.prompts().size(), 2u);
    EXPECT_EQ(boxes_.prompts()[1], QStringLiteral("Object variable or With block variable not set"));
    EXPECT_EQ(tracker.unreleased(), QString());
  }
}

}  // namespace
