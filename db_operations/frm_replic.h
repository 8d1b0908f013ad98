#pragma once

#include <QDialog>
#include <memory>

#include "notes_access/database_list_window.h"
#include "notes_access/server_box_window.h"
#include "runtime/control_layout.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace notes::automation {
class NotesDatabase;
}

namespace Ui {
class frmReplic;
}

// The database operations window: copies, moves, replaces and deletes the documents of a view across
// databases, searches and counts over many databases, and keeps the user's last choices.
//
// Its handlers are split by what they do, one source file each; every file wires its own controls in
// its connect...Handlers() function, which the constructor calls.
class frmReplic : public QDialog, public Globals::DatabaseListWindow, public Globals::ServerBoxWindow {
  Q_OBJECT

 public:
  // The window's name, as its error boxes and the shared routines name it.
  static inline const QString kWindow = QStringLiteral("frmReplic");

  explicit frmReplic(QWidget* parent = nullptr);
  // Form_Terminate: the shared Notes session is dropped with the window.
  ~frmReplic() override;

  // The source list lstDBNames keeps the paths holding txtMaskSorce whose template is txtTemplale; the
  // target list lstDBNamesDest the paths holding txtMaskDest.
  QListWidget* databaseList(Globals::DatabaseListRole role) const override;
  Globals::DatabaseListFilter databaseListFilter(Globals::DatabaseListRole role) const override;
  // Its server boxes: the source server lstServer, then the target server lstDesignServer.
  std::vector<QComboBox*> serverBoxes() const override;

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
  // The three searches share one frame: the window is prepared, then each selected database is opened
  // and searched in turn.
  enum class Search { FullText, Key, Count };
  void runSearch(Search kind);
  // Empties what the search fills; false to end before any database is opened.
  bool prepareSearch(Search kind);
  // Opens the database as gDb; one that cannot be opened is reported and ends the search (false).
  bool openSearchedDatabase(const QString& server, const QString& path);
  // Lists the database in the results when its full-text index finds the query; an unindexed
  // database is passed over.
  void searchFullText(notes::automation::NotesDatabase& db, const QListWidgetItem& entry,
                      const QString& query);
  // A database keeps its selection only when the chosen view shows the key.
  void searchByKey(notes::automation::NotesDatabase& db, QListWidgetItem& entry, const QString& key);
  // Lists the database with the number of entries of the named view, when it has any.
  void countViewEntries(notes::automation::NotesDatabase& db, const QListWidgetItem& entry,
                        const QString& viewName);

  // Puts the saved settings into the window's controls.
  void loadLastSettings();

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
