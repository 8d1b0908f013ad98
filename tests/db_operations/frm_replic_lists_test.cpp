// The window's lists: databases of a server with and without masks, views and agents of a source
// database, running an agent, and the list dump.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

#include "notes_platform/automation/agent_format.h"
#include "replic_fixture.h"
#include "tests/common/immutable_while_alive.h"

namespace {

class ReplicListsTest : public ReplicTest {
 protected:
  void SetUp() override {
    ReplicTest::SetUp();
    // The local server holds archive.nsf titled "Mail_Archive", mail/zoe.nsf titled "Archive" and
    // a template; the hub server holds one database; names.nsf, listed with them below, is not
    // added here.
    addDatabase("", "archive.nsf", {"a"}, "Mail_Archive");
    addDatabase("", "mail/zoe.nsf", {"b"}, "Archive");
    builder().createDatabase("", "mailtemplate.ntf", "Template");
    addDatabase(QString::fromUtf16(kHub), "hub/apps.nsf");
  }
};

TEST_F(ReplicListsTest, ChoosingAServerListsItsDatabasesWithoutMasksAndEnterAppliesThem) {
  open();
  // The mask is set before the click so that the full list afterwards shows the click ignores it.
  box("txtMaskSorce")->setText("MAIL");
  combo("lstServer")->setEditText("Local");
  window().lstServer_Click();
  // Databases only, masks ignored; the caption names the server read, "" for the local machine.
  EXPECT_EQ(linesOf(list("lstDBNames")), QStringList({"archive.nsf", "mail/zoe.nsf", "names.nsf"}));
  EXPECT_EQ(control<QLabel>("lblDB")->text(), "Databases on: ");

  // 13 is the Enter key's code: with the mask "MAIL" only mail/zoe.nsf and mailtemplate.ntf are
  // listed, templates included, and the caption now shows the typed "Local" rather than "".
  window().lstServer_KeyPress(13);
  EXPECT_EQ(linesOf(list("lstDBNames")), QStringList({"mail/zoe.nsf", "mailtemplate.ntf"}));
  EXPECT_EQ(control<QLabel>("lblDB")->text(), "Databases on: Local");

  // A mask that matches nothing leaves the list empty; other keys do nothing.
  box("txtMaskSorce")->setText("nothing-like-this");
  // 'a' is not Enter, so the two lines listed by the previous step stay.
  window().lstServer_KeyPress('a');
  EXPECT_EQ(list("lstDBNames")->count(), 2);
  box("txtFind")->setText("kept until ?");
  // cmdExpand applies the mask that matches nothing, leaving the list empty, and it also empties
  // txtFind.
  window().cmdExpand_Click();
  EXPECT_EQ(list("lstDBNames")->count(), 0);
  EXPECT_EQ(box("txtFind")->text(), "");

  // The destination box works the same way with its own list and caption, here for the hub server.
  combo("lstDesignServer")->setEditText(QString::fromUtf16(kHub));
  window().lstDesignServer_KeyPress(13);
  EXPECT_EQ(linesOf(list("lstDBNamesDest")), QStringList({"hub/apps.nsf"}));
  EXPECT_EQ(control<QLabel>("lblDB2")->text(), "Databases on: CN=Hub/O=Acme");
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
}

TEST_F(ReplicListsTest, AServerThatDoesNotAnswerIsReportedWithTheStepAndThePointerComesBack) {
  open();
  control<QLabel>("lblDB")->setText("Databases on: before");
  // kDown names a server that does not answer.
  combo("lstServer")->setEditText(QString::fromUtf16(kDown));
  window().lstServer_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  // The title names lstServer_DblClick although the call made was lstServer_Click.
  EXPECT_EQ(boxes_.shown()[0].title, "Program Error in: lstServer_DblClick");
  // Reading the directory (260) or its first entry (270) is where an unreachable server fails.
  EXPECT_TRUE(QRegularExpression(" in line 2[67]0$").match(boxes_.shown()[0].prompt).hasMatch())
      << boxes_.shown()[0].prompt.toStdString();
  // A failed read leaves the old caption and puts the mouse pointer back to the default.
  EXPECT_EQ(control<QLabel>("lblDB")->text(), "Databases on: before");
  EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
}

TEST_F(ReplicListsTest, DoubleClickListsViewsAndAgentsAndProposesASearchText) {
  const auto db = ns::DatabaseRef{"", "archive.nsf"};
  builder().addAgent(db, {"Cleanup|cln", "FIELD Ran := \"yes\"", {}});
  open();
  struct Case {
    const char* path;
    const char* typed;
    const char* proposed;
  };
  const Case cases[] = {
      {"archive.nsf", "", "Archive"}, {"mail/zoe.nsf", "", "Archive"}, {"archive.nsf", "mine", "mine"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    box("txtFind")->setText(c.typed);
    combo("lstServer")->setEditText("Local");
    choose("lstDBNames", c.path);
    window().lstDBNames_DblClick();
    EXPECT_EQ(box("txtFind")->text(), c.proposed);
    EXPECT_EQ(linesOf(list("lstViewNames")), QStringList({"All"}));
  }
  choose("lstDBNames", "archive.nsf");
  window().lstDBNames_DblClick();
  EXPECT_EQ(linesOf(list("lstAgentNames")), QStringList({"Cleanup"}));
  // After the listing gDb is cleared while gSrcDbPath keeps the chosen path.
  EXPECT_FALSE(Globals::state().gDb);
  EXPECT_EQ(Globals::state().gSrcDbPath, "archive.nsf");

  // While a search runs, a double-click changes nothing.
  Globals::state().gSearching = true;
  choose("lstDBNames", "mail/zoe.nsf");
  window().lstDBNames_DblClick();
  EXPECT_EQ(linesOf(list("lstAgentNames")), QStringList({"Cleanup"}));
  Globals::state().gSearching = false;

  // A server database that does not open.
  combo("lstServer")->setEditText(QString::fromUtf16(kDown));
  window().lstDBNames_DblClick();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Can't open the Database!!");
  EXPECT_EQ(boxes_.shown()[0].title, "Open Notes DB");
  EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbCritical);
}

TEST_F(ReplicListsTest, AnAgentRunsOnlyAfterOk) {
  const auto db = ns::DatabaseRef{"", "archive.nsf"};
  builder().addAgent(db, {"Cleanup|cln", "FIELD Ran := \"yes\"", {}});
  open();
  combo("lstServer")->setEditText("Local");
  choose("lstDBNames", "archive.nsf");
  window().lstDBNames_DblClick();
  // The entry carries its alias after '|', but the prompt and the lookup use only "Cleanup".
  choose("lstAgentNames", "Cleanup|cln");  // an entry with an alias is looked up by its name
  // The agent's formula sets Ran to "yes"; this reads it from the first document of the All view,
  // "" while the agent has not run.
  auto ran = [&] {
    auto view = database(db)->GetView("All");
    return view->GetFirstDocument()->GetItemValue("Ran").value(0).toString();
  };

  // Cancel: the prompt is shown, the lblRunAgent hint stays hidden and the document is unchanged.
  boxes_.answerNext(runtime::vbCancel);
  window().lstAgentNames_DblClick();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Are you sure to run the Agent: Cleanup ?");
  EXPECT_EQ(boxes_.shown()[0].title, "Run agent");
  EXPECT_EQ(boxes_.shown()[0].buttons, runtime::vbOKCancel);
  EXPECT_FALSE(control<QLabel>("lblRunAgent")->isVisible());
  EXPECT_EQ(ran(), "");

  boxes_.answerNext(runtime::vbOK);
  window().lstAgentNames_DblClick();
  EXPECT_EQ(ran(), "yes");

  // An agent the database does not have leaves the hint shown.
  choose("lstAgentNames", "Gone");
  boxes_.clear();
  window().lstAgentNames_DblClick();
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_TRUE(control<QLabel>("lblRunAgent")->isVisible());
}

TEST_F(ReplicListsTest, DumpWritesTheChosenListAndOpensIt) {
  open();
  combo("lstServer")->setEditText("Local");
  window().lstServer_Click();
  choose("lstDBNames", "archive.nsf");
  window().lstDBNames_DblClick();
  const QString base = settingsFolder() + "/servers";
  struct Case {
    const char* option;
    QByteArray content;
  };
  const Case cases[] = {
      {"Opt_0", "archive.nsf\r\nmail/zoe.nsf\r\nnames.nsf\r\n"}, {"Opt_1", "All\r\n"}, {"Opt_2", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    control<QRadioButton>(c.option)->setChecked(true);
    box("txtListToPrint")->setText(base);
    window().cmdPrint_Click();
    // A name without an extension gets ".txt" added, and the box shows the name that was written.
    EXPECT_EQ(box("txtListToPrint")->text(), base + ".txt");
    QFile file(base + ".txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.content);
    // After each dump the shell is asked to open the written file.
    ASSERT_FALSE(shell_.calls().empty());
    EXPECT_EQ(shell_.calls().back().path, base + ".txt");
  }
  // A folder that does not exist: the error, then the shell is asked all the same.
  box("txtListToPrint")->setText(settingsFolder() + "/missing/list.txt");
  window().cmdPrint_Click();
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown()[0].title, "cmdPrint");
  EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(" in line: 0"));
  EXPECT_EQ(shell_.calls().back().path, settingsFolder() + "/missing/list.txt");

  // A folder the user may not write to: the system's answer, and the old dump as it was.
  const QString readOnly = settingsFolder() + "/read-only";
  ASSERT_TRUE(QDir().mkpath(readOnly));
  {
    QFile old(readOnly + "/list.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old dump\r\n");
  }
  // Only read and search rights are left on the folder; when the user can write anyway,
  // ImmutableWhileAlive is tried, and the test is skipped if that cannot be set either.
  ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
  std::optional<ImmutableWhileAlive> immutable;
  if (QFileInfo(readOnly).isWritable()) immutable.emplace(readOnly);
  if (immutable && !immutable->isSet()) GTEST_SKIP() << "running as a user who writes anything";
  boxes_.clear();
  box("txtListToPrint")->setText(readOnly + "/list.txt");
  window().cmdPrint_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Permission denied in line: 0");
  // The immutable mark goes and write rights come back before the old dump is read, so the folder
  // can also be removed later.
  immutable.reset();
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile kept(readOnly + "/list.txt");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "old dump\r\n");
}

}  // namespace
