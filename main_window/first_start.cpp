#include "main_window/first_start.h"

#include <QString>

#include "notes_access/capi_binding.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"

void prepareNotesInstallation() {
  using EnsureFn = int(char*, int);
  try {
    auto* ensure =
        reinterpret_cast<EnsureFn*>(Globals::capi::libraryExport("NNotesEnsureSampleInstallation"));
    char reason[1024] = {};
    if (!ensure(reason, static_cast<int>(sizeof reason))) {
      runtime::MsgBox(
          QStringLiteral("The sample Notes installation could not be created: ") + QString::fromUtf8(reason),
          runtime::vbExclamation);
    }
  } catch (...) {
    const runtime::RunTimeError e = runtime::currentError();
    runtime::MsgBox(QStringLiteral("The sample Notes installation could not be created: ") + e.description(),
                    runtime::vbExclamation);
  }
}
