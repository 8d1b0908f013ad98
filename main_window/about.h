#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class About;
}

// The About box: the program's title, its version and who made it. Two of its lines open the maker's
// pages; the author line makes the clipboard database. Each opening loads the box anew.
class About : public QDialog {
  Q_OBJECT

 public:
  explicit About(QWidget* parent = nullptr);
  ~About() override;

 public slots:
  void Form_Load();
  void Image1_Click();
  // index: the information line clicked, 0 to 3.
  void Label_Click(int index);

 private:
  std::unique_ptr<Ui::About> ui_;
};
