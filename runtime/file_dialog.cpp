#include "runtime/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "runtime/run_time_error.h"

namespace runtime {

namespace {

FileDialogService* installedFileDialogs = nullptr;

std::optional<QString> showRealDialog(const ShownFileDialog& d) {
  QFileDialog dialog(QApplication::activeWindow(), d.title, d.initDir);
  dialog.setAcceptMode(d.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!d.save && (d.flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                                : QFileDialog::AnyFile);
  if (d.save && !(d.flags & cdlOFNOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // The descriptions are shown as the program wrote them; the patterns only filter.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = qtNameFilters(d.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
      dialog.selectNameFilter(filters[d.filterIndex - 1]);
  }
  if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QStringList qtNameFilters(const QString& filter) {
  QStringList result;
  if (filter.isEmpty()) return result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (patterns.isEmpty()) patterns = QStringLiteral("*");
    const QString description = parts[i].trimmed().isEmpty() ? patterns : parts[i].trimmed();
    // Qt reads the patterns from the last parentheses, so a description that shows patterns of its
    // own stays a description.
    result.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return result;
}

void CommonDialog::show(bool save) {
  const ShownFileDialog d{save, DialogTitle, Filter, FilterIndex, InitDir, FileName, Flags};
  const std::optional<QString> chosen =
      installedFileDialogs ? installedFileDialogs->show(d) : showRealDialog(d);
  if (!chosen) {
    if (CancelError) raiseError(err::DialogCancelled);
    return;
  }
  FileName = *chosen;
  FileTitle = QFileInfo(*chosen).fileName();
}

FileDialogService* installFileDialogService(FileDialogService* service) {
  return std::exchange(installedFileDialogs, service);
}

}  // namespace runtime
