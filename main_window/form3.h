#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Form3;
}

// The database picker: the user chooses a server and one of its databases, which the Notes client
// then opens. Modal; a choice hides it, keeping its lists; its close box unloads it.
class Form3 : public QDialog {
  Q_OBJECT

 public:
  explicit Form3(QWidget* parent = nullptr);
  ~Form3() override;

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
