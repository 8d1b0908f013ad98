// The main window's dialogs as a user reaches them: keys typed into the control that has the focus,
// entries chosen from an open list, double clicks on rows, Escape and the close box. Each case checks
// what the dialog shows, stores or keeps for its next opening.
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "form1_fixture.h"
#include "main_window/about.h"
#include "main_window/form2.h"
#include "main_window/form3.h"
#include "main_window/frm_dump_to_file.h"
#include "notes_access/create_object.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_session.h"
#include "qt_printers.h"
#include "tests/common/real_input.h"

namespace {

using real_input::press;
using real_input::typeOver;

class DialogInputTest : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    builder().createDatabase({}, QStringLiteral("src.nsf"), QStringLiteral("Source"));
    builder().createDatabase({}, QStringLiteral("apps/chosen.nsf"), QStringLiteral("Chosen"));
    // An address book naming one server, which the server boxes list after "Local".
    addServer(kHub);
    builder().createDatabase(kHub, QStringLiteral("hub/apps.nsf"), QStringLiteral("Hub apps"));
    const auto names = builder().createDatabase({}, QStringLiteral("names.nsf"), QStringLiteral("Directory"));
    builder().addView(names, {QStringLiteral("($Servers)|Servers"),
                              QStringLiteral("SELECT Form = \"Server\""),
                              {{QStringLiteral("Server"), QStringLiteral("ServerName"), {}, true}}});
    builder().addDocument(names,
                          {notes::sample::items::text(QStringLiteral("Form"), QStringLiteral("Server")),
                           notes::sample::items::text(QStringLiteral("ServerName"), kHub)});
    builder().setClientState(true, notes::sample::DatabaseRef{{}, QStringLiteral("src.nsf")});
  }
  const QString kHub = QStringLiteral("CN=Hub/O=Acme");
  static void unloadPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(DialogInputTest, CopyDialogEnterInTheServerBoxListsAndEscapeKeepsTheDialog) {
  Globals::state().gSession =
      Globals::CreateObject<notes::automation::NotesSession>(QStringLiteral("Notes.NotesSession"));
  QPointer<Form2> dialog = new Form2(form_.get());
  dialog->show();
  auto* server = dialog->findChild<QComboBox*>("lstDesignServer");
  auto* databases = dialog->findChild<QListWidget*>("lstDBNamesDest");
  auto* caption = dialog->findChild<QLabel*>("lblDB2");

  databases->clear();
  typeOver(server, "Local");
  EXPECT_EQ(databases->count(), 0);  // typing alone lists nothing
  press(server, Qt::Key_Return);
  EXPECT_EQ(lines(databases), QStringList({"apps/chosen.nsf", "names.nsf", "src.nsf"}));
  EXPECT_EQ(caption->text(), "Databases on: Local");
  EXPECT_TRUE(dialog->isVisible());  // Enter lists; it ends nothing

  // Escape: the dialog, its edited boxes and the session stay.
  auto* id = dialog->findChild<QLineEdit*>("txtDocID");
  typeOver(id, "2F6");
  press(id, Qt::Key_Escape);
  press(server, Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(id->text(), "2F6");
  EXPECT_TRUE(Globals::state().gSession);

  // The close box unloads it and releases the session.
  dialog->close();
  unloadPending();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(Globals::state().gSession);
  EXPECT_TRUE(boxes_.shown().empty()) << prompts().join("\n").toStdString();
}

TEST_F(DialogInputTest, PickerListsAChosenServerOnlyAndOpensADoubleClickedDatabase) {
  QPointer<Form3> dialog = new Form3(form_.get());
  dialog->show();
  auto* server = dialog->findChild<QComboBox*>("lstDesignServer");
  auto* databases = dialog->findChild<QListWidget*>("lstDBNamesDest");

  // Enter does nothing special; choosing an entry from the list lists that server.
  databases->clear();
  typeOver(server, "Local");
  press(server, Qt::Key_Return);
  EXPECT_EQ(databases->count(), 0);
  real_input::chooseEntry(server, kHub);
  EXPECT_EQ(lines(databases), QStringList({"hub/apps.nsf"}));
  real_input::chooseEntry(server, "Local");
  EXPECT_EQ(databases->count(), 3);

  // Escape keeps the picker open; a double click on a row chooses that database and hides it.
  press(databases, Qt::Key_Escape);
  EXPECT_TRUE(dialog->isVisible());
  real_input::doubleClickRow(databases, real_input::rowOf(databases, "apps/chosen.nsf"));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Globals::state().gPickPath, "apps/chosen.nsf");

  // Shown again and closed with its close box, it is unloaded.
  dialog->show();
  dialog->close();
  unloadPending();
  EXPECT_FALSE(dialog);
}

TEST_F(DialogInputTest, DumpDialogEscapeKeepsItTheCloseBoxUnloadsIt) {
  fldList()->addItem("Form:    Memo");
  const struct {
    const char* way;
    std::function<void(frmDumpToFile*)> end;
    bool open;
  } cases[] = {
      {"Escape", [](frmDumpToFile* d) { press(d->findChild<QLineEdit*>("txtWidth"), Qt::Key_Escape); }, true},
      {"the close box", [](frmDumpToFile* d) { d->close(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    QTest::mouseClick(control<QPushButton>("cmdDump"), Qt::LeftButton);
    QPointer<frmDumpToFile> dialog = form_->findChild<frmDumpToFile*>();
    ASSERT_TRUE(dialog);
    typeOver(dialog->findChild<QLineEdit*>("txtWidth"), "12");
    dialog->findChild<QCheckBox*>("chkContent")->setChecked(true);
    c.end(dialog);
    unloadPending();
    EXPECT_EQ(dialog && dialog->isVisible(), c.open);
    EXPECT_EQ(static_cast<bool>(dialog), c.open);  // closed means unloaded, not hidden

    // The next opening shows the same dialog or, after an unload, the design-time values.
    QTest::mouseClick(control<QPushButton>("cmdDump"), Qt::LeftButton);
    auto* next = form_->findChild<frmDumpToFile*>();
    EXPECT_EQ(next->findChild<QLineEdit*>("txtWidth")->text(), c.open ? "12" : "80");
    EXPECT_EQ(next->findChild<QCheckBox*>("chkContent")->isChecked(), c.open);
    next->cmdCancel_Click();
    unloadPending();
  }
}

TEST_F(DialogInputTest, AboutBoxEndsByItsPictureALinkOrItsCloseBoxNotByEscape) {
  const struct {
    const char* way;
    std::function<void(About&)> act;
    bool open;
    int shellCalls;
  } cases[] = {
      {"Escape", [](About& a) { press(&a, Qt::Key_Escape); }, true, 0},
      {"the e-mail line",
       [](About& a) { QTest::mouseClick(a.findChild<QWidget*>("Label_2"), Qt::LeftButton); }, true, 0},
      {"a right click on a link",
       [](About& a) { QTest::mouseClick(a.findChild<QWidget*>("Label_1"), Qt::RightButton); }, true, 0},
      {"a link line", [](About& a) { QTest::mouseClick(a.findChild<QWidget*>("Label_1"), Qt::LeftButton); },
       false, 1},
      {"the picture", [](About& a) { QTest::mouseClick(a.findChild<QWidget*>("Image1"), Qt::LeftButton); },
       false, 0},
      {"the close box", [](About& a) { a.close(); }, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    const size_t shellCallsBefore = shell_.calls().size();
    About about(form_.get());
    about.show();
    c.act(about);
    EXPECT_EQ(about.isVisible(), c.open);
    EXPECT_EQ(static_cast<int>(shell_.calls().size() - shellCallsBefore), c.shellCalls);
  }
}

}  // namespace
