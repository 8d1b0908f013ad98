#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace notes::store {

// A profile file as the platform keeps notes.ini: "[Section]" lines and "key=value" lines below them.
// Sections and keys compare without regard to case; a value is everything after the first "=".
// Writing keeps every other line (comments, unknown keys, the order) with its bytes, and the file's
// line ends. Changes are made to the copy read and put onto the file as it is at save(), under a lock
// that writers of the folder's profile files share, so concurrent writers keep each other's changes.
class ProfileFile {
 public:
  // Reads the file; a file that does not exist reads as empty. An unreadable file fails with ERR_DB_IO.
  explicit ProfileFile(QString path);

  const QString& path() const { return path_; }
  bool exists() const { return exists_; }

  QString value(QStringView section, QStringView key, const QString& fallback = {}) const;
  bool contains(QStringView section, QStringView key) const;
  QStringList keys(QStringView section) const;

  // Replaces the first line of the key in the section, or adds one at the section's end (and the
  // section at the file's end when it is new). Fails with ERR_BAD_PARAM for a line end anywhere, a "="
  // in the key, an empty key or a "]" in the section.
  void setValue(QStringView section, QStringView key, const QString& value);
  // Removes every line of the key in the section.
  void remove(QStringView section, QStringView key);

  // Writes the file through a temporary file and a rename, so a reader never sees half of it. Fails
  // with ERR_DB_IO (ERR_DISK_FULL when the disk is full).
  void save();

 private:
  struct Line {
    QByteArray bytes;  // as read, without the line end
    QString text;
    QString section;  // the section the line belongs to; the header line belongs to its own section
    QString key;      // empty for headers, comments and blank lines
  };
  // A change made since the file was read: a value set, or without one the key removed.
  struct Edit {
    QString section;
    QString key;
    std::optional<QString> value;
  };

  // Reads the lines of a file, and its bytes into content when given; false when it does not exist.
  static bool read(const QString& path, std::vector<Line>& lines, QByteArray& lineEnd,
                   QByteArray* content = nullptr);
  // The same, taking the lines of a file that has not changed since an earlier read from that read:
  // notes.ini is read at every open of a database, and parsing it anew cost more than the rest of the
  // open's own work.
  static bool readUnlessKnown(const QString& path, std::vector<Line>& lines, QByteArray& lineEnd);
  static void parse(const QByteArray& content, std::vector<Line>& lines, QByteArray& lineEnd);
  static const Line* find(const std::vector<Line>& lines, QStringView section, QStringView key);
  static void apply(std::vector<Line>& lines, const Edit& edit);

  QString path_;
  bool exists_ = false;
  QByteArray lineEnd_ = "\n";
  std::vector<Line> lines_;
  std::vector<Edit> edits_;
};

}  // namespace notes::store
