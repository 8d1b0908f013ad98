#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "main_window/form1_error_trap.h"
#include "notes_access/main_window_controls.h"
#include "notes_access/server_box_window.h"
#include "runtime/control_layout.h"

class QColor;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class Form2;
class Form3;
class frmDumpToFile;

namespace runtime {
class RichTextBox;
}

namespace Ui {
class Form1;
}

// The program's start window: the fields and content of the current Notes document, the collection of
// listed documents, the design-element list, the note-ID tools, the file panel and the server console.
// Closing it ends the program.
//
// Its handlers are split by what they do, one source file each; every file wires its own controls in
// its connect...Handlers() function, which the constructor calls. The note-ID tools, the server console
// and the file panel share almost nothing with the rest: each is a widget of its own with its own .ui
// file and handlers, placed in form1.ui as a frame: fraNoteId (main_window::NoteIdPanel,
// note_id_panel.cpp), fraConsole (ServerConsolePanel, server_console_panel.cpp) and fraFiles
// (FilePanel, file_panel.cpp).
class Form1 : public QMainWindow, public Globals::MainWindowControls, public Globals::ServerBoxWindow {
  Q_OBJECT

 public:
  // The window's name, as its error boxes and the shared routines name it.
  static inline const QString& kForm = main_window::kForm1;

  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  // The controls the collection batch and the dialogs work on (form1_shared_controls.cpp).
  QListWidget* idList() const override;
  QListWidget* fldList() const override;
  runtime::RichTextBox* txtFieldContent() const override;
  QLineEdit* txtSearch() const override;
  QLineEdit* txtReplace() const override;
  QComboBox* cmbFieldType() const override;
  std::vector<QComboBox*> serverBoxes() const override;

 public slots:
  // ---- Start-up, shutdown, clock, popup menu and notification-area icon (form1.cpp, form1_tray.cpp)

  // The window's load: the program calls it once after creating the window, before showing it.
  void Form_Load();
  // button: 1 left, 2 right, 4 middle; x and y in twips.
  void Form_MouseUp(int button, int shift, float x, float y);
  void Form_Resize();
  void Form_Unload();
  void Form_Terminate();
  void cmdEnd_Click();
  void cmdCMRcoll_Click();
  void Timer2_Timer();
  // colour: blue, green and red bytes, red lowest.
  void SetStatusBarColor(QWidget* control, qint32 colour);
  void Label6_Click();
  void mnuBarHide_Click();
  void mnuBarShow_Click();
  void mnuBarExit_Click();
  // A notification of the notification-area icon; the mouse message travels in x, in twips.
  void Picture1_MouseMove(int button, int shift, float x, float y);

  // Proportional layout (form1.cpp). GetLocation records every control's place and the window's size;
  // SetLocation scales them to the window's present size and re-formats the content box;
  // SetControlLocation does so for the controls of one name.
  void GetLocation(QWidget* form);
  void SetLocation(QWidget* form);
  void SetControlLocation(QWidget* form, const QString& controlName);
  std::int16_t ScaledFontSize() const;

  // ---- Document loader (form1_loader.cpp)
  void cmdGetDoc_Click();
  void cmdFldtype_Click();

  // ---- Field viewer and content box (form1_viewer.cpp)
  void fldList_Click();
  void txtFieldContent_Change();
  void txtFieldContent_KeyDown(int keyCode, int shift);
  void txtFieldContent_SelChange();
  void cmdScroll_Click();
  void cmdDelRT_Click();
  // The caret's column in its line, from 0.
  qint32 GetColumn(runtime::RichTextBox* box, qint32 line, qint32 pos);

  // ---- Field editor (form1_editor.cpp)
  void cmdAddField_Click();
  void cmdOverwrite_Click();
  void cmdSearchReplaceAll_Click();
  void cmdReplace_Click();
  void cmdSearch_Click();
  void txtSearch_KeyDown(int keyCode, int shift);
  void cmdDelField_Click();

  // ---- Attachments in and out (form1_attachments.cpp)
  void cmdExtractAtt_Click();
  void cmdLoadAtt_Click();

  // ---- Collection list and collection-wide field operations (form1_collection.cpp)
  void cmdGetProfiels_Click();
  void cmdidList_Click();
  void idList_DblClick();
  void cmdCollbyFormula_Click();
  void cmdChkFields_Click();
  void cmdFieldTypes_Click();
  void cmdDelete_Click();
  void cmdRemColl_Click();
  void RefreshCurrentView();
  void cmdDelFieldInCol_Click();
  void cmdAddFieldInColl_Click();
  void cmdWriteDocsInColl_Click();
  void cmdReplAllFieldsInColl_Click();

  // ---- Design-element browser (form1_design_list.cpp)
  void lstDesigns_DblClick();
  void lstDesigns_KeyDown(int keyCode);
  void Command1_Click();
  void lastModified_Click();

  // ---- Formula check and Designer help lists (form1_tools.cpp)
  void cmdChkFormula_Click();
  void cmdFuncList_Click();
  void cmdJava_Click();
  void cmdLS_Click();
  void cmdHLP_Click();

  // ---- The buttons that open the dialogs: field dump, design-document copy and move, database
  // picker (form1_dialogs.cpp)
  void cmdDump_Click();
  void cmdDocCopy_Click();
  void cmdDbPicker_Click();

  // ---- end of handlers

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createOptionsMenu();
  void createStatusPanels();

  // One per handler file: connects that file's controls to its handlers through the handler wrapper.
  void connectStartupHandlers();
  void connectLoaderHandlers();
  void connectViewerHandlers();
  void connectEditorHandlers();
  void connectAttachmentHandlers();
  void connectCollectionHandlers();
  void connectDesignListHandlers();
  void connectToolHandlers();
  void connectDialogHandlers();

  std::unique_ptr<Ui::Form1> ui_;
  QMenu* mnuBar_ = nullptr;   // the "Options" popup of the window and of its notification-area icon
  QTimer* Timer2_ = nullptr;  // the clock's one-second tick
  // The status bar's panels: the caret's line and column, the selection's font, the overwrite mode.
  QLabel* statusMainText_ = nullptr;
  QLabel* statusFontInfo_ = nullptr;
  QLabel* statusOverwrite_ = nullptr;

  // ---- State of the start-up, tray and layout code
  runtime::ControlLayout layout_;        // the controls' places as recorded at load
  QSystemTrayIcon* trayIcon_ = nullptr;  // made at the first hide, where the desktop has a tray
  bool trayIconShown_ = false;
  void removeTrayIcon();
  // What the notification-area icon reports, by its mouse message (a left button down shows the
  // window, a right button up opens the "Options" menu); errors name Picture1_MouseMove.
  void trayNotification(int message);

  // ---- State of the loader, viewer and editor
  void clearDocumentDisplay(bool withType);
  void listDocumentEntry();
  void openClientDatabase();
  void forgetClientDatabase();
  std::int16_t contentHistoryCount_ = 0;  // running number of the content history, never reset
  std::int16_t searchStart_ = 0;          // where the next search of a list begins

  // ---- State of the collection list and design-element browser
  void showCollectionCount();
  // The "Body" step after an entry is opened: selects the first "Body:" field line and shows it.
  void showBodyField();
  QString contentText() const;
  void setContentText(const QString& text);
  void runCollectionBatch(const QString& procedure, std::int16_t mode, bool needsFieldName,
                          const std::function<QString()>& parameter);
  // The position of the design listing, counted from 1; a listing started during another moves it too.
  int designWalkIndex_ = 0;

  // ---- State of the tools
  void listHelpTopics(const QString& procedure, const QString& formula, bool fullText);
  // Selects the span of the content box and colours it.
  void markContentSpan(int start, int length, const QColor& color);

  // ---- State of the dialog buttons
  // The dialogs, while they are loaded.
  QPointer<frmDumpToFile> frmDumpToFile_;
  QPointer<Form2> Form2_;
  QPointer<Form3> Form3_;

  // ---- end of state
};
