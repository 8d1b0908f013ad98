// Loading the client's document, listing its fields and showing them by type.
#include <QStatusBar>

#include "form1_client_fixture.h"
#include "main_window/field_list_line.h"
#include "notes_access/window_helpers.h"
#include "notes_access/test_seams.h"
#include "notes_platform/capi/timedate.h"

namespace {

using namespace notes::sample::items;

class Form1Document : public Form1ClientTest {};

// With a document open in the client, start-up must raise no message box and must select the Body
// item by default, so its text fills the content box; the "$FILE" line comes from the one
// attachment.
TEST_F(Form1Document, StartUpLoadsTheClientsDocumentAndShowsItsBody) {
  // The returned handle's noteId and unid are compared further down with what the ID list and the
  // UID box show.
  const auto memo = openInClient({text("Subject", "Figures"), numbers("Amounts", {1, 2.5}),
                                  richText("Body", plainText("Hello John,\r\nthe figures.")), text("A", "x")},
                                 {{"report.txt", "0123456789"}});
  Form1& window = loaded();

  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(window.windowTitle(), "Current UI document in: !!mail.nsf");
  EXPECT_TRUE(control<QLabel>("lastModified")->text().startsWith("Database size: "));
  EXPECT_TRUE(control<QLabel>("lastModified")->text().endsWith(" bytes"));
  EXPECT_TRUE(control<QLabel>("lblVer")->text().startsWith("Ver. "));
  EXPECT_FALSE(control<QPushButton>("cmdScroll")->isVisibleTo(&window));
  EXPECT_GT(control<QComboBox>("cmbFieldType")->count(), 20);
  EXPECT_TRUE(QDir::isAbsolutePath(Globals::state().gDataDir)) << Globals::state().gDataDir.toStdString();
  EXPECT_EQ(control<QStatusBar>("sbrMain")->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));

  // Sorted, every text in the column after the longest name.
  EXPECT_EQ(fieldLines(), (QStringList{"$FILE:   report.txt", "A:       x", "Amounts: 1;2.5",
                                       "Body:    Hello John,\r\nthe figures.", "Subject: Figures"}));
  // Asserted first so that the next line never reads through a null current item.
  ASSERT_TRUE(fields()->currentItem());
  EXPECT_TRUE(fields()->currentItem()->text().startsWith("Body:"));
  // The stored "\r\n" appears as "\r\r\n" in the box, the same doubling of line ends that
  // TheViewerShowsEachItemByItsType sees after each list entry.
  EXPECT_EQ(content()->text(), "Hello John,\r\r\nthe figures.");
  EXPECT_EQ(control<QLineEdit>("txtFieldName")->text(), "Body");
  // The type box names the selected item's type code in parentheses: "(1)" for this Body, "(768)"
  // for the number shown in the viewer test.
  EXPECT_TRUE(control<QComboBox>("cmbFieldType")->currentText().contains("(1)"));
  // After a field is shown, the caret sits at offset 1 with nothing selected.
  EXPECT_EQ(content()->selStart(), 1);
  EXPECT_EQ(content()->selLength(), 0);

  QListWidget* ids = control<QListWidget>("idList");
  ASSERT_EQ(ids->count(), 1);
  // The ID list shows the note ID in upper-case hexadecimal padded to eight digits, so an ID of
  // 0x2F6 would read "000002F6".
  EXPECT_EQ(ids->item(0)->text(), QString::number(memo.noteId, 16).toUpper().rightJustified(8, '0'));
  EXPECT_EQ(control<QLineEdit>("NotesUID")->text(), memo.unid);
  // The counter matches the one row of the ID list; the type filter below leaves it at "1" even
  // when no field line is left.
  EXPECT_EQ(control<QLabel>("lblCounter")->text(), "1");
  EXPECT_EQ(control<QLineEdit>("txtSearch")->text(), "");
  EXPECT_EQ(Globals::state().gDocSource, "UIDOC");
  EXPECT_EQ(Globals::state().gAttachSizes.Count(), 1);
  // Attachment sizes are keyed by the upper-cased file name and hold the byte count: "0123456789"
  // gives 10.
  EXPECT_EQ(Globals::state().gAttachSizes.Item("REPORT.TXT").toString(), "10");
  // Loading must not end the program.
  EXPECT_EQ(ends_.count(), 0);
}

TEST_F(Form1Document, WithoutAClientDatabaseOrDocument) {
  // No database shown: the loader says so and lets go of the client.
  builder().setClientState(true);
  loaded();
  ASSERT_FALSE(boxes_.prompts().empty());
  EXPECT_EQ(boxes_.prompts().back(), "Cann't open DB try again");
  // After the failed open both client handles are cleared.
  EXPECT_FALSE(Globals::state().gSession);
  EXPECT_FALSE(Globals::state().gUIWorkspace);

  // No document open: the first document of the database is loaded.
  boxes_.clear();
  builder().addDocument(mail_, {text("Subject", "first")});
  builder().addDocument(mail_, {text("Subject", "second")});
  // The client shows the database without a note ID, so the loader falls back to the database's
  // first document.
  builder().setClientState(true, mail_);
  // The load runs again through the button's handler on the same window.
  form().cmdGetDoc_Click();
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(fieldLines(), QStringList{"Subject: first"});
  EXPECT_TRUE(content()->text().isEmpty());  // no Body: nothing shown
}

// A client that is not running gets the same prompt as a missing database, and the opened document
// is not listed.
TEST_F(Form1Document, AClientThatDoesNotRunCannotBeRead) {
  openInClient({text("Subject", "x")});
  builder().setClientState(false);
  loaded();
  EXPECT_EQ(boxes_.prompts().back(), "Cann't open DB try again");
  EXPECT_TRUE(fieldLines().isEmpty());
}

TEST_F(Form1Document, FieldTypeListsOnlyTheItemsOfTheChosenType) {
  openInClient({text("Subject", "Figures"), texts("Cats", {"a", "b"}), number("N", 3)}, {{"f.txt", "abc"}});
  loaded();
  QComboBox* type = control<QComboBox>("cmbFieldType");
  // gDocTypes maps a type code, as a string, to the text the type box lists; the filter is driven
  // by that same text.
  const QString textType = Globals::state().gDocTypes.Item("1280").toString();
  type->setEditText(textType);
  click("cmdFldtype");
  // A single text and a text list both fall under this code, the number does not; filtered lines
  // keep a single space after the colon instead of the padded column.
  EXPECT_EQ(fieldLines(), (QStringList{"Cats: a;b", "Subject: Figures"}));
  EXPECT_EQ(type->currentText(), textType);

  type->setEditText(Globals::state().gDocTypes.Item("1084").toString());
  click("cmdFldtype");
  EXPECT_EQ(fieldLines(), QStringList{"$FILE: f.txt"});

  // Text that names no type lists nothing, shows no message and leaves the counter alone.
  type->setEditText("no such type");
  click("cmdFldtype");
  EXPECT_TRUE(fieldLines().isEmpty());
  EXPECT_EQ(control<QLabel>("lblCounter")->text(), "1");
}

TEST_F(Form1Document, TheViewerShowsEachItemByItsType) {
  openInClient({texts("Two", {"a", "b"}), text("One", "x"), number("N", 12.5),
                readers("R", {"CN=Jane Doe/O=Acme"}), text("$FORMULA", "ignored value")},
               {{"data.bin", QByteArray(300, 'z')}});
  loaded();
  selectField("Two");
  // Each list entry is followed by "\r\r\n", the last one included: two entries give
  // "a\r\r\nb\r\r\n".
  EXPECT_EQ(content()->text(), "a\r\r\nb\r\r\n");
  // Rows are sorted with the "$" names first ("$FILE", "$FORMULA", "N", "One", "R", "Two"), so Up
  // from "Two" reaches "R".
  QTest::keyClick(fields(), Qt::Key_Up);  // the keys select as a click does
  EXPECT_EQ(control<QLineEdit>("txtFieldName")->text(), "R");
  EXPECT_EQ(content()->text(), "CN=Jane Doe/O=Acme");
  selectField("One");
  EXPECT_EQ(content()->text(), "x");
  EXPECT_EQ(control<QCheckBox>("chkSummary")->checkState(), Qt::Checked);
  selectField("N");
  EXPECT_EQ(content()->text(), "12.5");
  EXPECT_TRUE(control<QComboBox>("cmbFieldType")->currentText().contains("(768)"));
  selectField("$FILE");
  EXPECT_EQ(content()->text(), "data.bin");
  // The size label shows the attachment's byte count, 300 here.
  EXPECT_EQ(control<QLabel>("lblSize")->text(), "300 bytes");
  selectField("$FORMULA");
  EXPECT_EQ(content()->text(), "ignored value");
  // No busy mark is left open after all these selections.
  EXPECT_EQ(Globals::BusyCount(), 0);
}

TEST_F(Form1Document, SearchHitsAreRed) {
  openInClient({text("T", "xABxab")});
  loaded();
  const struct {
    Qt::CheckState caseBox;
    std::vector<int> red;
  } cases[] = {{Qt::Unchecked, {1, 2, 4, 5}}, {Qt::Checked, {4, 5}}};
  for (const auto& c : cases) {
    // The search settings come before the selection because the red marking is applied when a
    // field is shown.
    control<QLineEdit>("txtSearch")->setText("ab");
    control<QCheckBox>("chkCase")->setCheckState(c.caseBox);
    selectField("T");
    std::vector<int> red;
    for (int i = 0; i < content()->length(); ++i)
      if (content()->colorAt(i) == QColor(255, 0, 0)) red.push_back(i);
    EXPECT_EQ(red, c.red);
  }
  control<QLineEdit>("txtSearch")->clear();
  selectField("T");
  // With the search text cleared, showing the field again leaves no character red.
  for (int i = 0; i < content()->length(); ++i) EXPECT_NE(content()->colorAt(i), QColor(255, 0, 0));
}

TEST_F(Form1Document, TheContentHistoryRecordsEveryTextAndCyclesThroughIt) {
  Form1& window = loaded();
  runtime::RichTextBox* box = content();
  box->setFocus();
  // Each typed key records the box's text, so "a", "ab" and "abc" become entries "1" to "3".
  QTest::keyClicks(box, "abc");
  // The space adds no fourth entry: the count stays at 3.
  QTest::keyClick(box, Qt::Key_Space);
  auto& history = Globals::state().gContentHistory;
  ASSERT_EQ(history.Count(), 3);
  EXPECT_EQ(history.Item("1").toString(), "a");
  EXPECT_EQ(history.Item("3").toString(), "abc");
  EXPECT_TRUE(control<QPushButton>("cmdScroll")->isVisibleTo(&window));

  box->setText("ab");
  // From "ab", entry 2, the button moves on to entry 3, "abc", and then wraps round to entry 1,
  // "a".
  click("cmdScroll");
  EXPECT_EQ(box->text(), "abc");
  click("cmdScroll");
  EXPECT_EQ(box->text(), "a");
  box->setText("not recorded ");  // recorded now, trimmed, as the fourth
  // A text of blanks only is not recorded, and from it the button goes to "a".
  box->setText("  ");
  click("cmdScroll");
  EXPECT_EQ(box->text(), "a");

  // Clearing the history also empties the box and hides both history buttons.
  click("cmdDelRT");
  EXPECT_EQ(history.Count(), 0);
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_FALSE(control<QPushButton>("cmdScroll")->isVisibleTo(&window));
  EXPECT_FALSE(control<QPushButton>("cmdDelRT")->isVisibleTo(&window));
  box->setText("next");
  // Keys go on counting after the clear: four entries had been made, so the next one is "5".
  EXPECT_TRUE(history.Exists("5"));
}

// Only blanks are trimmed: a text's tabs and line ends are part of it, in the history as in a
// "$FILE" or "$FORMULA" line's text.
TEST_F(Form1Document, TrimmingTakesBlanksOnlyAndKeepsTabsAndLineEnds) {
  loaded();
  runtime::RichTextBox* box = content();
  // The leading and trailing spaces go, while the tab and the CR LF stay.
  box->setText(" \tone\r\n ");
  box->setText("two");
  const auto& history = Globals::state().gContentHistory;
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Item(1).toString(), "\tone\r\n");
  click("cmdScroll");
  EXPECT_EQ(box->text(), "\tone\r\n");

  EXPECT_EQ(main_window::fieldTextOf("$FORMULA:  \tSELECT @All\r\n "), "\tSELECT @All\r\n");
}

TEST_F(Form1Document, TheStatusBarShowsTheCaretsLineAndColumn) {
  loaded();
  content()->setText("ab\r\ncd\r\nef");
  content()->setSelStart(8);
  EXPECT_EQ(control<QLabel>("MainText")->text(), "Line 3     Pos 1");
  content()->setSelStart(6);  // before the CR of the second line's CR LF
  EXPECT_EQ(control<QLabel>("MainText")->text(), "Line 2     Pos 3");
  content()->setSelStart(1);
  // Columns count from 1, so offset 1 is Pos 2.
  EXPECT_EQ(control<QLabel>("MainText")->text(), "Line 1     Pos 2");
  EXPECT_TRUE(control<QLabel>("FontInfo")->text().startsWith("Font: "));

  QLabel* overwrite = control<QLabel>("Overwrite");
  const bool before = overwrite->isEnabled();
  // Insert flips the label's enabled state and a second press restores it, whatever state it
  // started in.
  QTest::keyClick(content(), Qt::Key_Insert);
  EXPECT_NE(overwrite->isEnabled(), before);
  QTest::keyClick(content(), Qt::Key_Insert);
  EXPECT_EQ(overwrite->isEnabled(), before);
}

}  // namespace
