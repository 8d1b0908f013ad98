// Every control that the windows' handlers rely on exists under its name, of its kind, with its
// design-time caption or text, tool tip and list behaviour.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <map>
#include <optional>

#include "main_window/dir_list_box.h"
#include "main_window/file_list_box.h"
#include "main_window/frm_dump_to_file.h"
#include "qt_printers.h"
#include "runtime/rich_text_box.h"
#include "tests/common/recording_message_boxes.h"
#include "window_factory.h"

namespace {

struct ControlCase {
  const char* window;
  const char* name;
  const char* kind;                               // class name the control must inherit
  std::optional<QString> caption = std::nullopt;  // caption, title or initial text; unchecked when absent
  QString toolTip = {};
};

// The windows are created once for all cases, as the program keeps them, and closed with the suite.
std::map<QString, std::unique_ptr<QWidget>>& windows() {
  static std::map<QString, std::unique_ptr<QWidget>> all;
  return all;
}

QWidget* window(const QString& name) {
  auto& slot = windows()[name];
  if (!slot) slot = createWindow(name);
  return slot.get();
}

class WindowControls : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { windows().clear(); }
};

QObject* control(const ControlCase& c) {
  QWidget* w = window(c.window);
  return QString(c.name) == c.window ? w : w->findChild<QObject*>(c.name);
}

QString captionOf(const QObject* o) {
  if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(o)) return e->text();
  if (auto* r = qobject_cast<const runtime::RichTextBox*>(o)) return r->text();
  if (auto* t = qobject_cast<const QTextEdit*>(o)) return t->toPlainText();
  if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
  if (auto* m = qobject_cast<const QMenu*>(o)) return m->title();
  if (auto* c = qobject_cast<const QComboBox*>(o)) return c->currentText();
  if (auto* a = qobject_cast<const QAction*>(o)) return a->text();
  if (auto* w = qobject_cast<const QWidget*>(o); w && w->isWindow()) return w->windowTitle();
  return {};
}

QString toolTipOf(const QObject* o) {
  if (auto* w = qobject_cast<const QWidget*>(o)) return w->toolTip();
  if (auto* a = qobject_cast<const QAction*>(o)) return a->toolTip() == a->text() ? QString() : a->toolTip();
  return {};
}

std::vector<ControlCase> controlCases() {
  const char* B = "QPushButton";
  const char* T = "QLineEdit";
  const char* L = "QLabel";
  const char* X = "QCheckBox";
  const char* LB = "QListWidget";
  const char* CB = "QComboBox";
  const char* CL = "main_window::ClickableLabel";
  return {
      // The main window.
      {"Form1", "Form1", "QMainWindow", "Tessivar"},
      {"Form1", "lblVer", L, ""},
      {"Form1", "lblTime", L, ""},
      {"Form1", "Timer2", "QTimer"},
      {"Form1", "sbrMain", "QStatusBar"},
      {"Form1", "MainText", L, ""},
      {"Form1", "FontInfo", L, ""},
      {"Form1", "Overwrite", L},
      {"Form1", "mnuBar", "QMenu", "Options"},
      {"Form1", "mnuBarShow", "QAction", "Show"},
      {"Form1", "mnuBarHide", "QAction", "Hide"},
      {"Form1", "mnuBarExit", "QAction", "Exit"},
      {"Form1", "cmdCMRcoll", B, "CMRR Coll.", "Copy Move Remove or replace all documents in a view"},
      {"Form1", "cmdEnd", B, "&End"},
      {"Form1", "cmdScroll", B, ""},
      {"Form1", "cmdDelRT", B, ""},
      {"Form1", "fldList", LB},
      {"Form1", "idList", LB},
      {"Form1", "cmdGetDoc", B, "Get UI &doc content"},
      {"Form1", "cmdFldtype", B, "Field t&ype"},
      {"Form1", "lastModified", CL},
      {"Form1", "txtFieldContent", "runtime::RichTextBox", ""},
      {"Form1", "lblContent", L, "Content:"},
      {"Form1", "txtFieldName", T, ""},
      {"Form1", "lblFieldName", L, "Field name:"},
      {"Form1", "chkSummary", X, "Summary"},
      {"Form1", "chkEncrypted", X, "Encrypted"},
      {"Form1", "chkSigned", X, "Signed"},
      {"Form1", "chkProtected", X, "Protected"},
      {"Form1", "lblSize", L, ""},
      {"Form1", "cmbFieldType", CB, ""},
      {"Form1", "NotesUID", T, ""},
      {"Form1", "txtSearch", T, ""},
      {"Form1", "txtReplace", T, ""},
      {"Form1", "fraSearchReplace", "QGroupBox", "Search/replace text"},
      {"Form1", "chkCase", X, "Case sensitive"},
      {"Form1", "chkProfile", X, "In Collection list"},
      {"Form1", "lblCounter", L, ""},
      {"Form1", "cmdAddField", B, "&Add new field"},
      {"Form1", "cmdOverwrite", B, "&Overwrite doc",
       "Overwrites the current field by the new 'Content' text. For RT field make Search and Replace."},
      {"Form1", "cmdSearchReplaceAll", B, "Search re&place all fields",
       "Replaces all occurences of 'Search text' by 'Replace text' in all current document fields."},
      {"Form1", "cmdReplace", B, "&Replace",
       "Replaces the searched text in the Content box only. To replace the field click the 'Overwrite doc'  "
       "button."},
      {"Form1", "cmdSearch", B, "&Search", "Searches the next field."},
      {"Form1", "cmdDelField", B, "De&lete field"},
      {"Form1", "cmdExtractAtt", B, "Extract attachments"},
      {"Form1", "cmdLoadAtt", B, "Load att. into RT field"},
      {"Form1", "lblCollection", L, "Collection documents: (DblClick)"},
      {"Form1", "cmdGetProfiels", B, "&Search for profiles"},
      {"Form1", "cmdidList", B, "&View selected", "Displays fields content of selected design."},
      {"Form1", "cmdCollbyFormula", B, "Collection by formula",
       "Type a view formula below and create a collection"},
      {"Form1", "cmdChkFields", B, "Fields content",
       "Select design forms and field name. Lists all fields contents."},
      {"Form1", "cmdFieldTypes", B, "Field names by Type",
       "Select design forms and field type. Lists all designs fields by type selected."},
      {"Form1", "cmdDelete", B, "Del marked documents"},
      {"Form1", "cmdRemColl", B, "R", "Remove selected items from list"},
      {"Form1", "cmdDelFieldInCol", B, "Coll", "Deletes the specified field  in all collection documents."},
      {"Form1", "cmdAddFieldInColl", B, "Coll", "Adds the new specified field  in all collection documents."},
      {"Form1", "cmdWriteDocsInColl", B, "Coll",
       "Overwrites the current field by the new 'Content' text in all collection documents. For RT field "
       "make "
       "Search and Replace."},
      {"Form1", "cmdReplAllFieldsInColl", B, "Coll",
       "Replaces all occurences of 'Search for' by 'Replace' in all collection documents fields."},
      {"Form1", "lstDesigns", LB},
      {"Form1", "lblDesigns", L, "Design docs: (DblClick)"},
      {"Form1", "Command1", B, "S&top"},
      {"Form1", "NotesID", T, ""},
      {"Form1", "cmdDECHEX", B, "DEC NoteID"},
      {"Form1", "viewNotesID", B, "Vie&w doc"},
      {"Form1", "cmdChkFormula", B, "check @Function"},
      {"Form1", "cmdFuncList", B, "@", "Colllection of @ functions"},
      {"Form1", "cmdJava", B, "J", "Colllection of Java functions"},
      {"Form1", "cmdLS", B, "LS", "Colllection of Lotus-Script functions"},
      {"Form1", "cmdHLP", B, "FT", "Fulltext Search of search input"},
      {"Form1", "Drive1", "main_window::DriveListBox", "/"},
      {"Form1", "Dir1", "main_window::DirListBox"},
      {"Form1", "File1", "main_window::FileListBox"},
      {"Form1", "lblFile", L, "File/s in this directory"},
      {"Form1", "cmdDataDir", B, "Data Dir"},
      {"Form1", "cmdTempDir", B, "Temp Dir"},
      {"Form1", "cmdRemoveFile", B, "Del file"},
      {"Form1", "cmdIni", B, "Notes.ini"},
      {"Form1", "cmdKillNotes", B, "&Kill Notes"},
      {"Form1", "lstServerList", CB, ""},
      {"Form1", "lblServer", L, "Server:"},
      {"Form1", "txtRemoteCommand", T, "sh us"},
      {"Form1", "Tarvolk", B, "Send &Console cmd"},
      {"Form1", "Picture1", L},
      {"Form1", "cmdDump", B, "&Dump fields"},
      {"Form1", "cmdDocCopy", B, "Copy/&Move design doc"},
      {"Form1", "cmdDbPicker", B, "Database picker"},
      {"Form1", "Label6", CL, "About"},
      // The design-document copy and move dialog.
      {"Form2", "Form2", "QDialog", "Copy/Move design doc"},
      {"Form2", "Label1", L, "Source Sever!!Database:"},
      {"Form2", "txtSourceDB", T, ""},
      {"Form2", "lblDocID", L, "Doc ID:"},
      {"Form2", "txtDocID", T, ""},
      {"Form2", "Label3", L, "Target Server:"},
      {"Form2", "lstDesignServer", CB, ""},
      {"Form2", "cmdExpand2", B, "?"},
      {"Form2", "Label7", L, "Click to expand"},
      {"Form2", "lblDB2", L, "Select target DB"},
      {"Form2", "lstDBNamesDest", LB},
      {"Form2", "cmdCopy", B, "&Copy (Copy document into target DB)"},
      {"Form2", "cmdMoveDocs", B, "&Move (Move document into target db)"},
      // The database picker.
      {"Form3", "Form3", "QDialog", "DB picker"},
      {"Form3", "lstDesignServer", CB, ""},
      {"Form3", "lblServer", L, "Server:"},
      {"Form3", "cmdExpand2", B, "?"},
      {"Form3", "lblExpand", L, "Click to expand"},
      {"Form3", "lstDBNamesDest", LB},
      {"Form3", "lblChooseDb", L, "DblClick to choose DB"},
      // The About box.
      {"About", "About", "QDialog", "About"},
      {"About", "lblTitle", L, "Plexmoor and UI/Documents viewer"},
      {"About", "lblVer", L, "Ver. 1.0.0"},  // set as the box loads
      {"About", "Label_0", CL},
      {"About", "Label_1", CL},
      {"About", "Label_2", CL},
      {"About", "Label_3", CL},
      {"About", "Image1", CL},
      {"About", "Image", L},
      // The field dump dialog.
      {"frmDumpToFile", "frmDumpToFile", "QDialog", "Dump fields with first contet to file"},
      {"frmDumpToFile", "lblFile", L, "&File:"},
      {"frmDumpToFile", "txtDumpFile", T, QDir::home().filePath("Fields.txt")},
      {"frmDumpToFile", "cmdOpenFile", B, "..."},
      {"frmDumpToFile", "lblWidth", L, "Width:"},
      {"frmDumpToFile", "txtWidth", T, "80"},
      {"frmDumpToFile", "chkContent", X, "Include field content"},
      {"frmDumpToFile", "cmdOK", B, "OK"},
      {"frmDumpToFile", "cmdCancel", B, "Cancel"},
  };
}

TEST_F(WindowControls, EveryControlHasItsNameKindCaptionAndToolTip) {
  for (const ControlCase& c : controlCases()) {
    SCOPED_TRACE(QString("%1.%2").arg(c.window, c.name).toStdString());
    const QObject* o = control(c);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->inherits(c.kind)) << o->metaObject()->className();
    if (c.caption) {
      EXPECT_EQ(captionOf(o), *c.caption);
    }
    EXPECT_EQ(toolTipOf(o), c.toolTip);
  }
}

TEST_F(WindowControls, NoControlStartsDisabledOrChecked) {
  for (const ControlCase& c : controlCases()) {
    SCOPED_TRACE(QString("%1.%2").arg(c.window, c.name).toStdString());
    const QObject* o = control(c);
    ASSERT_NE(o, nullptr);
    // The overwrite indicator is the one control that starts switched off: the content box starts
    // in insert mode.
    if (auto* w = qobject_cast<const QWidget*>(o); w && QString(c.name) != "Overwrite") {
      EXPECT_TRUE(w->isEnabled());
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) {
      EXPECT_FALSE(b->isChecked());
    }
  }
}

TEST_F(WindowControls, ListsSortAndSelectAsTheirUsersExpect) {
  const struct {
    const char* window;
    const char* name;
    bool sorted;
    QAbstractItemView::SelectionMode selection;
  } cases[] = {
      {"Form1", "fldList", true, QAbstractItemView::SingleSelection},
      {"Form1", "idList", true, QAbstractItemView::ExtendedSelection},
      {"Form1", "lstDesigns", true, QAbstractItemView::SingleSelection},
      {"Form1", "File1", false, QAbstractItemView::SingleSelection},
      {"Form2", "lstDBNamesDest", true, QAbstractItemView::SingleSelection},
      {"Form3", "lstDBNamesDest", false, QAbstractItemView::SingleSelection},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1.%2").arg(c.window, c.name).toStdString());
    auto* list = window(c.window)->findChild<QListWidget*>(c.name);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->isSortingEnabled(), c.sorted);
    EXPECT_EQ(list->selectionMode(), c.selection);
  }
}

TEST_F(WindowControls, ComboBoxesTakeTypedTextWithoutAddingIt) {
  const struct {
    const char* window;
    const char* name;
  } cases[] = {{"Form1", "cmbFieldType"},
               {"Form1", "lstServerList"},
               {"Form2", "lstDesignServer"},
               {"Form3", "lstDesignServer"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1.%2").arg(c.window, c.name).toStdString());
    auto* combo = window(c.window)->findChild<QComboBox*>(c.name);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(combo->count(), 0);
  }
}

TEST_F(WindowControls, AlignedTextIsShownInAFixedPitchFont) {
  for (const char* name : {"fldList", "idList", "txtFieldContent"}) {
    SCOPED_TRACE(name);
    auto* w = window("Form1")->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->font().family(), "Consolas");
    EXPECT_TRUE(QFontInfo(w->font()).fixedPitch()) << QFontInfo(w->font()).family().toStdString();
  }
}

TEST_F(WindowControls, DesignListNamesTheTwentyNineNoteClassesInOrder) {
  const QStringList expected = {"SELECTACL",
                                "SELECTACTIONS",
                                "SELECTAGENTS",
                                "SELECTDATABASESCRIPT",
                                "SELECTDATACONNECTIONS",
                                "SELECTDOCUMENTS",
                                "SELECTFOLDERS",
                                "SELECTFORMS",
                                "SELECTFRAMESETS",
                                "SELECTHELPABOUT",
                                "SELECTHELPINDEX",
                                "SELECTHELPUSING",
                                "SELECTICON",
                                "SELECTIMAGERESOURCES",
                                "SELECTIONFORMULA",
                                "SELECTJAVARESOURCES",
                                "SELECTMISCCODEELEMENTS",
                                "SELECTMISCFORMATELEMENTS",
                                "SELECTMISCINDEXELEMENTS",
                                "SELECTNAVIGATORS",
                                "SELECTOUTLINES",
                                "SELECTPAGES",
                                "SELECTPROFILES",
                                "SELECTREPLICATIONFORMULAS",
                                "SELECTSCRIPTLIBRARIES",
                                "SELECTSHAREDFIELDS",
                                "SELECTSTYLESHEETRESOURCES",
                                "SELECTSUBFORMS",
                                "SELECTVIEWS"};
  auto* list = window("Form1")->findChild<QListWidget*>("lstDesigns");
  ASSERT_NE(list, nullptr);
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(list->currentRow(), -1);
}

TEST_F(WindowControls, MainWindowClockMenuAndFilePanelAreReadyAtCreation) {
  QWidget* form1 = window("Form1");
  auto* timer = form1->findChild<QTimer*>("Timer2");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 1000);
  EXPECT_TRUE(timer->isActive());

  auto* menu = form1->findChild<QMenu*>("mnuBar");
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (const QAction* action : menu->actions()) items << action->objectName();
  EXPECT_EQ(items, QStringList({"mnuBarShow", "mnuBarHide", "mnuBarExit"}));

  // The file panel starts at the process's current folder.
  const QString current = QDir::current().canonicalPath();
  EXPECT_EQ(form1->findChild<main_window::DirListBox*>("Dir1")->path(), current);
  EXPECT_EQ(form1->findChild<main_window::FileListBox*>("File1")->path(), current);
}

TEST_F(WindowControls, DumpDialogOffersATextFileInTheHomeFolder) {
  frmDumpToFile dialog;
  const runtime::CommonDialog& files = dialog.cmdDialog1();
  EXPECT_EQ(files.DialogTitle, "Select Dump File");
  EXPECT_EQ(files.FileName, "Fields.txt");
  EXPECT_EQ(files.InitDir, QDir::homePath());
  EXPECT_EQ(files.Filter, "Text files (*.txt)");
}

TEST_F(WindowControls, EnterInADialogsTextBoxClicksNoButton) {
  // A dialog would otherwise make its first button the default one, and Enter in any text box
  // would click it.
  runtime::RecordingMessageBoxes boxes;  // a dialog's load reaches Notes; what it reports is recorded
  for (const char* name : {"Form2", "Form3", "frmDumpToFile"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<QWidget> dialog = createWindow(name);
    dialog->show();
    int clicks = 0;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    }
    const auto boxes = dialog->findChildren<QLineEdit*>();
    ASSERT_FALSE(boxes.isEmpty());
    for (QLineEdit* box : boxes) QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(dialog->isVisible());
  }
}

}  // namespace
