// The console panel: a command to a server through Tarvolk, the reply in the content box, the history.
#include <QTest>

#include "form1_fixture.h"
#include "notes_access/shared_state.h"
#include "runtime/rich_text_box.h"

namespace {

// The Hub server answers with one user name. The Down server is added with false, and the
// failed-command test expects no reply from it.
class Form1Console : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    addServer(QStringLiteral("Hub/Acme"), {QStringLiteral("Jane Doe/Acme")});
    addServer(QStringLiteral("Down/Acme"), {}, false);
  }

  void send(const QString& server, const QString& command) {
    // Enter in the command box sends to the server named in the combo's edit text.
    control<QComboBox>("lstServerList")->setEditText(server);
    control<QLineEdit>("txtRemoteCommand")->setText(command);
    QTest::keyClick(control<QLineEdit>("txtRemoteCommand"), Qt::Key_Return);
  }
  QString content() { return control<runtime::RichTextBox>("txtFieldContent")->text(); }
  QStringList history() {
    QStringList out;
    const runtime::Collection& h = Globals::state().gCommandHistory;
    // The history is read from 1 through Count, so its first entry is Item(1).
    for (int i = 1; i <= h.Count(); ++i) out << h.Item(i).toString();
    return out;
  }
};

TEST_F(Form1Console, EnterSendsTheCommandAndShowsTheReply) {
  control<QComboBox>("lstServerList")->setEditText(QStringLiteral("Hub/Acme"));
  // The panel's own first command.
  ASSERT_EQ(control<QLineEdit>("txtRemoteCommand")->text(), QStringLiteral("sh us"));
  // Return sends the preset command without any typing.
  QTest::keyClick(control<QLineEdit>("txtRemoteCommand"), Qt::Key_Return);
  EXPECT_EQ(content(), QStringLiteral("User name\nJane Doe/Acme\n"));

  control<QLineEdit>("txtRemoteCommand")->setText(QStringLiteral("sh server"));
  // The button sends the box's command just as Enter does.
  QTest::mouseClick(control<QPushButton>("Tarvolk"), Qt::LeftButton);
  EXPECT_TRUE(content().startsWith(QStringLiteral("Server name:"))) << content().toStdString();
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1Console, AFailedCommandLeavesTheContentBoxEmptyWithoutAMessage) {
  // A local target, the Down server and an empty name each end with the content box empty and no
  // message box.
  for (const QString& server : {QStringLiteral("Local"), QStringLiteral("Down/Acme"), QStringLiteral("")}) {
    control<runtime::RichTextBox>("txtFieldContent")->setText(QStringLiteral("before"));
    send(server, QStringLiteral("sh us"));
    EXPECT_EQ(content(), QString()) << server.toStdString();
  }
  EXPECT_TRUE(boxes_.shown().empty());
  // The command was remembered all the same.
  EXPECT_EQ(history(), QStringList{QStringLiteral("sh us")});
}

TEST_F(Form1Console, HistoryHoldsEachTrimmedCommandOnceInOrderOfFirstSending) {
  send(QStringLiteral("Hub/Acme"), QStringLiteral("sh us"));
  send(QStringLiteral("Hub/Acme"), QStringLiteral("  sh us "));  // sent with its blanks, not added
  EXPECT_EQ(content(), QStringLiteral("User name\nJane Doe/Acme\n"));
  send(QStringLiteral("Hub/Acme"), QStringLiteral("show tasks"));
  send(QStringLiteral("Hub/Acme"), QStringLiteral("SH US"));  // case counts
  // Two empty commands add a single empty entry, since the empty text is kept only once like any
  // other command.
  send(QStringLiteral("Hub/Acme"), QString());
  send(QStringLiteral("Hub/Acme"), QString());
  EXPECT_EQ(history(), (QStringList{QStringLiteral("sh us"), QStringLiteral("show tasks"),
                                    QStringLiteral("SH US"), QString()}));
  // Looked up by the string key "3", the history returns the third command sent, SH US.
  EXPECT_EQ(Globals::state().gCommandHistory.Item(QStringLiteral("3")).toString(), QStringLiteral("SH US"));
}

TEST_F(Form1Console, TheHistoryTrimsBlanksOnly) {
  send(QStringLiteral("Hub/Acme"), QStringLiteral(" sh us "));
  send(QStringLiteral("Hub/Acme"), QStringLiteral("sh us\t"));  // a tab is part of the command
  EXPECT_EQ(history(), (QStringList{QStringLiteral("sh us"), QStringLiteral("sh us\t")}));
}

TEST_F(Form1Console, UpAndDownWalkTheHistoryFromTheCommandInTheBox) {
  // Sending to Local still records each command, as the failed-command test shows, so all three
  // are in the history.
  for (const char* command : {"sh us", "show server", "show tasks"})
    send(QStringLiteral("Local"), QLatin1String(command));
  auto* box = control<QLineEdit>("txtRemoteCommand");
  const struct {
    const char* before;
    Qt::Key key;
    const char* after;
  } cases[] = {
      {"show server", Qt::Key_Up, "sh us"},   {"sh us", Qt::Key_Up, "sh us"},
      {"sh us", Qt::Key_Down, "show server"}, {"show tasks", Qt::Key_Down, "show tasks"},
      {" sh us", Qt::Key_Down, " sh us"},     {"unknown", Qt::Key_Up, "unknown"},
  };
  // Up moves to the earlier entry and stays on the first. Down moves to the later entry and stays
  // on the last. A text not found in the history, including one with a leading blank, is left as
  // it is.
  for (const auto& c : cases) {
    box->setText(QLatin1String(c.before));
    QTest::keyClick(box, c.key);
    EXPECT_EQ(box->text(), QLatin1String(c.after)) << c.before << " " << c.key;
  }
  EXPECT_EQ(history().size(), 3);  // walking sends nothing
}

}  // namespace
