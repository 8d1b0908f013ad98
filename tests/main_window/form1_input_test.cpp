// The main window as a user reaches it: keys typed into the control that has the focus, clicks and
// double clicks on the rows of its lists, a right click on its free area, Escape and the close box.
// Each case checks what the window shows or keeps, not which handler ran.
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "form1_client_fixture.h"
#include "main_window/about.h"
#include "tests/common/real_input.h"

namespace {

using namespace notes::sample::items;
using real_input::press;
using real_input::typeOver;

class Form1Input : public Form1ClientTest {
 protected:
  void SetUp() override {
    Form1ClientTest::SetUp();
    builder().addForm(mail_, {QStringLiteral("Memo"), {}});
    openInClient({text("Subject", "Figures"), text("Form", "Memo"), richText("Body", plainText("Hi")),
                  text("A", "x")});
    loaded().show();
    ASSERT_EQ(fieldLines(), (QStringList{"A:       x", "Body:    Hi", "Form:    Memo", "Subject: Figures"}));
  }
  QString shownField() { return control<QLineEdit>("txtFieldName")->text(); }
  QString statusPanel(const char* key) {
    return control<QStatusBar>("sbrMain")->findChild<QLabel*>(key)->text();
  }
  bool overwriteShown() {
    return control<QStatusBar>("sbrMain")->findChild<QLabel*>("Overwrite")->isEnabled();
  }
};

TEST_F(Form1Input, KeysReachTheControlThatHasTheFocus) {
  // The field list: a key that moves to another line shows that field, one that stays shows nothing anew.
  press(fields(), Qt::Key_Down);
  EXPECT_EQ(shownField(), "Form");
  press(fields(), Qt::Key_S);
  EXPECT_EQ(shownField(), "Subject");
  EXPECT_EQ(content()->text(), "Figures");
  content()->setText("edited");
  press(fields(), Qt::Key_Down);  // already on the last line
  EXPECT_EQ(content()->text(), "edited");
  press(fields(), Qt::Key_Home);
  EXPECT_EQ(shownField(), "A");

  // The content box: typing is recorded in the history, the caret's place shows in the status bar,
  // Insert switches the overwrite indicator.
  press(content(), Qt::Key_End);
  QTest::keyClicks(QApplication::focusWidget(), "yz");
  EXPECT_EQ(content()->text(), "xyz");
  const auto& history = Globals::state().gContentHistory;
  ASSERT_GE(history.Count(), 1);
  EXPECT_EQ(history.Item(history.Count()).toString(), "xyz");
  EXPECT_EQ(statusPanel("MainText"), "Line 1     Pos 4");
  EXPECT_FALSE(overwriteShown());
  press(content(), Qt::Key_Insert);
  EXPECT_TRUE(overwriteShown());
  press(content(), Qt::Key_Insert);
  EXPECT_FALSE(overwriteShown());

  // Enter in the search box selects the next field that holds the text.
  typeOver(control<QLineEdit>("txtSearch"), "Memo");
  press(control<QLineEdit>("txtSearch"), Qt::Key_Return);
  ASSERT_TRUE(fields()->currentItem());
  EXPECT_EQ(fields()->currentItem()->text(), "Form:    Memo");

  // The note-ID box in hexadecimal mode takes hexadecimal digits, upper-cased.
  QTest::mouseClick(control<QPushButton>("cmdDECHEX"), Qt::LeftButton);
  typeOver(control<QLineEdit>("NotesID"), "1b");
  EXPECT_EQ(control<QLineEdit>("NotesID")->text(), "1B");

  // Escape in the design list asks a running listing to stop; in the window it means nothing else.
  Globals::state().gStopRequested = false;
  press(control<QListWidget>("lstDesigns"), Qt::Key_Escape);
  EXPECT_TRUE(Globals::state().gStopRequested);
  press(fields(), Qt::Key_Escape);
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(ends_.count(), 0);
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
}

// The note-ID tools, the server console and the file panel are widgets of their own; Tab and Shift+Tab
// still go through their controls, and those of the window drawn in them, in the window's one order.
TEST_F(Form1Input, TabAndShiftTabGoThroughThePanelsInTheWindowsOrder) {
  const QStringList order = {"lstDesigns", "cmdDECHEX",     "NotesID",          "viewNotesID",
                             "NotesUID",   "lstServerList", "txtRemoteCommand", "Tarvolk",
                             "Drive1",     "cmdDataDir",    "cmdTempDir",       "Dir1",
                             "File1",      "cmdExtractAtt", "cmdLoadAtt",       "cmdRemoveFile",
                             "cmdIni",     "cmdKillNotes",  "cmdCMRcoll"};
  const auto walk = [&](const char* from, Qt::KeyboardModifiers modifiers) {
    QStringList reached = {real_input::focus(control<QWidget>(from))->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
      reached << QApplication::focusWidget()->objectName();
    }
    return reached;
  };
  EXPECT_EQ(walk("lstDesigns", Qt::NoModifier), order);
  QStringList backwards = order;
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(walk("cmdCMRcoll", Qt::ShiftModifier), backwards);
}

TEST_F(Form1Input, ClicksAndDoubleClicksReachTheRowUnderThePointer) {
  real_input::clickRow(fields(), real_input::rowOf(fields(), "A:       x"));
  EXPECT_EQ(shownField(), "A");
  EXPECT_EQ(content()->text(), "x");
  // The right button selects nothing: the selected field stays the one shown, which an overwrite writes.
  real_input::clickRow(fields(), real_input::rowOf(fields(), "Form:    Memo"), Qt::RightButton);
  EXPECT_EQ(fields()->currentItem()->text(), "A:       x");
  EXPECT_EQ(content()->text(), "x");

  // A double click on the document list opens that note into the field list.
  QListWidget* ids = control<QListWidget>("idList");
  ASSERT_EQ(ids->count(), 1);
  fields()->clear();
  real_input::doubleClickRow(ids, 0, Qt::RightButton);  // only the left button's double click opens
  EXPECT_EQ(fieldLines().size(), 0);
  real_input::doubleClickRow(ids, 0);
  EXPECT_EQ(fieldLines().size(), 4);

  // A double click on a class of the design list lists its notes.
  QListWidget* designs = control<QListWidget>("lstDesigns");
  real_input::doubleClickRow(designs, real_input::rowOf(designs, "SELECTFORMS"));
  ASSERT_EQ(ids->count(), 1);
  EXPECT_TRUE(ids->item(0)->text().startsWith("Memo  # ")) << ids->item(0)->text().toStdString();

  // The blue label opens the About box, modally.
  bool aboutShown = false;
  QTimer::singleShot(0, [&] {
    auto* about = form().findChild<About*>();
    aboutShown = about && about->isVisible() && about->isModal();
    if (about) about->close();
  });
  QTest::mouseClick(control<QLabel>("Label6"), Qt::LeftButton);
  EXPECT_TRUE(aboutShown);
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
}

TEST_F(Form1Input, ARightClickOnTheFreeAreaOpensTheOptionsMenu) {
  QWidget* area = form().centralWidget();
  QPoint free(-1, -1);
  for (int y = 2; y < area->height() && free.x() < 0; y += 4)
    for (int x = 2; x < area->width() && free.x() < 0; x += 4)
      if (!area->childAt(x, y)) free = QPoint(x, y);
  ASSERT_GE(free.x(), 0);
  auto* menu = form().findChild<QMenu*>("mnuBar");
  const struct {
    Qt::MouseButton button;
    bool opens;
  } cases[] = {{Qt::LeftButton, false}, {Qt::MiddleButton, false}, {Qt::RightButton, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    QTest::mouseClick(area, c.button, {}, free);
    EXPECT_EQ(menu->isVisible(), c.opens);
    menu->hide();
  }
  // A label is no free area, though it leaves its clicks to the window behind it.
  QWidget* label = control<QLabel>("lblCounter");
  QTest::mouseClick(label, Qt::RightButton, {}, label->rect().center());
  EXPECT_FALSE(menu->isVisible());
}

TEST_F(Form1Input, TheCloseBoxEndsTheProgram) {
  form().close();
  EXPECT_EQ(ends_.count(), 1);
}

}  // namespace
