// Adding, overwriting, replacing, deleting and searching fields, checked in the stored document.
#include "form1_client_fixture.h"
#include "notes_platform/capi/timedate.h"

namespace {

using namespace notes::sample::items;

class Form1Editor : public Form1ClientTest {
 protected:
  // Uses the display text that gDocTypes gives for the code, the text the window itself lists; a
  // malformed text such as "Text (1280" is refused by AddField.
  void setType(const char* code) {
    control<QComboBox>("cmbFieldType")->setEditText(Globals::state().gDocTypes.Item(code).toString());
  }
  // Fills the name, the type and the content, then clicks Add; the callers check the stored
  // document rather than the box.
  void add(const QString& name, const char* code, const QString& text) {
    control<QLineEdit>("txtFieldName")->setText(name);
    setType(code);
    content()->setText(text);
    click("cmdAddField");
  }
};

// Each Add reloads the document, so the new name shows up among the field lines.
TEST_F(Form1Editor, AddStoresTheValueOfTheChosenTypeAndShowsTheDocumentAgain) {
  const auto memo = openInClient({text("Subject", "x")});
  loaded();
  const struct {
    const char* name;
    const char* code;
    const char* text;
    QVariantList stored;
  } cases[] = {
      {"Half", "768", "12.5", {12.0}},
      {"HalfUp", "768", "13.5", {14.0}},
      {"Cats", "1280", "a\r\nb", {"a", "b"}},
      {"Readers", "1075", "CN=Jane Doe/O=Acme", {"CN=Jane Doe/O=Acme"}},
      {"Dates", "1024", "3/5/2024\r\nno date\r\n4/1/2024", {QDate(2024, 3, 5), QDate(2024, 4, 1)}},
  };
  for (const auto& c : cases) {
    add(c.name, c.code, c.text);
    EXPECT_TRUE(boxes_.shown().empty()) << c.name;
    const QVariantList values = storedValues(memo, c.name);
    EXPECT_EQ(values, c.stored) << c.name;
    // The lines are joined so that a single contains() can search every row for the new name.
    EXPECT_TRUE(fieldLines().join('|').contains(QString::fromLatin1(c.name) + ":")) << c.name;
  }
  // The Readers item is stored with its readers flag set, not only as a text value.
  EXPECT_TRUE(stored(memo)->GetFirstItem("Readers")->IsReaders());
  EXPECT_EQ(stored(memo)->GetFirstItem("Cats")->Type(), 1280);

  // With type code 1 the item is created with that type, whatever the content holds.
  add("Notes", "1", "ignored");
  EXPECT_EQ(stored(memo)->GetFirstItem("Notes")->Type(), 1);
}

TEST_F(Form1Editor, AddRefusesWhatItCannotWriteAndChangesNothing) {
  const auto memo = openInClient({text("Subject", "x")});
  loaded();
  // An existing name is refused even when a different type is chosen.
  add("Subject", "1280", "other");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Item name allready exits!");
  EXPECT_EQ(boxes_.shown()[0].title, "Add field");

  boxes_.clear();
  // Code 25 has no writer: the prompt comes with the exclamation icon.
  add("Mime", "25", "x");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Not implemented for the field type !!");
  EXPECT_EQ(boxes_.shown()[0].title, "Lorquin");
  EXPECT_EQ(boxes_.shown()[0].icon(), runtime::vbExclamation);

  boxes_.clear();
  // Text that is no number is refused as a type mismatch.
  add("Count", "768", "abc");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Type mismatch (please Reload the document again)");
  EXPECT_EQ(boxes_.shown()[0].title, "Error in AddField");

  boxes_.clear();
  control<QLineEdit>("txtFieldName")->setText("Broken");
  // A type text without its closing parenthesis also ends in an AddField error.
  control<QComboBox>("cmbFieldType")->setEditText("Text (1280");
  click("cmdAddField");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, "Error in AddField");

  const auto doc = stored(memo);
  // None of the refused adds left an item behind, and Subject kept its value.
  for (const char* name : {"Mime", "Count", "Broken"}) EXPECT_FALSE(doc->HasItem(name)) << name;
  EXPECT_EQ(doc->GetItemValue("Subject"), QVariantList{"x"});
}

TEST_F(Form1Editor, OverwriteWritesTheSelectedItemFromTheContentBox) {
  const auto memo = openInClient({numbers("Three", {1, 2, 3}), number("One", 1), text("T", "old"),
                                  texts("L", {"p", "q"}), richText("Body", plainText("keep me"))});
  loaded();
  const struct {
    const char* name;
    const char* text;
    QVariantList stored;
  } cases[] = {
      {"Three", "5", {5.0, 0.0, 0.0}},
      {"One", "5\r\n6", {5.0}},
      {"T", "", {""}},
      {"L", "a\rx\r\nb", {"a", "b"}},
  };
  for (const auto& c : cases) {
    selectField(c.name);
    content()->setText(c.text);
    click("cmdOverwrite");
    EXPECT_TRUE(boxes_.shown().empty()) << c.name;
    EXPECT_EQ(storedValues(memo, c.name), c.stored) << c.name;
  }
  // The reload selected Body again; it stayed as it was.
  EXPECT_EQ(stored(memo)->GetFirstItem("Body")->Text(), "keep me");

  // Flags follow the check boxes, also for an item whose value the overwrite cannot write.
  selectField("Body");
  control<QCheckBox>("chkSigned")->setCheckState(Qt::Checked);
  // The search text is cleared so that the Body overwrite does not turn into a search-and-replace,
  // as in the next test.
  control<QLineEdit>("txtSearch")->clear();
  click("cmdOverwrite");
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_TRUE(stored(memo)->GetFirstItem("Body")->IsSigned());
  selectField("T");
  // A partially checked box counts as set.
  control<QCheckBox>("chkProtected")->setCheckState(Qt::PartiallyChecked);
  click("cmdOverwrite");
  EXPECT_TRUE(stored(memo)->GetFirstItem("T")->IsProtected());
}

// With a search text, an overwrite of rich text replaces every match without regard to case, so
// "John" and "JOHN" both become "Mary"; with an empty replace text it refuses.
TEST_F(Form1Editor, OverwriteOfRichTextReplacesTheSearchText) {
  const auto memo = openInClient({richText("Body", plainText("Dear John, hello JOHN"))});
  loaded();
  control<QLineEdit>("txtSearch")->setText("john");
  selectField("Body");
  click("cmdOverwrite");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Replace text is empty!!");
  EXPECT_EQ(boxes_.shown()[0].title, "Error in Overwrite");

  control<QLineEdit>("txtReplace")->setText("Mary");
  click("cmdOverwrite");
  EXPECT_EQ(stored(memo)->GetFirstItem("Body")->Text(), "Dear Mary, hello Mary");
}

TEST_F(Form1Editor, ReplaceInEveryItemLeavesAttachmentsAndUnmatchedItemsAlone) {
  const auto memo = openInClient(
      {number("N", 12), text("T", "a1b"), text("Other", "none"), richText("Body", plainText("item 1"))},
      {{"file1.txt", "content"}});
  loaded();
  control<QLineEdit>("txtSearch")->setText("1");
  control<QLineEdit>("txtReplace")->setText("9");
  click("cmdSearchReplaceAll");
  EXPECT_TRUE(boxes_.shown().empty());
  const auto doc = stored(memo);
  // The number is replaced through its text: 12 becomes "92" and is stored as 92.
  EXPECT_EQ(doc->GetItemValue("N"), QVariantList{92.0});
  EXPECT_EQ(doc->GetItemValue("T"), QVariantList{"a9b"});
  EXPECT_EQ(doc->GetFirstItem("Body")->Text(), "item 9");
  // The attachment's name held the search text: it is still the same attachment.
  ASSERT_TRUE(doc->GetAttachment("file1.txt"));
  // The attachment item keeps its type code 1084.
  EXPECT_EQ(doc->GetFirstItem("$FILE")->Type(), 1084);

  control<QLineEdit>("txtReplace")->clear();
  click("cmdSearchReplaceAll");
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].prompt, "Search or Replace fields are empty !!");
  EXPECT_EQ(boxes_.shown()[0].title, "Replace all fields");
}

TEST_F(Form1Editor, ReplaceInTheBoxOnlyChangesTheBox) {
  const auto memo = openInClient({text("T", "abcab")});
  loaded();
  selectField("T");
  control<QLineEdit>("txtSearch")->setText("ab");
  control<QLineEdit>("txtReplace")->setText("X");
  click("cmdReplace");
  EXPECT_EQ(content()->text(), "XcX");
  // Only the box changes; the stored item still holds "abcab".
  EXPECT_EQ(storedValues(memo, "T"), QVariantList{"abcab"});
}

TEST_F(Form1Editor, SearchFindsTheNextLineAndStartsAgainAtTheTop) {
  openInClient({text("A", "needle"), text("B", "hay"), text("C", "NEEDLE")});
  loaded();
  control<QLineEdit>("txtSearch")->setText("needle");
  control<QCheckBox>("chkCase")->setCheckState(Qt::PartiallyChecked);  // grayed: without case
  const QString expected[] = {"A", "C", "A"};
  for (const QString& name : expected) {
    // Enter searches from the current row: "A", then "C", whose upper-case text matches without
    // case, then back round to "A".
    QTest::keyClick(control<QLineEdit>("txtSearch"), Qt::Key_Return);
    ASSERT_TRUE(fields()->currentItem());
    EXPECT_TRUE(fields()->currentItem()->text().startsWith(name + ":")) << name.toStdString();
    EXPECT_EQ(control<QLineEdit>("txtFieldName")->text(), name);
  }
  control<QCheckBox>("chkCase")->setCheckState(Qt::Checked);
  control<QLineEdit>("txtSearch")->setText("NEEDLE");
  // With case checked, "NEEDLE" matches only "C".
  click("cmdSearch");
  EXPECT_TRUE(fields()->currentItem()->text().startsWith("C:"));
  control<QLineEdit>("txtSearch")->setText("absent");
  click("cmdSearch");
  // A text that is not found keeps the current row and shows no message.
  EXPECT_TRUE(fields()->currentItem()->text().startsWith("C:"));
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(Form1Editor, DeleteRemovesTheSelectedItem) {
  const auto memo = openInClient({text("A", "x"), text("B", "y")});
  loaded();
  click("cmdDelField");  // nothing selected: nothing happens
  EXPECT_TRUE(stored(memo)->HasItem("A"));
  selectField("A");
  click("cmdDelField");
  EXPECT_FALSE(stored(memo)->HasItem("A"));
  EXPECT_TRUE(stored(memo)->HasItem("B"));
  // After the delete the list is reloaded, and the name and content boxes are emptied.
  EXPECT_EQ(fieldLines(), QStringList{"B: y"});
  EXPECT_TRUE(content()->text().isEmpty());
  EXPECT_EQ(control<QLineEdit>("txtFieldName")->text(), "");
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace

namespace {

class Form1EditorSaves : public Form1Editor {
 protected:
  // Requires exactly one box, titled as an overwrite error, whose prompt ends with the reload hint
  // and contains part; an empty part checks only the ending.
  void expectOverwriteError(const char* part) {
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, "Error in Overwrite");
    EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith(" (please Reload the document again)"));
    EXPECT_TRUE(boxes_.shown()[0].prompt.contains(QLatin1String(part)))
        << boxes_.shown()[0].prompt.toStdString();
  }
};

TEST_F(Form1EditorSaves, AnOverwriteWhoseSaveIsRefusedIsReported) {
  notes::store::Acl readerOnly;
  // The only ACL entry gives the fixture's user Reader access, so saving a change is refused.
  readerOnly.set({builder().userName(), notes::store::AccessLevel::Reader, false, false, {}});
  const auto readDb =
      builder().createDatabase({}, QStringLiteral("read.nsf"), QStringLiteral("Read"), readerOnly);
  const auto readOnly = builder().addDocument(readDb, {text("T", "old")});
  builder().setClientState(true, readDb, readOnly.noteId);
  loaded();
  selectField("T");
  content()->setText("new");
  click("cmdOverwrite");
  expectOverwriteError("not authorized");
  EXPECT_EQ(storedValues(readOnly, "T"), QVariantList{"old"});
}

TEST_F(Form1EditorSaves, AnOverwriteOfADocumentAnotherSessionDeletedIsReported) {
  const auto memo = openInClient({text("T", "old")});
  loaded();
  selectField("T");
  // The document is removed behind the window's back after the item was selected.
  ASSERT_TRUE(stored(memo)->Remove(true));
  content()->setText("new");
  click("cmdOverwrite");
  expectOverwriteError("nonexistent");
}

TEST_F(Form1EditorSaves, AnOverwriteWithAListThePlatformRefusesIsReported) {
  const auto memo = openInClient({text("T", "old")});
  loaded();
  selectField("T");
  QString lines;
  // 70000 lines make a list the platform refuses, and the stored value stays "old".
  for (int i = 0; i < 70000; ++i) lines += QStringLiteral("x\r\n");
  content()->setText(lines);
  click("cmdOverwrite");
  expectOverwriteError("");
  EXPECT_EQ(storedValues(memo, "T"), QVariantList{"old"});
}

TEST_F(Form1EditorSaves, AnOverwriteWhoseValueIsRefusedSavesNothing) {
  const auto memo =
      openInClient({time("Due", nnotes::timedate::fromDate(QDate(2024, 3, 31))), text("T", "x")});
  loaded();
  selectField("Due");
  // The protected flag set here is not saved either, since the refused value stops the whole save.
  control<QCheckBox>("chkProtected")->setCheckState(Qt::Checked);
  content()->setText("no date");
  click("cmdOverwrite");
  expectOverwriteError("Type mismatch");
  const auto item = stored(memo)->GetFirstItem("Due");
  EXPECT_EQ(item->Type(), 1024);
  EXPECT_EQ(item->Values().toList(), QVariantList{QDate(2024, 3, 31)});
  EXPECT_FALSE(item->IsProtected());
}

// Item names that hold ": " as the hostile run used them; each row acts on the item it shows.
TEST_F(Form1EditorSaves, EachFieldListRowActsOnTheItemItShows) {
  const auto memo = openInClient({text("Subject", "real subject")});
  loaded();
  // The name holds ": ", so its row starts like the row of the real Subject.
  add("Subject: evil", "1280", "evil value");
  EXPECT_TRUE(boxes_.shown().empty());
  ASSERT_EQ(storedValues(memo, "Subject: evil"), QVariantList{"evil value"});

  QListWidget* list = fields();
  // The window is shown so that the rows are laid out and visualItemRect gives real points to
  // click.
  form().show();
  const auto clickRow = [&](const QString& startsWith) {
    // Only the added row starts with "Subject: evil"; the real row has padding spaces after
    // "Subject:".
    const auto rows = list->findItems(startsWith, Qt::MatchStartsWith);
    ASSERT_EQ(rows.size(), 1) << startsWith.toStdString();
    // Scrolled into view first so that the click point lies inside the viewport.
    list->scrollToItem(rows.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows.front()).center());
  };
  clickRow("Subject: evil");
  EXPECT_EQ(content()->text(), "evil value");
  EXPECT_EQ(control<QLineEdit>("txtFieldName")->text(), "Subject: evil");

  content()->setText("overwritten");
  click("cmdOverwrite");
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(storedValues(memo, "Subject: evil"), QVariantList{"overwritten"});
  // The overwrite reached the added item only; the real Subject is untouched.
  EXPECT_EQ(storedValues(memo, "Subject"), QVariantList{"real subject"});

  clickRow("Subject: evil");
  click("cmdDelField");
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_FALSE(stored(memo)->HasItem("Subject: evil"));
  EXPECT_EQ(storedValues(memo, "Subject"), QVariantList{"real subject"});
}

}  // namespace
