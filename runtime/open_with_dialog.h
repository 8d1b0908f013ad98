#pragma once

#include <QDialog>
#include <optional>

#include "runtime/desktop_applications.h"

class QListWidget;

namespace runtime {

// Lets the user choose the program that opens a file: the programs registered for its type first (the
// preferred one selected), then every other program, and "Browse..." for any executable file. Where
// no program is registered for the type, none is selected until the user picks one.
class OpenWithDialog : public QDialog {
  Q_OBJECT

 public:
  OpenWithDialog(const QString& filePath, const QList<DesktopApplication>& recommended,
                 const QList<DesktopApplication>& others, QWidget* parent = nullptr);

  // The program chosen, once the dialog was accepted.
  std::optional<DesktopApplication> chosen() const { return chosen_; }
  QListWidget* programList() const { return list_; }

  void accept() override;

 private:
  void browse();

  QList<DesktopApplication> apps_;
  QListWidget* list_;
  std::optional<DesktopApplication> chosen_;
};

}  // namespace runtime
