/*
 * Tests for the note-ID panel's decimal/hexadecimal mode and input checks, opening a note by note
 * ID or universal ID, the formula check and the lists built from a help database's subjects. Each
 * test builds a "mail.nsf" in SetUp and keeps pointers to the panel's boxes and mode button. The
 * panel's handlers are called directly, and the messages they raise are read back from boxes_.
 * Several tests depend on the mode the button was left in, so the clicks that toggle it come in a
 * fixed order.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "form1_fixture.h"
#include "main_window/note_id_panel.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"

namespace {

using namespace notes::sample;
using Globals::state;

class Form1Tools : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    // Each test starts with an empty mail database that ViewDoc and the help lists are checked
    // against.
    mail_ = builder().createDatabase({}, "mail.nsf", "Mail");
    noteId_ = control<QLineEdit>("NotesID");
    unid_ = control<QLineEdit>("NotesUID");
    mode_ = control<QPushButton>("cmdDECHEX");
    tools_ = control<main_window::NoteIdPanel>("fraNoteId");
  }
  DatabaseRef mail_;
  QLineEdit* noteId_ = nullptr;
  QLineEdit* unid_ = nullptr;
  QPushButton* mode_ = nullptr;
  main_window::NoteIdPanel* tools_ = nullptr;
};

// The caption names the mode the box is in. 8522 is 214A in hexadecimal (2·4096+1·256+4·16+10),
// and 4294901776 is FFFF0010. Each pair is converted both ways. Thirteen hexadecimal digits do not
// fit in 32 bits, so the box is emptied without a message.
TEST_F(Form1Tools, TheModeButtonConvertsBetweenDecimalAndHexadecimal) {
  EXPECT_EQ(mode_->text(), "DEC NoteID");
  tools_->cmdDECHEX_Click();  // an empty box only changes the caption
  EXPECT_EQ(mode_->text(), "HEX NoteID");
  EXPECT_EQ(noteId_->text(), "");
  tools_->cmdDECHEX_Click();

  const struct {
    const char* decimal;
    const char* hex;
  } cases[] = {{"8522", "214A"}, {"4294901776", "FFFF0010"}};
  for (const auto& c : cases) {
    noteId_->setText(c.decimal);
    tools_->cmdDECHEX_Click();
    EXPECT_EQ(noteId_->text(), c.hex);
    tools_->cmdDECHEX_Click();
    EXPECT_EQ(noteId_->text(), c.decimal);
  }
  // This puts the box back into hexadecimal, so "1000000000000" is read as hexadecimal digits.
  tools_->cmdDECHEX_Click();
  noteId_->setText("1000000000000");  // 13 digits
  tools_->cmdDECHEX_Click();
  EXPECT_EQ(noteId_->text(), "");
  EXPECT_TRUE(boxes_.shown().empty());
}

// In hexadecimal mode letters are upper-cased and a letter past F empties the box with a critical
// message. In decimal mode any non-digit does the same. Whichever box is written to empties the
// other, in both directions.
TEST_F(Form1Tools, TypingIsCheckedByModeAndEachBoxEmptiesTheOther) {
  tools_->cmdDECHEX_Click();  // hexadecimal
  noteId_->setFocus();
  QTest::keyClicks(noteId_, "1b");
  EXPECT_EQ(noteId_->text(), "1B");
  QTest::keyClick(noteId_, Qt::Key_G);
  EXPECT_EQ(noteId_->text(), "");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(prompts()[0], "Only Charachter between 'A' - 'F'  allowed");
  EXPECT_EQ(boxes_.shown()[0].title, "HEX NoteID");
  EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbCritical);
  // Cleared so the decimal check counts its boxes from zero.
  boxes_.clear();

  tools_->cmdDECHEX_Click();  // decimal
  QTest::keyClicks(noteId_, "12x");
  EXPECT_EQ(noteId_->text(), "");
  EXPECT_EQ(prompts(), QStringList{"Only numeric input is allowed"});
  EXPECT_EQ(boxes_.shown()[0].title, "DEC NotesID");

  noteId_->setText("12");
  unid_->setText("ABC");
  EXPECT_EQ(noteId_->text(), "");
  noteId_->setText("12");
  EXPECT_EQ(unid_->text(), "");
}

TEST_F(Form1Tools, ViewDocOpensTheClientDatabasesNoteByIdOrUniversalId) {
  const NoteRef memo = builder().addDocument(mail_, {items::text("Subject", "Hi")});
  showInClient(mail_);
  tools_->cmdDECHEX_Click();  // hexadecimal
  // The note ID is written in hexadecimal because the box was just switched to that mode.
  noteId_->setText(QString::number(memo.noteId, 16));
  content()->setText("old");

  tools_->viewNotesID_Click();
  EXPECT_EQ(lines(idList()), QStringList{id8(memo.noteId)});
  EXPECT_EQ(counter(), "1");
  EXPECT_EQ(lines(fldList()), QStringList{"Subject: Hi"});
  EXPECT_EQ(state().gDb->FilePath(), "mail.nsf");
  EXPECT_TRUE(boxes_.shown().empty());

  // Writing the universal ID empties the note-ID box, so this lookup goes by universal ID alone.
  unid_->setText(memo.unid);
  tools_->viewNotesID_Click();
  EXPECT_EQ(lines(idList()), QStringList{id8(memo.noteId)});  // the universal ID is replaced by the note ID
  EXPECT_EQ(lines(fldList()), QStringList{"Subject: Hi"});

  const struct {
    const char* box;
    const char* text;
    const char* message;
  } failures[] = {
      {"NotesID", "7FF0", "Invalid note ID"},        // no such note
      {"NotesID", "100000000", "Invalid note ID"},   // beyond 32 bits in decimal: 000000-1
      {"NotesUID", "0123", "Invalid universal ID"},  // wrong length
      {"NotesUID", "0123456789ABCDEF0123456789ABCDEF", "Invalid universal ID"},
  };
  for (const auto& f : failures) {
    boxes_.clear();
    // The entry's text only labels this case. The box is switched to decimal and gets 4294967296,
    // one more than the largest 32-bit value.
    if (QString(f.text) == "100000000") {
      tools_->cmdDECHEX_Click();  // decimal
      noteId_->setText("4294967296");
    } else {
      control<QLineEdit>(f.box)->setText(f.text);
    }
    tools_->viewNotesID_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u) << f.text;
    EXPECT_EQ(prompts()[0], f.message);
    EXPECT_EQ(boxes_.shown()[0].title, "Db = mail.nsf");
    // Switches back to hexadecimal after the decimal case, so the next entry is read as
    // hexadecimal.
    if (mode_->text() == "DEC NoteID") tools_->cmdDECHEX_Click();
  }

  boxes_.clear();
  noteId_->clear();
  unid_->clear();
  setLines({"kept"});
  tools_->viewNotesID_Click();  // both boxes empty
  EXPECT_EQ(lines(idList()), QStringList{"kept"});
  EXPECT_TRUE(boxes_.shown().empty());
}

// With a document current, each result value is appended on its own line after CR LF: "STORED"
// from Subject, then "B". An unknown function leaves the text unchanged, shows "Formula error!"
// with icon 0 and selects the error span. The prompt reports the span's start and end, and the
// span's first character is red.
TEST_F(Form1Tools, TheFormulaCheckAppendsEachResultOrMarksTheErrorSpan) {
  const NoteRef memo = builder().addDocument(mail_, {items::text("Subject", "stored")});
  makeCurrent(memo);
  content()->setText("@UpperCase(Subject : \"b\")");
  form_->cmdChkFormula_Click();
  EXPECT_EQ(content()->text(), "@UpperCase(Subject : \"b\")\r\nSTORED\r\nB");

  // Without a document, the formula is evaluated on its own.
  state().gDoc.reset();
  content()->setText("1 + 2");
  form_->cmdChkFormula_Click();
  EXPECT_EQ(content()->text(), "1 + 2\r\n3");
  EXPECT_TRUE(boxes_.shown().empty());

  const QString broken = "1 + @NoSuchFunction(2)";
  content()->setText(broken);
  form_->cmdChkFormula_Click();
  EXPECT_EQ(content()->text(), broken);
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, "Formula error!");
  EXPECT_EQ(boxes_.shown()[0].icon(), 0);
  const int start = content()->selStart();
  const int length = content()->selLength();
  EXPECT_GT(length, 0);
  EXPECT_TRUE(
      prompts()[0].endsWith(QStringLiteral("\nError starts at character: %1 and ends at character: %2")
                                .arg(start)
                                .arg(start + length)))
      << prompts()[0].toStdString();
  EXPECT_EQ(content()->colorAt(start), QColor(Qt::red));
}

// The lambda builds a help topic from a subject, a parent and a topic type. The lists show each
// subject padded to the longest one, then " # " and the note ID. "@Left" gets two spaces to match
// the seven letters of "@Adjust", and the entries come out in subject order.
TEST_F(Form1Tools, HelpListsLineUpTheSubjectsOfTheHelpDatabase) {
  const DatabaseRef help = builder().createDatabase({}, "help/designer.nsf", "Designer Help");
  const auto topic = [&](const QString& subject, const QString& parent, const QString& type = "About") {
    return builder().addDocument(help, {items::text("Subject", subject), items::text("TopicType", type),
                                        items::text("_Parent", parent)});
  };
  const NoteRef left = topic("@Left", "H_AT");
  const NoteRef adjust = topic("@Adjust", "H_AT");
  // A topic of type "F1only" with the same subject must not appear.
  topic("@Left", "H_AT", "F1only");
  const NoteRef session = topic("Session class", "H_10_NOTES_JAVA");
  topic("NotesSession", "LSAZ_CHAPTER_7_X");
  useDatabase(mail_);

  // Before InitNotesSession, nothing is listed and the current database stays mail.nsf.
  form_->cmdFuncList_Click();  // no session: nothing happens
  EXPECT_EQ(idList()->count(), 0);
  EXPECT_EQ(state().gDb->FilePath(), "mail.nsf");

  Globals::InitNotesSession();
  form_->cmdFuncList_Click();
  EXPECT_EQ(lines(idList()),
            (QStringList{"@Adjust # " + id8(adjust.noteId), "@Left   # " + id8(left.noteId)}));
  EXPECT_EQ(counter(), "2");
  EXPECT_EQ(state().gDb->FilePath(), "help/designer.nsf");

  form_->cmdJava_Click();
  EXPECT_EQ(lines(idList()), QStringList{"Session class # " + id8(session.noteId)});
  form_->cmdLS_Click();
  EXPECT_EQ(lines(idList()).size(), 1);

  setLines({"kept"});
  control<QLineEdit>("txtSearch")->setText("nowhere");
  // A search that finds nothing keeps the list, puts the pointer back to default and shows no box.
  form_->cmdHLP_Click();
  EXPECT_EQ(lines(idList()), QStringList{"kept"});
  EXPECT_EQ(counter(), "1");
  EXPECT_EQ(screen_.mousePointer(), runtime::vbDefault);
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
