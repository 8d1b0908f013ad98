// The main window's load, layout, end, clock, popup menu and notification-area icon, and the About box.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <map>
#include <string>

#include "form1_client_fixture.h"
#include "main_window/about.h"
#include "main_window/program_version.h"
#include "tests/common/recording_shell.h"

namespace {

using namespace notes::sample::items;

class Form1Startup : public Form1ClientTest {};

TEST_F(Form1Startup, WithoutTheAutomationClassesTheLoadStopsAndTheWindowStillWorks) {
  // An installation without notes.ini: no session can be created.
  QFile::remove(qEnvironmentVariable("BRIMLODE_NOTES_HOME") + "/notes.ini");
  Form1& window = loaded();
  // Two boxes are expected: the start prompt first, then the message of Form_Load's error trap.
  const auto prompts = boxes_.prompts();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_TRUE(prompts[0].startsWith("Start NotesClient !!!  ")) << prompts[0].toStdString();
  EXPECT_TRUE(prompts[1].startsWith("Error ")) << prompts[1].toStdString();
  EXPECT_TRUE(prompts[1].endsWith(") in procedure Form_Load of Formular Form1")) << prompts[1].toStdString();
  EXPECT_GT(control<QComboBox>("cmbFieldType")->count(), 20);
  EXPECT_TRUE(control<QLabel>("lblVer")->text().startsWith("Ver. "));
  // isVisibleTo judges visibility relative to the window, so the check holds even though the
  // window was never shown.
  EXPECT_FALSE(control<QPushButton>("cmdDelRT")->isVisibleTo(&window));
  // Never recorded: resizing leaves every control where it was.
  QPushButton* end = control<QPushButton>("cmdEnd");
  const QRect before = end->geometry();
  window.resize(window.width() + 200, window.height() + 100);
  // The handler is called itself, so the check does not depend on when a resize event arrives.
  window.Form_Resize();
  EXPECT_EQ(end->geometry(), before);
}

// Doubling the window doubles each recorded control's position, size and font (8 to 16 points).
// The content box is reformatted: black, not bold, 16 points, with the caret at 1. Going back to
// the first size restores the recorded geometry and the 8-point font.
TEST_F(Form1Startup, ResizingScalesTheControlsAndReformatsTheContentBox) {
  openInClient({richText("Body", plainText("Hello"))});
  Form1& window = loaded();
  QPushButton* end = control<QPushButton>("cmdEnd");
  const QRect recorded = end->geometry();
  const QSize size = window.size();
  runtime::RichTextBox* box = content();
  // Red bold text on the first five characters lets the test see that resizing strips the
  // formatting.
  box->setSelStart(0);
  box->setSelLength(5);
  box->setSelColor(QColor(255, 0, 0));
  box->setSelBold(true);

  window.resize(size * 2);
  window.Form_Resize();
  EXPECT_EQ(end->geometry(), QRect(recorded.topLeft() * 2, recorded.size() * 2));
  EXPECT_EQ(end->font().pointSize(), 16);
  EXPECT_EQ(window.ScaledFontSize(), 16);
  EXPECT_EQ(box->colorAt(0), QColor(0, 0, 0));
  EXPECT_FALSE(box->fontAt(0).bold());
  EXPECT_EQ(box->fontAt(0).pointSize(), 16);
  EXPECT_EQ(box->selStart(), 1);
  EXPECT_EQ(box->selLength(), 0);

  window.resize(size);
  window.Form_Resize();
  EXPECT_EQ(end->geometry(), recorded);
  EXPECT_EQ(end->font().pointSize(), 8);
}

// The note-ID tools, the server console and the file panel are widgets of their own inside the window:
// they, their controls and the window's controls drawn in them scale with the window as all others do.
TEST_F(Form1Startup, ThePanelsAndTheControlsInThemScaleWithTheWindow) {
  Form1& window = loaded();
  const char* const names[] = {"fraNoteId",        "NotesID",      "NotesUID", "fraConsole", "lstServerList",
                               "txtRemoteCommand", "Tarvolk",      "fraFiles", "Dir1",       "File1",
                               "cmdKillNotes",     "cmdExtractAtt"};
  // The keys are std::string rather than const char*, because pointer keys would compare
  // addresses, not names.
  std::map<std::string, QRect> recorded;
  for (const char* name : names) recorded[name] = control<QWidget>(name)->geometry();
  const QSize size = window.size();

  window.resize(size * 2);
  window.Form_Resize();
  for (const char* name : names) {
    // Names the failing control in any failure below.
    SCOPED_TRACE(name);
    const QWidget* w = control<QWidget>(name);
    EXPECT_EQ(w->geometry(), QRect(recorded[name].topLeft() * 2, recorded[name].size() * 2));
    EXPECT_EQ(w->font().pointSize(), 16);
  }

  window.resize(size);
  window.Form_Resize();
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(control<QWidget>(name)->geometry(), recorded[name]);
    EXPECT_EQ(control<QWidget>(name)->font().pointSize(), 8);
  }
}

// Each way to end must raise ends_ by one and clear all four shared objects. loaded() runs again
// in each round, so gDoc is set anew before each handler.
TEST_F(Form1Startup, TheThreeWaysToEndReleaseTheSharedObjects) {
  openInClient({text("A", "x")});
  const struct {
    const char* how;
    void (Form1::*handler)();
  } cases[] = {
      {"End", &Form1::cmdEnd_Click}, {"Unload", &Form1::Form_Unload}, {"Exit", &Form1::mnuBarExit_Click}};
  for (const auto& c : cases) {
    Form1& window = loaded();
    ASSERT_TRUE(Globals::state().gDoc) << c.how;
    // ends_ accumulates across the rounds, so each round compares against the count taken just
    // before its handler.
    const int ends = ends_.count();
    (window.*c.handler)();
    EXPECT_EQ(ends_.count(), ends + 1) << c.how;
    EXPECT_FALSE(Globals::state().gSession) << c.how;
    EXPECT_FALSE(Globals::state().gDb) << c.how;
    EXPECT_FALSE(Globals::state().gDoc) << c.how;
    EXPECT_FALSE(Globals::state().gUIWorkspace) << c.how;
  }
  // Any box shown while ending fails the test, with its prompt as the message.
  for (const QString& prompt : boxes_.prompts()) ADD_FAILURE() << prompt.toStdString();
}

// The clock text starts with a space, has two colons and no slash, so it carries a time without a
// date. Form_MouseUp with button 1 leaves the popup closed and with button 2 opens it.
TEST_F(Form1Startup, TheClockShowsTheTimeAndARightClickThePopupMenu) {
  Form1& window = form();
  window.Timer2_Timer();
  const QString shown = control<QLabel>("lblTime")->text();
  EXPECT_TRUE(shown.startsWith(' ')) << shown.toStdString();
  EXPECT_EQ(shown.count(':'), 2) << shown.toStdString();
  EXPECT_FALSE(shown.contains('/'));

  QMenu* menu = window.findChild<QMenu*>("mnuBar");
  ASSERT_TRUE(menu);
  window.Form_MouseUp(1, 0, 0, 0);
  EXPECT_FALSE(menu->isVisible());
  window.Form_MouseUp(2, 0, 0, 0);
  EXPECT_TRUE(menu->isVisible());
  // Closes the popup so it does not stay open for later tests.
  menu->hide();
}

TEST_F(Form1Startup, HideFillsTheIconRecordAndTheIconBringsTheWindowBack) {
  Form1& window = form();
  window.show();
  window.mnuBarHide_Click();
  // Either outcome counts: the window may be hidden or only minimised.
  EXPECT_FALSE(window.isVisible() && !window.isMinimized());
  const auto& record = Globals::state().gTrayIcon;
  EXPECT_EQ(record.cbSize, 88u);
  EXPECT_EQ(record.uID, 1u);
  EXPECT_EQ(record.uFlags, 7u);
  EXPECT_EQ(record.uCallbackMessage, 512u);
  EXPECT_EQ(QString::fromLatin1(record.szTip.data()),
            QString::fromUtf8("Rechte Maustaste f\xc3\xbcr Men\xc3\xbc"));
  // The tip buffer is expected padded with spaces up to its last element.
  EXPECT_EQ(record.szTip[63], ' ');

  window.Picture1_MouseMove(0, 0, 512 * 15, 0);  // a mouse move over the icon
  window.Picture1_MouseMove(0, 0, 513 * 15, 0);  // the left button
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  window.mnuBarShow_Click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1Startup, CmrrCollShowsTheDatabaseOperationsWindowUntilItCloses) {
  Form1& window = form();
  window.show();
  QString shown;
  // The zero-delay timer fires inside the modal dialog's own event loop, records which dialog is
  // open and closes it, so click() can return.
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown = modal->objectName();
      modal->close();
    }
  });
  click("cmdCMRcoll");
  EXPECT_EQ(shown, "frmReplic");
  EXPECT_EQ(window.findChildren<QDialog*>("frmReplic").size(), 0);  // it unloads when it closes
}

// versionLabel writes "Ver. " followed by the three parts joined by dots. Clicking label 2 opens
// nothing and leaves the box open. Clicking label 1 opens the text after ": " in Label_1's caption
// and hides the box.
TEST_F(Form1Startup, AboutShowsTheVersionAndOpensItsLinks) {
  EXPECT_EQ(main_window::versionLabel({2, 1, 7}), "Ver. 2.1.7");
  runtime::RecordingShell shell;
  About about;
  EXPECT_EQ(about.findChild<QLabel*>("lblVer")->text(),
            main_window::versionLabel(main_window::programVersion()));
  about.show();
  about.Label_Click(2);  // the e-mail line does nothing
  EXPECT_TRUE(about.isVisible());
  EXPECT_TRUE(shell.calls().empty());
  about.Label_Click(1);
  ASSERT_EQ(shell.calls().size(), 1u);
  const QString caption = about.findChild<QLabel*>("Label_1")->text();
  EXPECT_EQ(shell.calls()[0].path, caption.mid(caption.indexOf(": ") + 2));
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
