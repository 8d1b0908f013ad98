#pragma once

#include <QDialog>
#include <memory>

#include "notes_access/database_list_window.h"
#include "notes_access/server_box_window.h"

namespace Ui {
class Form3;
}

// The database picker: the user chooses a server and one of its databases, which the Notes client
// then opens. Modal; a choice hides it, keeping its lists; its close box unloads it.
class Form3 : public QDialog, public Globals::DatabaseListWindow, public Globals::ServerBoxWindow {
  Q_OBJECT

 public:
  // The window's name, as its error boxes and the shared routines name it.
  static inline const QString kForm = QStringLiteral("Form3");

  explicit Form3(QWidget* parent = nullptr);
  ~Form3() override;

  // Its one database list is the target list lstDBNamesDest, which keeps every database in the order
  // of the directory walk.
  QListWidget* databaseList(Globals::DatabaseListRole role) const override;
  // Its one server box is lstDesignServer.
  std::vector<QComboBox*> serverBoxes() const override;

 public slots:
  void Form_Load();
  void lstDesignServer_Click();
  void cmdExpand2_Click();
  void lstDBNamesDest_DblClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void listDatabases();

  std::unique_ptr<Ui::Form3> ui_;
  bool loaded_ = false;
};
