#pragma once

#include <QString>

namespace runtime {

// Result codes of opening a file through the shell: above 32 is success, the rest name the failure.
enum : int {
  kShellOutOfResources = 0,
  kShellFileNotFound = 2,
  kShellPathNotFound = 3,
  kShellBadFormat = 11,
  kShellNoAssociation = 31,
  kShellSuccess = 42
};

class ShellService {
 public:
  virtual ~ShellService() = default;
  virtual int open(const QString& path, int showCmd) = 0;
  virtual qint64 openWith(const QString& path, int showCmd) = 0;
  virtual void showProperties(const QString& path) = 0;
};

// Opens a file or folder with the program the desktop associates with its type. Returns a shell
// result code: kShellSuccess, kShellFileNotFound for a missing file in an existing folder,
// kShellPathNotFound when the folder is missing too, kShellNoAssociation when no program opens the
// type, kShellOutOfResources when the program could not be started. The show command is accepted
// for the callers' sake; the desktop decides how the program's window appears.
int shellExecuteOpen(const QString& path, int showCmd);

// Lets the user choose a program for the file and starts it. Returns the started program's task
// number (process id), 0 when the user cancelled or the program did not start (which the chooser
// reports itself). Raises error 429 when no chooser can be shown (a program without windows).
qint64 shellOpenWith(const QString& path, int showCmd);

// Shows the properties of a file or folder in a window of its own and returns at once; a path
// that does not exist is reported in a message box.
void showFileProperties(const QString& path);

// Puts a shell in place of the desktop's (nullptr restores the desktop's) and returns the one it
// replaces; tests install a recorder so that nothing is opened.
ShellService* installShellService(ShellService* service);

}  // namespace runtime
