/*
 * Tests how GetDbs fills the replication window's source and target lists from a sample Notes
 * installation, and how it reports a server it cannot read. The fixture creates five databases
 * with different paths and template names, starts the Notes session, and keeps one frmReplic
 * window whose edits and lists are found by object name. Each test sets the mask and template
 * edits and calls GetDbs with a server, a list name and a window name. It then compares the list
 * rows, the shared gServer and the message boxes the fixture records.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "db_operations/frm_replic.h"
#include "main_window/form3.h"
#include "notes_access/database_lists.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "test_session_fixture.h"

namespace {

using namespace Globals;

// Collects the rows' texts in list order, so a whole list can be compared with a QStringList in
// one assertion.
QStringList lines(QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

class DatabaseListing : public NotesInstallationTest {
 protected:
  void SetUp() override {
    NotesInstallationTest::SetUp();
    // The five databases are names.nsf, two mail files whose template names differ only in case, a
    // mail file with no template, and a template file. Together they let the mask and template
    // filters be checked for case and for a missing template.
    builder().createDatabase(QString(), QStringLiteral("names.nsf"), QStringLiteral("Directory"));
    const auto jdoe =
        builder().createDatabase(QString(), QStringLiteral("mail/jdoe.nsf"), QStringLiteral("Jane"));
    builder().setTemplateNames(jdoe, QStringLiteral("StdR50Mail"), QString());
    const auto x = builder().createDatabase(QString(), QStringLiteral("MAIL2/x.nsf"), QStringLiteral("X"));
    builder().setTemplateNames(x, QStringLiteral("stdr50mail"), QString());
    builder().createDatabase(QString(), QStringLiteral("mail/old.nsf"), QStringLiteral("Old"));
    builder().createDatabase(QString(), QStringLiteral("mail8.ntf"), QStringLiteral("Mail template"));
    // The session starts only after all five databases exist.
    InitNotesSession();
  }

  // A misspelt object name gives a null pointer here, so the test fails at its first use.
  QLineEdit* edit(const char* name) { return replic_.findChild<QLineEdit*>(QString::fromLatin1(name)); }
  QListWidget* list(const char* name) { return replic_.findChild<QListWidget*>(QString::fromLatin1(name)); }

  // A fresh replication window for each test; GetDbs finds it by the name "frmReplic".
  frmReplic replic_;
};

TEST_F(DatabaseListing, TheSourceListTakesThePathsWithTheMaskAndTheTemplateName) {
  // A server is set beforehand, so the check below shows that listing "Local" resets gServer to
  // empty.
  state().gServer = QStringLiteral("CN=Hub/O=Acme");
  edit("txtMaskSorce")->setText(QStringLiteral("MAIL"));
  edit("txtTemplale")->clear();
  GetDbs(QStringLiteral("Local"), QStringLiteral("lstDBNames"), QStringLiteral("frmReplic"));
  // The mask "MAIL" ignores case and excludes names.nsf. The rows come in case-insensitive path
  // order: '/' sorts before '2', and '2' before '8'.
  EXPECT_EQ(lines(list("lstDBNames")),
            (QStringList{QStringLiteral("mail/jdoe.nsf"), QStringLiteral("mail/old.nsf"),
                         QStringLiteral("MAIL2/x.nsf"), QStringLiteral("mail8.ntf")}));
  EXPECT_EQ(state().gServer, QString());

  // "STDR50MAIL" keeps both files whose templates are StdR50Mail and stdr50mail, so the template
  // comparison also ignores case. mail/old.nsf has no template and drops out.
  edit("txtTemplale")->setText(QStringLiteral("STDR50MAIL"));
  GetDbs(QStringLiteral("Local"), QStringLiteral("lstDBNames"), QStringLiteral("frmReplic"));
  EXPECT_EQ(lines(list("lstDBNames")),
            (QStringList{QStringLiteral("mail/jdoe.nsf"), QStringLiteral("MAIL2/x.nsf")}));

  // With both filters empty, all five databases are listed.
  edit("txtMaskSorce")->clear();
  edit("txtTemplale")->clear();
  GetDbs(QStringLiteral("Local"), QStringLiteral("lstDBNames"), QStringLiteral("frmReplic"));
  EXPECT_EQ(list("lstDBNames")->count(), 5);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DatabaseListing, TheTargetListTakesItsOwnMaskAndLeavesTheSourceList) {
  // A row placed in the source list beforehand must survive, which shows that filling the target
  // list leaves the source list alone.
  list("lstDBNames")->addItem(QStringLiteral("kept.nsf"));
  // The source mask matches nothing, yet the target list still gets names.nsf. Only txtMaskDest
  // applies when lstDBNamesDest is filled.
  edit("txtMaskSorce")->setText(QStringLiteral("nothing matches this"));
  edit("txtMaskDest")->setText(QStringLiteral("names"));
  GetDbs(QStringLiteral("Local"), QStringLiteral("lstDBNamesDest"), QStringLiteral("frmReplic"));
  EXPECT_EQ(lines(list("lstDBNamesDest")), QStringList{QStringLiteral("names.nsf")});
  EXPECT_EQ(lines(list("lstDBNames")), QStringList{QStringLiteral("kept.nsf")});

  edit("txtMaskDest")->clear();
  GetDbs(QStringLiteral("Local"), QStringLiteral("lstDBNamesDest"), QStringLiteral("frmReplic"));
  EXPECT_EQ(list("lstDBNamesDest")->count(), 5);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(DatabaseListing, AServerThatCannotBeReadIsReportedWithItsStep) {
  // This server is registered as unreachable, so reading its databases fails.
  addServer(QStringLiteral("CN=Down/O=Acme"), /*reachable=*/false);
  Form3 picker;
  auto* picked = picker.findChild<QListWidget*>(QStringLiteral("lstDBNamesDest"));
  // The stale row must be cleared even though the listing then fails.
  picked->addItem(QStringLiteral("stale.nsf"));

  // "local" in lower case is a server name like any other, and no server has it.
  for (const char* server : {"local", "CN=Down/O=Acme"}) {
    boxes_.clear();
    GetDbs(QString::fromLatin1(server), QStringLiteral("lstDBNamesDest"), QStringLiteral("Form3"));
    EXPECT_EQ(state().gServer, QString::fromLatin1(server));
    EXPECT_EQ(picked->count(), 0);
    ASSERT_EQ(boxes_.shown().size(), 1u) << server;
    EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(QLatin1String(" in line 270")))
        << boxes_.shown()[0].prompt.toStdString();
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Program Error in: GetDbs"));
    EXPECT_EQ(boxes_.shown()[0].buttons, runtime::vbOKOnly | runtime::vbCritical);
    EXPECT_EQ(runtime::mousePointer(), runtime::vbDefault);
  }
}

}  // namespace
