#include "runtime/shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "runtime/desktop_applications.h"
#include "runtime/file_properties_dialog.h"
#include "runtime/message_box.h"
#include "runtime/open_with_dialog.h"
#include "runtime/run_time_error.h"

namespace runtime {

namespace {

// Hands files to the desktop's programs, chosen by file type as the desktop's own launcher would.
// Files are always passed as absolute paths, so no file name can pass for a program option.
class DesktopShell : public ShellService {
 public:
  int open(const QString& path, int /*showCmd*/) override {
    const QFileInfo info(path);
    if (!info.exists()) return info.absoluteDir().exists() ? kShellFileNotFound : kShellPathNotFound;
    const std::optional<DesktopApplication> app =
        DesktopApplications::fromSystem().defaultFor(info.absoluteFilePath());
    if (!app) return kShellNoAssociation;
    return launchApplication(*app, info.absoluteFilePath()) != 0 ? kShellSuccess : kShellOutOfResources;
  }

  qint64 openWith(const QString& path, int /*showCmd*/) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
      throw RunTimeError(err::CannotCreateObject, QStringLiteral("The Open with chooser cannot be shown"));
    const QString file = QFileInfo(path).absoluteFilePath();
    const DesktopApplications apps = DesktopApplications::fromSystem();
    OpenWithDialog chooser(file, apps.registeredFor(file), apps.offerable(), QApplication::activeWindow());
    if (chooser.exec() != QDialog::Accepted || !chooser.chosen()) return 0;
    const qint64 task = launchApplication(*chooser.chosen(), file);
    if (task == 0)
      MsgBox(QStringLiteral("\"%1\" could not be started.").arg(chooser.chosen()->name), vbExclamation,
             chooser.windowTitle());
    return task;
  }

  void showProperties(const QString& path) override {
    const QFileInfo info(path);
    if (!info.exists()) {
      MsgBox(QStringLiteral("%1\nThe file or folder does not exist.").arg(path), vbExclamation,
             QStringLiteral("Properties"));
      return;
    }
    auto* dialog = new FilePropertiesDialog(info, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  }
};

ShellService* installedShell = nullptr;

ShellService& shell() {
  static DesktopShell desktop;
  return installedShell ? *installedShell : desktop;
}

}  // namespace

int shellExecuteOpen(const QString& path, int showCmd) {
  return shell().open(path, showCmd);
}

qint64 shellOpenWith(const QString& path, int showCmd) {
  return shell().openWith(path, showCmd);
}

void showFileProperties(const QString& path) {
  shell().showProperties(path);
}

ShellService* installShellService(ShellService* service) {
  return std::exchange(installedShell, service);
}

}  // namespace runtime
