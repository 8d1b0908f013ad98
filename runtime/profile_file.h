#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace runtime {

// Profile files: "[section]" header lines, each followed by "key=value" lines. Sections and keys are
// matched without regard to case and to blanks around them; a value is everything after the first "="
// of its line, kept as it was written, so a read gives back exactly what was stored. Files are read
// with any line end and written with CR LF, in the system's 8-bit encoding. Lines of a section that
// are no "key=value" lines stay where they are when the file is rewritten, and every line a write does
// not change keeps its bytes (text the system's encoding cannot read survives). Every write replaces the
// whole file through a temporary file, so a crash never leaves half a file behind, and writers of the
// files of one folder take turns (a lock on the folder), so concurrent writers never lose each other's
// changes.
//
// Failures raise run-time errors: 76 for a missing folder, 70 when access is denied, 61 when the disk is
// full, 75 otherwise (the old file then stays as it was); 5,
// before anything is written, for a section holding a line end or "]", a key holding a line end or "=",
// or a value or raw line holding a line end.
// A missing file is no failure: it reads as empty.

// The room a reader gives a value: a buffer of 255 characters, the last one for the terminating NUL.
inline constexpr int kProfileValueLength = 254;

// The value of key in section, or defaultValue when the file, the section or the key is missing; in
// either case cut to kProfileValueLength characters.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& file);

// Sets key in section to value, replacing the key's line or adding one after the section's last line;
// a missing section is added at the end of the file, a missing file is created. Without a value the
// key's lines are deleted. Without a key the whole section goes: every header of that name and all
// lines up to the next header. Deleting what is not there leaves the file untouched.
void WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& file);

// Every line of the file, without its line end; a missing file has none. For callers that keep raw
// lists of lines after the profile sections and read them back line by line.
QStringList readProfileFileLines(const QString& file);

// Adds lines at the end of the file (creating it when missing), each ended by CR LF.
void appendProfileFileLines(const QString& file, const QStringList& lines);

// Several changes of one file written in one step, so that a failure part way leaves the file as it
// was: the file is read when the object is made (the folder's other writers wait until it goes), each
// change is made in memory, and save() writes the whole file once. Nothing is written without save().
class ProfileFileChanges {
 public:
  explicit ProfileFileChanges(const QString& file);
  ~ProfileFileChanges();
  ProfileFileChanges(const ProfileFileChanges&) = delete;
  ProfileFileChanges& operator=(const ProfileFileChanges&) = delete;

  // As WritePrivateProfileString.
  void writeString(const QString& section, const std::optional<QString>& key,
                   const std::optional<QString>& value);
  // As appendProfileFileLines.
  void appendLines(const QStringList& lines);
  // Writes the file when a change was made.
  void save();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace runtime
