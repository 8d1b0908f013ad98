#include "runtime/open_with_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/message_box.h"

namespace runtime {

OpenWithDialog::OpenWithDialog(const QString& filePath, const QList<DesktopApplication>& recommended,
                               const QList<DesktopApplication>& others, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Open with"));
  auto* prompt = new QLabel(QStringLiteral("Choose the program you want to use to open this file:\n%1")
                                .arg(QFileInfo(filePath).fileName()),
                            this);
  prompt->setObjectName(QStringLiteral("lblPrompt"));
  list_->setObjectName(QStringLiteral("lstPrograms"));

  QStringList listed;
  for (const QList<DesktopApplication>* group : {&recommended, &others}) {
    for (const DesktopApplication& app : *group) {
      if (listed.contains(app.id)) continue;
      listed.append(app.id);
      auto* item = new QListWidgetItem(app.name, list_);
      item->setData(Qt::UserRole, apps_.size());
      apps_.append(app);
    }
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* browseButton = buttons->addButton(QStringLiteral("&Browse..."), QDialogButtonBox::ActionRole);
  browseButton->setObjectName(QStringLiteral("cmdBrowse"));
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setEnabled(false);
  // The choice is the selected program: a list that takes the focus makes its first line current
  // without selecting it, and that line must not be taken for a choice the user never made.
  connect(list_, &QListWidget::itemSelectionChanged, ok,
          [this, ok] { ok->setEnabled(!list_->selectedItems().isEmpty()); });
  connect(list_, &QListWidget::itemDoubleClicked, this, &OpenWithDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &OpenWithDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &OpenWithDialog::reject);
  connect(browseButton, &QPushButton::clicked, this, &OpenWithDialog::browse);
  // The preferred program of the file's type is offered ready to take; where the type has none, no
  // program is, since the first of all the others by name is as likely wrong as right.
  if (!recommended.isEmpty()) list_->setCurrentRow(0);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(420, 360);
}

void OpenWithDialog::accept() {
  if (!chosen_) {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    const QListWidgetItem* item = selected.first();
    chosen_ = apps_.value(item->data(Qt::UserRole).toInt());
  }
  QDialog::accept();
}

void OpenWithDialog::browse() {
  const QString program =
      QFileDialog::getOpenFileName(this, QStringLiteral("Open with"), QStringLiteral("/usr/bin"));
  if (program.isEmpty()) return;
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) {
    MsgBox(QStringLiteral("\"%1\" is not a program.").arg(info.fileName()), vbExclamation, windowTitle());
    return;
  }
  chosen_ = applicationForProgram(info.absoluteFilePath());
  QDialog::accept();
}

}  // namespace runtime
