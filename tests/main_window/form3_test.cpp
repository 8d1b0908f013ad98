// The database picker: the chosen database opens in the Notes client; failures are reported under
// "Open DB Error!" and the picker is hidden either way.
#include "main_window/form3.h"
#include <QTest>
#include <QTimer>

#include "form1_fixture.h"
#include "notes_access/create_object.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_session.h"

namespace {

namespace na = notes::automation;

// Three databases are created, one in a subfolder and one the user has no access to. Each test
// sets whether the client runs and what it shows.
class Form3Test : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    shown_ = builder().createDatabase({}, QStringLiteral("shown.nsf"), QStringLiteral("Shown"));
    builder().createDatabase({}, QStringLiteral("apps/chosen.nsf"), QStringLiteral("Chosen"));
    notes::store::Acl closed;
    closed.set({builder().userName(), notes::store::AccessLevel::NoAccess, false, false, {}});
    builder().createDatabase({}, QStringLiteral("closed.nsf"), QStringLiteral("Closed"), closed);
  }

  Form3* open() {
    // A new picker is built for each call and parented to the main window.
    auto* dialog = new Form3(form_.get());
    dialog->show();
    return dialog;
  }
  void doubleClick(Form3* dialog, const QString& path) {
    selectEntry(dialog->findChild<QListWidget*>("lstDBNamesDest"), path);
    // The entry is selected first, because the double-click handler opens whichever entry is
    // current.
    dialog->lstDBNamesDest_DblClick();
  }
  // The database the client shows, as a new client-bound session sees it; "" for none.
  static QString clientDatabase() {
    auto session = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession"));
    // CurrentDatabase is null when the client shows nothing, and the helper then returns an empty
    // string.
    auto db = session->CurrentDatabase();
    return db ? db->FilePath() : QString();
  }

  notes::sample::DatabaseRef shown_;
};

TEST_F(Form3Test, TheChosenLocalDatabaseOpensInTheClient) {
  builder().setClientState(true, shown_);
  Form3* dialog = open();
  EXPECT_EQ(dialog->findChild<QComboBox*>("lstDesignServer")->currentText(), QStringLiteral("Local"));
  doubleClick(dialog, QStringLiteral("apps/chosen.nsf"));

  // A local pick leaves gPickServer empty and sets gPickPath, gDb and the client to the chosen
  // path.
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Globals::state().gPickServer, QString());
  EXPECT_EQ(Globals::state().gPickPath, QStringLiteral("apps/chosen.nsf"));
  EXPECT_EQ(Globals::state().gDb->FilePath(), QStringLiteral("apps/chosen.nsf"));
  EXPECT_EQ(clientDatabase(), QStringLiteral("apps/chosen.nsf"));

  // Shown again, the picker keeps its lists and choice.
  dialog->show();
  EXPECT_EQ(dialog->findChild<QListWidget*>("lstDBNamesDest")->currentItem()->text(),
            QStringLiteral("apps/chosen.nsf"));
}

TEST_F(Form3Test, WithNoDatabaseShownTheChosenOneOpens) {
  // The client runs but shows no database, and the pick still opens.
  builder().setClientState(true);
  Form3* dialog = open();
  doubleClick(dialog, QStringLiteral("shown.nsf"));
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(clientDatabase(), QStringLiteral("shown.nsf"));
}

TEST_F(Form3Test, FailuresAreReportedUnderOpenDbErrorAndHideThePicker) {
  // One case has the client not running; the other picks a database with no access. Both report
  // the same critical box.
  const struct {
    bool clientRuns;
    const char* path;
  } cases[] = {{false, "apps/chosen.nsf"}, {true, "closed.nsf"}};
  for (const auto& c : cases) {
    boxes_.clear();
    builder().setClientState(c.clientRuns, shown_);
    Form3* dialog = open();
    doubleClick(dialog, QLatin1String(c.path));
    ASSERT_EQ(boxes_.shown().size(), 1u) << c.path;
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Open DB Error!"));
    EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbCritical);
    EXPECT_FALSE(dialog->isVisible());
    // Every pass opens a new picker, so the one from this pass is deleted.
    delete dialog;
  }
  // The refused database did not open in the client.
  EXPECT_NE(clientDatabase(), QStringLiteral("closed.nsf"));
}

}  // namespace

namespace {

TEST_F(Form3Test, TheMainWindowListsTheProfilesOfTheDatabaseTheClientNowShows) {
  builder().setClientState(true, shown_);
  const auto chosen = notes::sample::DatabaseRef{{}, QStringLiteral("apps/chosen.nsf")};
  builder().addProfileDocument(chosen, QStringLiteral("Settings"), {});
  // The order matters. The first pass opens apps/chosen.nsf, so in the closing pass the client
  // still shows it and its one profile is listed although nothing was picked.
  for (const bool choose : {true, false}) {
    QTimer::singleShot(0, [&] {
      auto* dialog = form_->findChild<Form3*>();
      ASSERT_TRUE(dialog);
      EXPECT_TRUE(dialog->isModal());
      if (choose)
        doubleClick(dialog, QStringLiteral("apps/chosen.nsf"));
      else
        dialog->close();  // the close box: nothing opens, the profiles are listed all the same
    });
    // The list is cleared so the count covers only what this pass lists.
    control<QListWidget>("idList")->clear();
    QTest::mouseClick(control<QPushButton>("cmdDbPicker"), Qt::LeftButton);
    ASSERT_EQ(control<QListWidget>("idList")->count(), 1) << choose;
    EXPECT_TRUE(control<QListWidget>("idList")->item(0)->text().startsWith(
        QStringLiteral("$profile_008settings_  # ")))
        << choose;
  }
}

}  // namespace
