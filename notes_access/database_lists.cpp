#include "notes_access/database_lists.h"

#include <QListWidget>
#include <memory>
#include <optional>

#include "notes_access/database_list_window.h"
#include "notes_access/form_lookup.h"
#include "notes_access/server_lists.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_session.h"
#include "runtime/list_line.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/step_line.h"

namespace Globals {

namespace {

const QString kSourceList = QStringLiteral("lstDBNames");
const QString kTargetList = QStringLiteral("lstDBNamesDest");
const QString kSeparator = QStringLiteral("!!");

// Which directory entries a list takes.
struct EntryFilter {
  QString mask;          // lower case; empty takes every path
  QString templateName;  // empty takes every database
  bool matches(na::NotesDatabase& entry) const {
    if (!mask.isEmpty() && !entry.FilePath().toLower().contains(mask)) return false;
    return templateName.isEmpty() || entry.TemplateName().compare(templateName, Qt::CaseInsensitive) == 0;
  }
};

EntryFilter filterOf(const DatabaseListWindow& window, DatabaseListRole role) {
  const DatabaseListFilter filter = window.databaseListFilter(role);
  return {filter.pathMask.toLower(), filter.templateName};
}

std::optional<DatabaseListRole> roleOf(const QString& listName) {
  if (listName == kSourceList) return DatabaseListRole::Source;
  if (listName == kTargetList) return DatabaseListRole::Target;
  return std::nullopt;
}

// The list a window and list name stand for, with the window that has it; the names are resolved
// here once, everything after goes through the window's own interface.
struct NamedList {
  DatabaseListWindow* window = nullptr;
  DatabaseListRole role = DatabaseListRole::Target;
  QListWidget* list = nullptr;
};

NamedList namedList(const QString& windowName, const QString& listName) {
  const std::optional<DatabaseListRole> role = roleOf(listName);
  auto* window = role ? dynamic_cast<DatabaseListWindow*>(FindForm(windowName)) : nullptr;
  if (!window) return {};
  return {window, *role, window->databaseList(*role)};
}

}  // namespace

QString DatabaseDesignation(const QString& server, const QString& filePath) {
  return server + kSeparator + filePath;
}

QString DesignationServer(const QString& designation) {
  return LeftFrom(designation, kSeparator);
}

QString DesignationPath(const QString& designation) {
  return RightFrom(designation, kSeparator);
}

QListWidget* DatabaseList(const QString& windowName, const QString& listName) {
  return namedList(windowName, listName).list;
}

void GetDbs(const QString& server, const QString& listName, const QString& windowName) {
  // The step a failure is reported with.
  runtime::StepLine step(225);
  std::shared_ptr<na::NotesDbDirectory> directory;
  std::shared_ptr<na::NotesDatabase> entry;
  try {
    runtime::setMousePointer(runtime::vbHourglass);
    const NamedList named = namedList(windowName, listName);
    QListWidget* list = named.list;
    if (list && named.role == DatabaseListRole::Target) list->clear();
    step.at(230);
    if (list && named.role == DatabaseListRole::Source) list->clear();

    step.at(240);
    SharedState& s = state();
    s.gServer = ServerArgument(server);
    step.at(250);
    if (s.gSession) {
      step.at(260);
      directory = s.gSession->GetDbDirectory(s.gServer);
      if (!directory) runtime::raiseError(runtime::err::ObjectNotSet);
      const EntryFilter filter = list ? filterOf(*named.window, named.role) : EntryFilter{};
      step.at(270);
      entry = directory->GetFirstDatabase(na::constants::TEMPLATE_CANDIDATE);
      step.at(280);
      while (entry) {
        step.at(300);
        if (list && filter.matches(*entry)) runtime::addListLine(list, entry->FilePath());
        step.at(400);
        entry = directory->GetNextDatabase();
        step.at(280);
      }
    }
  } catch (...) {
    runtime::MsgBox(step.describe(runtime::currentError().description(), QStringLiteral(" in line ")),
                    runtime::vbOKOnly | runtime::vbCritical, QStringLiteral("Program Error in: GetDbs"));
  }
  // However the listing ended, the pointer goes back; the walk is let go with the references.
  runtime::setMousePointer(runtime::vbDefault);
}

}  // namespace Globals
