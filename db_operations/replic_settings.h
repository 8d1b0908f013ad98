#pragma once

#include <QString>
#include <QStringList>

// The database operations window's settings file: a profile section named after the program with the
// keys Source, Destination, txtFind and txtReplace, followed by three raw line lists, "[SourceDB]",
// "[DestDB]" and "[Fields]", each entry on a line of its own, lines ended by CR LF. It lies in the
// program's folder and is named after the program.
namespace Globals {

// The program's name: the settings file's name without ".ini" and the name of its profile section.
inline const QString kReplicSettingsName = QStringLiteral("Brimlode");

// The settings file's full path; sets gIniFile to it as well.
QString ReplicSettingsFile();

// While an instance lives, the settings file lies in the given folder instead of the program's.
class ReplicSettingsFolder {
 public:
  explicit ReplicSettingsFolder(const QString& folder);
  ~ReplicSettingsFolder();
  ReplicSettingsFolder(const ReplicSettingsFolder&) = delete;
  ReplicSettingsFolder& operator=(const ReplicSettingsFolder&) = delete;

 private:
  QString previous_;
};

// What the window keeps between openings.
struct ReplicSettings {
  QString source, destination, find, replace;
  QStringList sourceDbs, destDbs, fields;
};

// Writes the settings into the file: the previous raw lists (and the never written "WVDB") go, the
// four keys are set, and the three lists are appended, an entry holding line breaks as its lines. The
// file is written whole in one step: a failure raises its run-time error and leaves the file as it was.
void WriteReplicSettings(const QString& file, const ReplicSettings& settings);

// Puts the saved settings into the loaded database operations window: the four texts (empty when the
// file or a key is missing, cut to 254 characters), and, when the file has content, the lists from
// the first "[SourceDB]" section on. A missing header leaves that list and the later ones as they are.
// A file that cannot be read is shown in the error box.
void LoadLastSettings();

}  // namespace Globals
