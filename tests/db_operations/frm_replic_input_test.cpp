// The window as a user reaches it: keys typed into the control that has the focus, entries chosen from
// the open server list, clicks and double clicks on the rows of the lists, Escape, the close box and
// the End button. Each case checks what the window shows or stores, not which handler ran.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "replic_fixture.h"
#include "tests/common/real_input.h"
#include "tests/main_window/qt_printers.h"

namespace {

using real_input::press;
using real_input::typeOver;

class ReplicInputTest : public ReplicTest {
 protected:
  void SetUp() override {
    ReplicTest::SetUp();
    addDatabase("", "archive.nsf", {"a", "b"}, "Mail_Archive");
    builder().createDatabase("", "mailtemplate.ntf", "Template");
    addDatabase(QString::fromUtf16(kHub), "hub/apps.nsf");
  }
  QString caption(const char* label) { return control<QLabel>(label)->text(); }
};

TEST_F(ReplicInputTest, EnterInEachServerBoxListsTheTypedServerThroughTheMasks) {
  const QString hub = QString::fromUtf16(kHub);
  const struct {
    const char* box;
    QString typed;
    const char* list;
    const char* label;
    QStringList lines;  // databases and templates: Enter goes through the masks, not the Click
  } cases[] = {
      {"lstServer", "Local", "lstDBNames", "lblDB", {"archive.nsf", "mailtemplate.ntf", "names.nsf"}},
      {"lstServer", hub, "lstDBNames", "lblDB", {"hub/apps.nsf"}},
      {"lstDesignServer",
       "Local",
       "lstDBNamesDest",
       "lblDB2",
       {"archive.nsf", "mailtemplate.ntf", "names.nsf"}},
      {"lstDesignServer", hub, "lstDBNamesDest", "lblDB2", {"hub/apps.nsf"}},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
    list(c.list)->clear();
    control<QLabel>(c.label)->setText("before");
    const int entries = combo(c.box)->count();
    typeOver(combo(c.box), c.typed);
    // Typing alone lists nothing.
    EXPECT_EQ(list(c.list)->count(), 0);
    EXPECT_EQ(caption(c.label), "before");
    press(combo(c.box), Qt::Key_Return);
    EXPECT_EQ(linesOf(list(c.list)), c.lines);
    EXPECT_EQ(caption(c.label), "Databases on: " + c.typed);
    EXPECT_EQ(combo(c.box)->currentText(), c.typed);
    EXPECT_EQ(combo(c.box)->count(), entries);
  }
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_TRUE(window().isVisible());
}

TEST_F(ReplicInputTest, TheServerBoxesCompleteNothing) {
  open();
  for (const char* name : {"lstServer", "lstDesignServer"}) {
    SCOPED_TRACE(name);
    typeOver(combo(name), "Loc");  // the start of the entry "Local"
    EXPECT_EQ(combo(name)->currentText(), "Loc");
  }
}

TEST_F(ReplicInputTest, ChoosingASourceServerFromTheListListsItsDatabasesWithoutMasks) {
  const struct {
    QString entry;
    QStringList lines;
    const char* caption;
  } cases[] = {
      {"Local", {"archive.nsf", "names.nsf"}, "Databases on: "},  // no templates; "" for the local machine
      {QString::fromUtf16(kHub), {"hub/apps.nsf"}, "Databases on: CN=Hub/O=Acme"},
  };
  open();
  box("txtMaskSorce")->setText("nothing-like-this");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.toStdString());
    list("lstDBNames")->clear();
    real_input::chooseEntry(combo("lstServer"), c.entry);
    EXPECT_EQ(linesOf(list("lstDBNames")), c.lines);
    EXPECT_EQ(caption("lblDB"), c.caption);
  }
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
}

// Leaving a box whose typed text matches an entry, or stepping through the entries with the keys,
// changes only the text.
TEST_F(ReplicInputTest, LeavingOrSteppingThroughTheSourceServerBoxListsNothing) {
  open();
  list("lstDBNames")->clear();
  control<QLabel>("lblDB")->setText("before");
  typeOver(combo("lstServer"), QString::fromUtf16(kDown));  // an entry, and a server that does not answer
  press(combo("lstServer"), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), combo("lstServer"));
  press(combo("lstServer"), Qt::Key_Up);
  press(combo("lstServer"), Qt::Key_Down);
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_EQ(list("lstDBNames")->count(), 0);
  EXPECT_EQ(caption("lblDB"), "before");
}

TEST_F(ReplicInputTest, ListsAnswerClicksAndDoubleClicksOnTheirRows) {
  builder().addAgent({"", "archive.nsf"}, {"Cleanup", "FIELD Ran := \"yes\"", {}});
  open();
  combo("lstServer")->setEditText("Local");
  window().lstServer_Click();
  box("txtFind")->clear();

  // A double click on a source database lists its views and agents and proposes a search text.
  real_input::doubleClickRow(list("lstDBNames"), real_input::rowOf(list("lstDBNames"), "archive.nsf"));
  EXPECT_EQ(linesOf(list("lstViewNames")), QStringList({"All"}));
  EXPECT_EQ(linesOf(list("lstAgentNames")), QStringList({"Cleanup"}));
  EXPECT_EQ(box("txtFind")->text(), "Archive");

  // A click on a view counts its documents.
  real_input::clickRow(list("lstViewNames"), 0);
  EXPECT_EQ(box("txtDocsSelected")->text(), "2");

  // A double click on an agent asks before it runs it; only the left button's double click does.
  real_input::doubleClickRow(list("lstAgentNames"), 0, Qt::RightButton);
  EXPECT_TRUE(boxes_.shown().empty());
  boxes_.answerNext(runtime::vbCancel);
  real_input::doubleClickRow(list("lstAgentNames"), 0);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Are you sure to run the Agent: Cleanup ?");

  // Typing a count of 0 warns.
  boxes_.clear();
  typeOver(box("txtNumDocs"), "0");
  ASSERT_FALSE(boxes_.shown().empty());
  EXPECT_EQ(boxes_.shown().back().prompt, "Eingabe nicht numerisch!!");
}

TEST_F(ReplicInputTest, EscapeDoesNothingTheCloseBoxClosesWithoutSavingEndSaves) {
  const struct {
    const char* way;
    std::function<void()> end;
    bool open;
    bool saved;
  } cases[] = {
      {"Escape in a server box", [this] { press(combo("lstServer"), Qt::Key_Escape); }, true, false},
      {"Escape in a list", [this] { press(list("lstDBNames"), Qt::Key_Escape); }, true, false},
      {"Escape on Stop", [this] { press(control<QPushButton>("cmdStop"), Qt::Key_Escape); }, true, false},
      {"the close box", [this] { window().close(); }, false, false},
      {"End and save settings", [this] { QTest::mouseClick(control<QPushButton>("cmdEnd"), Qt::LeftButton); },
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    QFile::remove(settingsFile());
    open();
    combo("lstServer")->setEditText("Local");
    window().lstServer_Click();
    const QStringList listed = linesOf(list("lstDBNames"));
    c.end();
    EXPECT_EQ(window().isVisible(), c.open);
    EXPECT_EQ(QFile::exists(settingsFile()), c.saved);
    if (c.open) {
      EXPECT_EQ(linesOf(list("lstDBNames")), listed);
    }
  }
}

}  // namespace
