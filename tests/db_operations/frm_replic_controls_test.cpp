// The database operations window offers every control its handlers work on, with the kind, caption,
// tool tip, initial text, list flags and font that users and handlers rely on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "db_operations/frm_replic.h"
#include "tests/common/recording_message_boxes.h"

namespace {

// Returns the text a user sees on the widget, chosen by its kind: a button's text, a label's text,
// a line edit's content, a combo box's current entry or a group box's title. Any other kind, such
// as a QListWidget, yields an empty string, so table rows for lists expect "".
QString captionOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

// One row of kControls: the object name that findChild looks up, the exact class name expected,
// the caption as captionOf reads it, and a tool tip that defaults to empty so that three-value
// rows require the control to have no tip.
struct Control {
  const char* name;
  const char* kind;
  const char* caption;
  const char* toolTip = "";
};

// Captions and tips are the program's own texts, spelling included.
const Control kControls[] = {
    // 1. source side
    {"Frame4", "QGroupBox", "1. Select source Server/Database/View "},
    {"lblSourceServer", "QLabel", "Source Server list"},
    {"lstServer", "QComboBox", "Local"},
    {"lblExpand", "QLabel", "Click to expand"},
    {"cmdExpand", "QPushButton", "?"},
    {"lblMaskSource", "QLabel", "DBs search mask:"},
    {"txtMaskSorce", "QLineEdit", ""},
    {"lblTemplate", "QLabel", "Search for Key/Text/docs in View:"},
    {"txtTemplale", "QLineEdit", ""},
    {"cmdClearMe", "QPushButton", ""},
    {"lblClr", "QLabel", "Clear"},
    {"cmdSearch", "QPushButton", "Search the 'Text' in full indexed selected Databases."},
    {"cmdSearchAZ", "QPushButton", "Search key in selected DBs and View",
     "Select DBs and view, the key to search is in the entries of the first (sorted) column. The matched DBs "
     "stays selected."},
    {"cmdSearchInViews", "QPushButton", "Number of documents in selected DBs for the searched view"},
    {"lblDB", "QLabel", "Select source database"},
    {"lstDBNames", "QListWidget", ""},
    {"lblViews", "QLabel", "Select view"},
    {"lstViewNames", "QListWidget", ""},
    {"lblAgents", "QLabel", "Agents (DblClick to RUN)"},
    {"lstAgentNames", "QListWidget", ""},
    {"lblRunAgent", "QLabel", "The Notes program directory must be in the application path."},
    {"cmdPrint", "QPushButton", "Dump list into:"},
    {"Opt_0", "QRadioButton", "DBs"},
    {"Opt_1", "QRadioButton", "Views"},
    {"Opt_2", "QRadioButton", "Agents"},
    {"cmdDelDocs", "QPushButton", "Delete documents from selected view"},
    {"cmdChkAttachments", "QPushButton", "Check attachments in selected DB/View",
     "Attachment wil be extracted to Dump list directory specified"},
    // 2. field replacement
    {"Frame3", "QGroupBox", "2. Replacing fields  (During the copy or move process)"},
    {"lblFind", "QLabel", "Search for (Case sensitiv):"},
    {"txtFind", "QLineEdit", ""},
    {"lblReplace", "QLabel", "Replace by:"},
    {"txtReplace", "QLineEdit", ""},
    {"lblFldList", "QLabel", "Field names and content (mark to replace)"},
    {"fldList", "QListWidget", ""},
    {"cmdClearFldList", "QPushButton", ""},
    {"lblClearFldList", "QLabel", "clear list"},
    {"Command2", "QPushButton", ""},
    {"lblSelectAll", "QLabel", "select all"},
    {"lblNumDocs", "QLabel", "Number of document to find fieds with the search content"},
    {"txtNumDocs", "QLineEdit", "250"},
    {"chkFields", "QCheckBox", "With replacing fields content"},
    {"cmdReplace", "QPushButton",
     "&Replace in Source (Replacing fields content in selected DB/View). Set the check button"},
    // 3. target side
    {"Frame1", "QGroupBox", "3.Target Database and Server. Were the documents are moved or copied in."},
    {"lblTargetServer", "QLabel", "Target Server list"},
    {"lstDesignServer", "QComboBox", "Local"},
    {"lblExpand2", "QLabel", "Click to expand"},
    {"cmdExpand2", "QPushButton", "?"},
    {"lblMaskDest", "QLabel", "DBs search mask:"},
    {"txtMaskDest", "QLineEdit", ""},
    {"lblDB2", "QLabel", "Select target DB"},
    {"lstDBNamesDest", "QListWidget", ""},
    {"cmdCopy", "QPushButton", "&Copy (Copy documents into target DB)"},
    {"cmdMoveDocs", "QPushButton", "&Move (Moves documents into target DB)"},
    // counters and closing
    {"lblDocsSelected", "QLabel", "Selected or documents in the view:"},
    {"txtDocsSelected", "QLineEdit", ""},
    {"lblProc", "QLabel", "Processed documents/items:"},
    {"txtProc", "QLineEdit", ""},
    {"cmdStop", "QPushButton", "&Stop"},
    {"cmdLoadLast", "QPushButton", "&Load last settings"},
    {"cmdEnd", "QPushButton", "&End and save settings"},
};

// The "?" buttons and the buttons without caption keep a proportional font; everything else is
// fixed-pitch.
const QStringList kProportional = {"cmdExpand", "cmdExpand2", "cmdClearMe", "cmdClearFldList", "Command2"};

// For each table row the control must exist, be exactly the named class, and carry the listed
// caption and tip. ASSERT_NE ends the test at the first missing control, because the later checks
// would dereference a null pointer.
TEST(FrmReplicControls, EveryControlHasItsKindCaptionAndTip) {
  frmReplic window;
  // The expected title ends in a space, and the comparison is exact, so that space is required.
  EXPECT_EQ(window.windowTitle(), "Copy / Move / Remove / Replace fields content in Domino Documents ");
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* w = window.findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    // className() gives the most derived class, so a subclass of the expected widget type fails
    // here even though findChild<QWidget*> finds it.
    EXPECT_STREQ(w->metaObject()->className(), c.kind);
    EXPECT_EQ(captionOf(w), QString::fromUtf8(c.caption));
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.toolTip));
  }
}

// txtListToPrint is not in kControls. Its initial text is the file "Dumplist.txt" in the user's
// home folder, built with QDir::filePath so that the separator matches what Qt produces.
TEST(FrmReplicControls, DumpFileDefaultsToTheHomeFolder) {
  frmReplic window;
  auto* box = window.findChild<QLineEdit*>("txtListToPrint");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QDir::home().filePath("Dumplist.txt"));
}

// All five lists must sort, start empty and have the listed selection mode. Only lstDBNames allows
// extended selection, and only fldList has the "checkBoxes" property set.
TEST(FrmReplicControls, ListsHaveTheirSortingSelectionAndCheckBoxFlags) {
  struct ListFlags {
    const char* name;
    QAbstractItemView::SelectionMode selection;
    bool checkBoxes;
  };
  const ListFlags lists[] = {
      {"lstDBNames", QAbstractItemView::ExtendedSelection, false},
      {"lstViewNames", QAbstractItemView::SingleSelection, false},
      {"lstAgentNames", QAbstractItemView::SingleSelection, false},
      {"fldList", QAbstractItemView::SingleSelection, true},
      {"lstDBNamesDest", QAbstractItemView::SingleSelection, false},
  };
  frmReplic window;
  for (const ListFlags& l : lists) {
    SCOPED_TRACE(l.name);
    auto* list = window.findChild<QListWidget*>(l.name);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isSortingEnabled());
    EXPECT_EQ(list->selectionMode(), l.selection);
    // This reads a dynamic property. An unset property converts to false, so the false rows also
    // pass when the property is absent.
    EXPECT_EQ(list->property("checkBoxes").toBool(), l.checkBoxes);
    EXPECT_EQ(list->count(), 0);
  }
}

// The recorder is constructed before the window, so it is in place for anything the window shows
// while it loads, and it is destroyed after the window.
TEST(FrmReplicControls, BoxesAndButtonsStartInTheirDocumentedState) {
  runtime::RecordingMessageBoxes boxes;  // the load finds no Notes installation here
  frmReplic window;
  // Both server combos must be editable so that a server name can be typed, and neither holds an
  // entry here.
  for (const char* name : {"lstServer", "lstDesignServer"}) {
    SCOPED_TRACE(name);
    auto* combo = window.findChild<QComboBox*>(name);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->count(), 0);
  }
  // The counters are display boxes that only the program fills, and their figures stay readable.
  for (const char* name : {"txtDocsSelected", "txtProc"}) {
    SCOPED_TRACE(name);
    auto* display = window.findChild<QLineEdit*>(name);
    EXPECT_FALSE(display->isEnabled());
    EXPECT_EQ(display->palette().color(QPalette::Disabled, QPalette::Text),
              window.palette().color(QPalette::Active, QPalette::Text));
  }
  // The dump choice starts on "DBs", and field replacement starts switched off.
  EXPECT_TRUE(window.findChild<QRadioButton*>("Opt_0")->isChecked());
  EXPECT_FALSE(window.findChild<QRadioButton*>("Opt_1")->isChecked());
  EXPECT_FALSE(window.findChild<QRadioButton*>("Opt_2")->isChecked());
  EXPECT_EQ(window.findChild<QCheckBox*>("chkFields")->checkState(), Qt::Unchecked);

  // isVisible() is true only when the widget and all of its ancestors are shown. Without show()
  // the hidden-label check would pass whatever the label's own state.
  window.show();
  auto* runAgent = window.findChild<QLabel*>("lblRunAgent");
  EXPECT_FALSE(runAgent->isVisible());
  EXPECT_EQ(runAgent->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Every control in the table uses 8 points. QFontInfo reports the font actually resolved, so where
// Consolas is not installed the fallback must still be fixed-pitch. The five proportional buttons
// must not be set to Consolas and must not resolve to a fixed-pitch font.
TEST(FrmReplicControls, ControlsUseConsolasWithAFixedPitchFallback) {
  frmReplic window;
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* w = window.findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->font().pointSize(), 8);
    const bool proportional = kProportional.contains(c.name);
    // For a proportional control such as cmdExpand, proportional is true, so the family must
    // differ from "Consolas". For every other control it must equal it.
    EXPECT_EQ(w->font().family() == "Consolas", !proportional);
    EXPECT_EQ(QFontInfo(w->font()).fixedPitch(), !proportional);
  }
}

// The window has no default button: Enter in a box must not press an unrelated button, nor change
// the box.
TEST(FrmReplicControls, EnterInATextBoxPressesNoButton) {
  // Every push button records its object name when clicked. Any name collected after the key
  // presses means that Enter reached a button.
  runtime::RecordingMessageBoxes boxes;  // the load finds no Notes installation here
  frmReplic window;
  QStringList pressedNames;
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    QObject::connect(button, &QPushButton::clicked,
                     [&pressedNames, button] { pressedNames << button->objectName(); });
  }
  window.show();
  // The count is taken after the window has loaded and been shown, so entries added by the load
  // are included, and only entries added by the key presses would change it.
  const int serverEntries = window.findChild<QComboBox*>("lstServer")->count();
  for (const char* name : {"txtFind", "txtReplace", "txtNumDocs", "txtTemplale", "txtListToPrint"}) {
    SCOPED_TRACE(name);
    auto* box = window.findChild<QLineEdit*>(name);
    box->setFocus();
    // Both the main Return key and the keypad Enter key are sent, so a reaction to either of them
    // is caught.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
  }
  for (const char* name : {"lstServer", "lstDesignServer"}) {
    SCOPED_TRACE(name);
    auto* combo = window.findChild<QComboBox*>(name);
    combo->setFocus();
    // An editable QComboBox by default inserts its edited text into the list on Return, which the
    // count check below would catch.
    QTest::keyClick(combo, Qt::Key_Return);
    // Enter lists the server's databases; it must not also add the typed server to the box.
    EXPECT_EQ(combo->count(), serverEntries);
  }
  // On failure the message names the buttons that fired.
  EXPECT_TRUE(pressedNames.isEmpty()) << pressedNames.join(", ").toStdString();
  // The window must still be open after all the key presses.
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
