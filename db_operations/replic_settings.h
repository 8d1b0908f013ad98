#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;

// The database operations window's settings file: a profile section named after the program with the
// keys Source, Destination, txtFind and txtReplace, followed by three raw line lists, "[SourceDB]",
// "[DestDB]" and "[Fields]", each entry on a line of its own, lines ended by CR LF. It lies in the
// program's folder and is named after the program.
namespace Globals {

// The program's name: the settings file's name without ".ini" and the name of its profile section.
inline const QString kReplicSettingsName = QStringLiteral("Brimlode");

// The settings file's full path; sets gIniFile to it as well.
QString ReplicSettingsFile();

// What the window keeps between openings.
struct ReplicSettings {
  QString source, destination, find, replace;
  QStringList sourceDbs, destDbs, fields;
};

// Writes the settings into the file: the previous raw lists (and the never written "WVDB") go, the
// four keys are set, and the three lists are appended, an entry holding line breaks as its lines. The
// file is written whole in one step: a failure raises its run-time error and leaves the file as it was.
void WriteReplicSettings(const QString& file, const ReplicSettings& settings);

// The controls that show what ReplicSettings holds, field for field.
struct ReplicSettingsControls {
  QComboBox *source, *destination;
  QLineEdit *find, *replace;
  QListWidget *sourceDbs, *destDbs, *fields;
};

// Puts the saved settings into the window's controls: the four texts (empty when the file or a key is
// missing, cut to 254 characters), and, when the file has content, the lists from the first
// "[SourceDB]" section on. A missing header leaves that list and the later ones as they are. A file
// that cannot be read is shown in the error box.
void LoadLastSettings(const ReplicSettingsControls& controls);

}  // namespace Globals
