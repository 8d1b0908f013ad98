#pragma once

#include <QDialog>
#include <memory>

#include "notes_access/database_list_window.h"
#include "runtime/control_layout.h"

class QLineEdit;
class QListWidget;

namespace Ui {
class frmReplic;
}

// The database operations window: copies, moves, replaces and deletes the documents of a view across
// databases, searches and counts over many databases, and keeps the user's last choices.
//
// Its handlers are split by what they do, one source file each; every file wires its own controls in
// its connect...Handlers() function, which the constructor calls.
class frmReplic : public QDialog, public Globals::DatabaseListWindow {
  Q_OBJECT

 public:
  explicit frmReplic(QWidget* parent = nullptr);
  // Form_Terminate: the shared Notes session is dropped with the window.
  ~frmReplic() override;

  // The source list lstDBNames keeps the paths holding txtMaskSorce whose template is txtTemplale; the
  // target list lstDBNamesDest the paths holding txtMaskDest.
  QListWidget* databaseList(Globals::DatabaseListRole role) const override;
  Globals::DatabaseListFilter databaseListFilter(Globals::DatabaseListRole role) const override;

  Ui::frmReplic& ui() { return *ui_; }

 public slots:
  // ---- Load, resize, close and settings (frm_replic.cpp)
  // Runs once, when the window is first shown.
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void Form_Terminate();
  void cmdEnd_Click();
  void cmdLoadLast_Click();

  // ---- Server, database, view and agent lists and the list dump (frm_replic_lists.cpp)
  void lstServer_Click();
  void lstServer_KeyPress(int keyAscii);
  void cmdExpand_Click();
  void lstDesignServer_KeyPress(int keyAscii);
  void cmdExpand2_Click();
  void lstDBNames_DblClick();
  void lstAgentNames_DblClick();
  void cmdPrint_Click();

  // ---- Field-replacement picker (frm_replic_fields.cpp)
  void lstViewNames_Click();
  void txtNumDocs_Change();
  void cmdClearFldList_Click();
  void Command2_Click();

  // ---- Bulk copy and move, Stop (frm_replic_copy.cpp)
  void cmdCopy_Click();
  void cmdMoveDocs_Click();
  void cmdStop_Click();
  void cmdStop_KeyPress(int keyAscii);
  void cmdStop_MouseDown(int button);

  // ---- In-place replace and delete (frm_replic_replace.cpp)
  void cmdReplace_Click();
  void cmdDelDocs_Click();

  // ---- Searches over databases (frm_replic_search.cpp)
  void cmdSearch_Click();
  void cmdSearchAZ_Click();
  void cmdSearchInViews_Click();
  void cmdClearMe_Click();

  // ---- Attachment extraction (frm_replic_attachments.cpp)
  void cmdChkAttachments_Click();

  // ---- end of handlers

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectSettingsHandlers();
  void connectListHandlers();
  void connectFieldHandlers();
  void connectCopyHandlers();
  void connectReplaceHandlers();
  void connectSearchHandlers();
  void connectAttachmentHandlers();

  // Copy and move share one walk; the move deletes each source document after its copy is saved.
  void copyOrMove(bool move);
  // The three searches share one frame; prepare returns false to end before any database is opened.
  enum class Search { FullText, Key, Count };
  void runSearch(Search kind);

  // Rescales every control from the places recorded at the end of the load.
  void ResizeForm();

  // The source database, opened for the list handlers (server databases report a failed open).
  bool openSourceDatabase();
  // Adds one to a counter box (an empty box counts as 0) and repaints it at once.
  static void countUp(QLineEdit* box);

  std::unique_ptr<Ui::frmReplic> ui_;
  bool loaded_ = false;
  runtime::ControlLayout layout_;  // the controls' places as recorded at load
};
