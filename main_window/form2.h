#pragma once

#include <QDialog>
#include <memory>

#include "notes_access/database_list_window.h"
#include "notes_access/server_box_window.h"

namespace Ui {
class Form2;
}

// Copies or moves one document, typically a design document, from a source database into a target
// database on any server. Modal; a copy or move hides it, keeping its boxes; its close box unloads it.
class Form2 : public QDialog, public Globals::DatabaseListWindow, public Globals::ServerBoxWindow {
  Q_OBJECT

 public:
  // The window's name, as its error boxes and the shared routines name it.
  static inline const QString kForm = QStringLiteral("Form2");

  explicit Form2(QWidget* parent = nullptr);
  ~Form2() override;

  // Its one database list is the target list lstDBNamesDest, which keeps every database.
  QListWidget* databaseList(Globals::DatabaseListRole role) const override;
  // Its one server box is lstDesignServer.
  std::vector<QComboBox*> serverBoxes() const override;

 public slots:
  void Form_Load();
  void Form_Unload();
  void Form_Terminate();
  void cmdExpand2_Click();
  void lstDesignServer_KeyPress(int keyAscii);
  void cmdCopy_Click();
  void cmdMoveDocs_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void copyDocument(bool move);
  void listTargetDatabases(const QString& caption);

  std::unique_ptr<Ui::Form2> ui_;
  bool loaded_ = false;
};
