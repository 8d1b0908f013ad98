// The design-document copy and move dialog, checked by reading both databases back.
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "form1_fixture.h"
#include "main_window/form2.h"
#include "notes_access/create_object.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_embedded_object.h"
#include "notes_platform/automation/notes_item.h"
#include "runtime/error_box.h"
#include "runtime/run_time_error.h"

namespace {

using notes::sample::items::number;
using notes::sample::items::plainText;
using notes::sample::items::richText;
using notes::sample::items::text;
using notes::sample::items::texts;
namespace na = notes::automation;

// Each Form2 test starts with three databases: src.nsf holding one memo with an attachment, an
// empty dst.nsf, and readonly.nsf. The client runs showing src.nsf, and the global session and
// database point at src.nsf.
class Form2Test : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    source_ = builder().createDatabase({}, QStringLiteral("src.nsf"), QStringLiteral("Source"));
    target_ = builder().createDatabase({}, QStringLiteral("dst.nsf"), QStringLiteral("Target"));
    notes::store::Acl readOnly;
    // Reader access gives the fixture's user no right to create documents there, which the refusal
    // tests depend on.
    readOnly.set({builder().userName(), notes::store::AccessLevel::Reader, false, false, {}});
    builder().createDatabase({}, QStringLiteral("readonly.nsf"), QStringLiteral("No create"), readOnly);
    memo_ = builder().addDocument(
        source_,
        {text(QStringLiteral("Form"), QStringLiteral("Memo")),
         texts(QStringLiteral("Subject"), {QStringLiteral("Old 1 title"), QStringLiteral("Keep")}),
         number(QStringLiteral("Count"), 15),
         richText(QStringLiteral("Body"), plainText(QStringLiteral("Line 1")))},
        {{QStringLiteral("file1.txt"), QByteArray("attached")}});
    builder().setClientState(true, source_);
    // A "Notes.NotesSession" is bound to the running client. The copy test later checks that gDb
    // still reads src.nsf after the dialog has run.
    Globals::state().gSession = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession"));
    Globals::state().gDb = Globals::state().gSession->GetDatabase({}, QStringLiteral("src.nsf"));
  }

  // The dialog as the main window's button shows it, with the document-list line current.
  Form2* open(const QString& idLine) {
    // The dialog reads the current line of the main window's idList while it loads, so the line is
    // appended and made current before the dialog is built.
    auto* idList = control<QListWidget>("idList");
    idList->addItem(idLine);
    idList->setCurrentRow(idList->count() - 1);
    // The dialog is parented to the main window and shown modelessly here. Tests call its handlers
    // directly or click its buttons.
    auto* dialog = new Form2(form_.get());
    dialog->show();
    return dialog;
  }
  void chooseTarget(Form2* dialog, const QString& path) {
    selectEntry(dialog->findChild<QListWidget*>("lstDBNamesDest"), path);
  }
  // The note ID is printed as uppercase hexadecimal, so noteId 2294 gives "8F6". The dialog
  // expects this form in txtDocID, bare or after "  # ".
  QString memoId() const { return QString::number(memo_.noteId, 16).toUpper(); }

  // Every document of a database as a fresh session reads it.
  std::vector<std::shared_ptr<na::NotesDocument>> documents(const QString& path) {
    // A separate back-end session reads the stored state without using the globals that the dialog
    // changes.
    auto session = Globals::CreateObject<na::NotesSession>(QStringLiteral("Lotus.NotesSession"));
    session->Initialize();
    auto all = session->GetDatabase({}, path)->Search(QStringLiteral("@All"), QVariant(), 0);
    std::vector<std::shared_ptr<na::NotesDocument>> out;
    // Documents are collected until GetNextDocument returns null, so an empty database yields an
    // empty vector.
    for (auto doc = all->GetFirstDocument(); doc; doc = all->GetNextDocument(doc)) out.push_back(doc);
    return out;
  }

  notes::sample::DatabaseRef source_, target_;
  notes::sample::NoteRef memo_;
};

TEST_F(Form2Test, LoadTakesTheSourceAndTheIdFromTheMainWindow) {
  Form2* dialog = open(QStringLiteral("Memo  # ") + memoId());
  // The local source reads "!!src.nsf": nothing before the two marks, then the path. The three
  // destination entries are the three databases from SetUp.
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtSourceDB")->text(), QStringLiteral("!!src.nsf"));
  EXPECT_EQ(dialog->findChild<QLineEdit*>("txtDocID")->text(), memoId());
  EXPECT_EQ(dialog->findChild<QComboBox*>("lstDesignServer")->currentText(), QStringLiteral("Local"));
  EXPECT_EQ(dialog->findChild<QListWidget*>("lstDBNamesDest")->count(), 3);

  // Expanding leaves the label at "Local". Only pressing Return in the server box relabels it with
  // the server's databases, and the dialog stays open.
  dialog->cmdExpand2_Click();
  EXPECT_EQ(dialog->findChild<QLabel*>("lblDB2")->text(), QStringLiteral("Local"));
  QTest::keyClick(dialog->findChild<QComboBox*>("lstDesignServer"), Qt::Key_Return);
  EXPECT_EQ(dialog->findChild<QLabel*>("lblDB2")->text(), QStringLiteral("Databases on: Local"));
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Form2Test, CopyWithoutSearchTextStoresAnExactCopyAndKeepsTheSource) {
  // The bare hex ID, without a title and "  # ", is enough for the dialog to find the memo.
  Form2* dialog = open(memoId());
  chooseTarget(dialog, QStringLiteral("dst.nsf"));
  QTest::mouseClick(dialog->findChild<QPushButton*>("cmdCopy"), Qt::LeftButton);

  // A successful copy shows no box and hides the dialog. Afterwards gDoc is empty and gDb has not
  // moved off the source.
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_FALSE(dialog->isVisible());
  const auto copies = documents(QStringLiteral("dst.nsf"));
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->GetItemValue(QStringLiteral("Subject")),
            (QVariantList{QStringLiteral("Old 1 title"), QStringLiteral("Keep")}));
  // The number is read back as a double, 15.0.
  EXPECT_EQ(copies[0]->GetItemValue(QStringLiteral("Count")), QVariantList{15.0});
  EXPECT_EQ(documents(QStringLiteral("src.nsf")).size(), 1u);
  EXPECT_FALSE(Globals::state().gDoc);
  EXPECT_EQ(Globals::state().gDb->FilePath(), QStringLiteral("src.nsf"));
}

TEST_F(Form2Test, MoveWithSearchTextReplacesValuesInTheirTypesAndLeavesOtherItemsAsTheyWere) {
  // The search and replace texts are set in the main window before the dialog opens, so the dialog
  // takes them from there.
  control<QLineEdit>("txtSearch")->setText(QStringLiteral("1"));
  control<QLineEdit>("txtReplace")->setText(QStringLiteral("2"));
  Form2* dialog = open(memoId());
  chooseTarget(dialog, QStringLiteral("dst.nsf"));
  dialog->cmdMoveDocs_Click();

  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_TRUE(documents(QStringLiteral("src.nsf")).empty());
  const auto copies = documents(QStringLiteral("dst.nsf"));
  ASSERT_EQ(copies.size(), 1u);
  const auto& copy = copies[0];
  EXPECT_EQ(copy->GetItemValue(QStringLiteral("Subject")),
            (QVariantList{QStringLiteral("Old 2 title"), QStringLiteral("Keep")}));
  // 768 is the type code the rows in item_values_test.cpp use for numbers. The replacement turns
  // 15 into 25 and keeps the item a number.
  EXPECT_EQ(copy->GetFirstItem(QStringLiteral("Count"))->Type(), 768);
  EXPECT_EQ(copy->GetItemValue(QStringLiteral("Count")), QVariantList{25.0});
  // Rich text and the attachment, whose name holds the search text too, are as the copy got them.
  auto body = std::dynamic_pointer_cast<na::NotesRichTextItem>(copy->GetFirstItem(QStringLiteral("Body")));
  ASSERT_TRUE(body);
  EXPECT_EQ(body->GetFormattedText(false, 0), QStringLiteral("Line 1"));
  auto attachment = copy->GetAttachment(QStringLiteral("file1.txt"));
  ASSERT_TRUE(attachment);
  EXPECT_EQ(attachment->FileSize(), 8);
}

TEST_F(Form2Test, ATargetWithoutTheRightToCreateDocumentsChangesNothing) {
  Form2* dialog = open(memoId());
  // Copy and move are each tried against the read-only target in the same dialog. The boxes are
  // cleared on each pass so every pass must show its own single error.
  for (const bool move : {false, true}) {
    boxes_.clear();
    chooseTarget(dialog, QStringLiteral("readonly.nsf"));
    move ? dialog->cmdMoveDocs_Click() : dialog->cmdCopy_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u) << move;
    // The error prompt ends with the procedure and form names, so the copy and move failures can
    // be told apart.
    EXPECT_TRUE(boxes_.shown()[0].prompt.endsWith((move ? QStringLiteral("in procedure cmdMoveDocs_Click")
                                                        : QStringLiteral("in procedure cmdCopy_Click")) +
                                                  QStringLiteral(" of Formular Form2")))
        << boxes_.shown()[0].prompt.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(documents(QStringLiteral("src.nsf")).size(), 1u);
    EXPECT_TRUE(documents(QStringLiteral("readonly.nsf")).empty());
  }
}

TEST_F(Form2Test, AnEmptyOrUnknownIdCopiesNothing) {
  const struct {
    const char* id;
    bool move;
    const char* message;  // nullptr: none
  } cases[] = {
      {"", false, "not enough privilege to copy/Element is write protected!"},
      {"", true, nullptr},
      {"FFF8", false, nullptr},
  };
  // The dialog is opened once with no idList line, and each case writes its ID straight into
  // txtDocID.
  Form2* dialog = open(QString());
  for (const auto& c : cases) {
    boxes_.clear();
    dialog->show();  // hidden after each try, loaded once
    dialog->findChild<QLineEdit*>("txtDocID")->setText(QLatin1String(c.id));
    chooseTarget(dialog, QStringLiteral("dst.nsf"));
    c.move ? dialog->cmdMoveDocs_Click() : dialog->cmdCopy_Click();
    // Only an empty ID with copy reports the privilege message. An empty ID with move, and an
    // unknown ID, close the dialog silently.
    EXPECT_EQ(boxes_.prompts(),
              c.message ? std::vector<QString>{QLatin1String(c.message)} : std::vector<QString>{})
        << c.id;
    EXPECT_FALSE(dialog->isVisible()) << c.id;
  }
  // None of the three cases stores anything in dst.nsf or removes the memo from src.nsf.
  EXPECT_TRUE(documents(QStringLiteral("dst.nsf")).empty());
  EXPECT_EQ(documents(QStringLiteral("src.nsf")).size(), 1u);
}

TEST_F(Form2Test, WithoutACurrentDatabaseTheDialogStaysAndSaysSo) {
  Form2* dialog = open(memoId());
  // A back-end session has no current database, so swapping it in makes the copy fail to open its
  // source.
  auto backEnd = Globals::CreateObject<na::NotesSession>(QStringLiteral("Lotus.NotesSession"));
  backEnd->Initialize();
  Globals::state().gSession = backEnd;
  dialog->cmdCopy_Click();
  // The dialog stays open after this failure, unlike the empty or unknown ID cases.
  EXPECT_EQ(boxes_.prompts(), std::vector<QString>{QStringLiteral("Cann't open DB try again")});
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(documents(QStringLiteral("dst.nsf")).empty());
}

}  // namespace

namespace {

TEST_F(Form2Test, TheMainWindowsButtonShowsTheDialogModallyAndItsCloseBoxUnloadsIt) {
  QString sourceShown;
  // The button opens the dialog modally. This zero-delay timer runs inside that modal loop, reads
  // the dialog and closes it, which lets mouseClick return.
  QTimer::singleShot(0, [&] {
    auto* dialog = form_->findChild<Form2*>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isModal());
    sourceShown = dialog->findChild<QLineEdit*>("txtSourceDB")->text();
    dialog->close();
  });
  QTest::mouseClick(control<QPushButton>("cmdDocCopy"), Qt::LeftButton);
  EXPECT_EQ(sourceShown, QStringLiteral("!!src.nsf"));
  // Closing the dialog clears the global session.
  EXPECT_FALSE(Globals::state().gSession);  // unloading releases the session
  // The dialog is only scheduled for deletion, so deferred deletes are delivered before checking
  // that it is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form_->findChild<Form2*>());
}

}  // namespace

namespace {

// The forms of a database, by title, as a fresh session reads them.
QStringList formTitles(const QString& path) {
  auto session = Globals::CreateObject<na::NotesSession>(QStringLiteral("Lotus.NotesSession"));
  session->Initialize();
  auto db = session->GetDatabase({}, path);
  // The note collection selects forms only. It is built before its IDs are read, and iteration
  // stops at an empty ID.
  auto forms = db->CreateNoteCollection(false);
  forms->setSelector(na::NoteSelector::Forms, true);
  forms->BuildCollection();
  QStringList titles;
  for (QString id = forms->GetFirstNoteID(); !id.isEmpty(); id = forms->GetNextNoteID(id))
    titles << db->GetDocumentByID(id)->GetItemValue(QStringLiteral("$TITLE")).value(0).toString();
  return titles;
}

TEST_F(Form2Test, ADesignNoteIsCopiedWhereTheUserMayCreateDocumentsAndRefusedElsewhere) {
  // The form's line is built in the same "title  # hex ID" form the main window lists.
  const auto form = builder().addForm(source_, {QStringLiteral("Invoice|inv"), {}});
  const QString line = QStringLiteral("Invoice  # ") + QString::number(form.noteId, 16).toUpper();
  Form2* dialog = open(line);
  chooseTarget(dialog, QStringLiteral("readonly.nsf"));
  // Copying the form to the read-only target is refused and leaves no form there. Moving it to
  // dst.nsf succeeds and removes it from the source.
  dialog->cmdCopy_Click();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_TRUE(
      boxes_.shown()[0].prompt.endsWith(QStringLiteral("in procedure cmdCopy_Click of Formular Form2")));
  EXPECT_TRUE(formTitles(QStringLiteral("readonly.nsf")).isEmpty());

  boxes_.clear();
  chooseTarget(dialog, QStringLiteral("dst.nsf"));
  dialog->cmdMoveDocs_Click();
  EXPECT_TRUE(boxes_.shown().empty());
  EXPECT_EQ(formTitles(QStringLiteral("dst.nsf")), QStringList{QStringLiteral("Invoice|inv")});
  EXPECT_TRUE(formTitles(QStringLiteral("src.nsf")).isEmpty());
}

}  // namespace
