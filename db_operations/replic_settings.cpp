#include "db_operations/replic_settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <utility>

#include "db_operations/test_seams.h"
#include "notes_access/shared_state.h"
#include "runtime/error_box.h"
#include "runtime/list_line.h"
#include "runtime/profile_file.h"
#include "runtime/run_time_error.h"

namespace Globals {

namespace {

// Set only through the test seam; empty in the program, which keeps the file in its own folder.
QString& folderOverride() {
  static QString folder;
  return folder;
}

// The lines after the header up to the next line that begins with "[", without empty lines; nothing
// when the header line is not in the file.
std::optional<QStringList> listSection(const QStringList& lines, const QString& header) {
  const qsizetype at = lines.indexOf(header);
  if (at < 0) return std::nullopt;
  QStringList entries;
  for (qsizetype i = at + 1; i < lines.size() && !lines[i].startsWith(QLatin1Char('[')); ++i)
    if (!lines[i].isEmpty()) entries << lines[i];
  return entries;
}

// The entries as the file's lines: an entry that holds line breaks (a rich-text line of the field
// picker) is written as its lines, and so comes back as several entries.
QStringList asLines(const QStringList& entries) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines;
  for (const QString& entry : entries) lines << entry.split(lineBreak);
  return lines;
}

}  // namespace

QString ReplicSettingsFile() {
  const QString folder =
      folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
  state().gIniFile = folder + QLatin1Char('/') + kReplicSettingsName + QStringLiteral(".ini");
  return state().gIniFile;
}

// The test seam (db_operations/test_seams.h).
QString SetReplicSettingsFolder(const QString& folder) {
  return std::exchange(folderOverride(), folder);
}

void WriteReplicSettings(const QString& file, const ReplicSettings& settings) {
  runtime::ProfileFileChanges changes(file);
  for (const char* section : {"SourceDB", "DestDB", "WVDB", "Fields"})
    changes.writeString(QString::fromLatin1(section), std::nullopt, std::nullopt);
  const std::pair<const char*, QString> keys[] = {{"Source", settings.source},
                                                  {"Destination", settings.destination},
                                                  {"txtFind", settings.find},
                                                  {"txtReplace", settings.replace}};
  for (const auto& [key, value] : keys)
    changes.writeString(kReplicSettingsName, QString::fromLatin1(key), value);
  QStringList lines;
  lines << QStringLiteral("[SourceDB]") << asLines(settings.sourceDbs) << QStringLiteral("[DestDB]")
        << asLines(settings.destDbs) << QStringLiteral("[Fields]") << asLines(settings.fields);
  changes.appendLines(lines);
  changes.save();
}

void LoadLastSettings(const ReplicSettingsControls& controls) {
  try {
    const QString file = ReplicSettingsFile();
    auto value = [&file](const char* key) {
      return runtime::GetPrivateProfileString(kReplicSettingsName, QString::fromLatin1(key), QString(), file);
    };
    controls.source->setEditText(value("Source"));
    controls.destination->setEditText(value("Destination"));
    controls.find->setText(value("txtFind"));
    controls.replace->setText(value("txtReplace"));

    const QFileInfo info(file);
    if (!info.exists() || info.size() == 0) return;
    const QStringList lines = runtime::readProfileFileLines(file);
    // In the order they are written.
    const std::pair<const char*, QListWidget*> sections[] = {
        {"[SourceDB]", controls.sourceDbs}, {"[DestDB]", controls.destDbs}, {"[Fields]", controls.fields}};
    for (const auto& [header, list] : sections) {
      const std::optional<QStringList> entries = listSection(lines, QString::fromLatin1(header));
      if (!entries) return;
      list->clear();
      for (const QString& entry : *entries) runtime::addListLine(list, entry);
    }
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("LoadLastSettings"));
  }
}

}  // namespace Globals
