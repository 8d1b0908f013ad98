#include "notes_platform/store/profile_file.h"

#include <QFile>

#include <cerrno>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_writes/folder_lock.h"
#include "file_writes/whole_file.h"
#include "notes_platform/store/file_stamp.h"
#include "notes_platform/store/store_error.h"

namespace notes::store {
namespace {

bool sameKey(QStringView a, QStringView b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineEnd(QStringView text) {
  return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

[[noreturn]] void failReading(const QString& path) {
  const int error = errno;
  fail(ERR_DB_IO, path + QStringLiteral(": ") + qt_error_string(error));
}

// A file opened for reading with plain system calls: notes.ini is read at every open of a database, and
// through QFile that took twice the calls.
class ReadFile {
 public:
  // A file that does not exist opens as such; one that cannot be read fails with ERR_DB_IO.
  explicit ReadFile(const QString& path)
      : path_(path), fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0 && errno != ENOENT && errno != ENOTDIR) failReading(path_);
  }
  ~ReadFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadFile(const ReadFile&) = delete;
  ReadFile& operator=(const ReadFile&) = delete;

  bool exists() const { return fd_ >= 0; }
  FileStamp stamp() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) failReading(path_);
    return stampOf(status);
  }
  QByteArray content() const {
    QByteArray content;
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got == 0) return content;
      if (got < 0) {
        if (errno == EINTR) continue;
        failReading(path_);  // a folder in the file's place fails here
      }
      content.append(buffer, got);
    }
  }

 private:
  const QString& path_;
  int fd_;
};

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {
  exists_ = readUnlessKnown(path_, lines_, lineEnd_);
}

bool ProfileFile::readUnlessKnown(const QString& path, std::vector<Line>& lines, QByteArray& lineEnd) {
  struct Known {
    FileStamp stamp;
    std::vector<Line> lines;
    QByteArray lineEnd;
  };
  struct Cache {
    std::mutex mutex;
    std::map<QString, Known> files;
  };
  static auto* cache = new Cache;  // never destroyed: readers may run at exit
  const timespec now = currentTime();
  const auto known = [&](const FileStamp& stamp) {
    const std::lock_guard lock(cache->mutex);
    const auto found = cache->files.find(path);
    if (found == cache->files.end() || !(found->second.stamp == stamp)) return false;
    lines = found->second.lines;
    lineEnd = found->second.lineEnd;
    return true;
  };
  // Every open of a database reads notes.ini: one look at the file's stamp answers while it is unchanged.
  if (const std::optional<FileStamp> stamp = stampOf(path); stamp && known(*stamp)) return true;
  const ReadFile file(path);
  if (!file.exists()) {
    const std::lock_guard lock(cache->mutex);
    cache->files.erase(path);
    lines.clear();
    return false;
  }
  const FileStamp stamp = file.stamp();
  if (known(stamp)) return true;
  // What is read is at least as new as the stamp: a change after it gives another stamp, which the
  // lines are never kept under.
  parse(file.content(), lines, lineEnd);
  const std::lock_guard lock(cache->mutex);
  if (isSettled(stamp, now))
    cache->files[path] = Known{stamp, lines, lineEnd};
  else
    cache->files.erase(path);
  return true;
}

bool ProfileFile::read(const QString& path, std::vector<Line>& lines, QByteArray& lineEnd,
                       QByteArray* content) {
  const ReadFile file(path);
  if (!file.exists()) {
    lines.clear();
    return false;
  }
  const QByteArray bytes = file.content();
  parse(bytes, lines, lineEnd);
  if (content) *content = bytes;
  return true;
}

void ProfileFile::parse(const QByteArray& content, std::vector<Line>& lines, QByteArray& lineEnd) {
  lines.clear();
  lineEnd = content.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
  QList<QByteArray> rawLines = content.split('\n');
  if (!rawLines.isEmpty() && rawLines.last().isEmpty()) rawLines.removeLast();
  QString section;
  for (QByteArray bytes : rawLines) {
    if (bytes.endsWith('\r')) bytes.chop(1);
    const QString text = QString::fromUtf8(bytes);
    Line line{bytes, text, section, {}};
    QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
      section = trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed().toString();
      line.section = section;
    } else if (!trimmed.startsWith(QLatin1Char(';')) && trimmed.contains(QLatin1Char('='))) {
      line.key = trimmed.left(trimmed.indexOf(QLatin1Char('='))).trimmed().toString();
    }
    lines.push_back(std::move(line));
  }
}

const ProfileFile::Line* ProfileFile::find(const std::vector<Line>& lines, QStringView section,
                                           QStringView key) {
  for (const Line& line : lines)
    if (!line.key.isEmpty() && sameKey(line.section, section) && sameKey(line.key, key)) return &line;
  return nullptr;
}

QString ProfileFile::value(QStringView section, QStringView key, const QString& fallback) const {
  const Line* line = find(lines_, section, key);
  if (!line) return fallback;
  return line->text.mid(line->text.indexOf(QLatin1Char('=')) + 1);
}

bool ProfileFile::contains(QStringView section, QStringView key) const {
  return find(lines_, section, key) != nullptr;
}

QStringList ProfileFile::keys(QStringView section) const {
  QStringList keys;
  for (const Line& line : lines_)
    if (!line.key.isEmpty() && sameKey(line.section, section)) keys << line.key;
  return keys;
}

void ProfileFile::setValue(QStringView section, QStringView key, const QString& value) {
  // A line end would start another line, a "=" in a key would move the value, a "]" would end the
  // section's header early.
  if (hasLineEnd(section) || section.contains(QLatin1Char(']')) || hasLineEnd(key) ||
      key.trimmed().isEmpty() || key.contains(QLatin1Char('=')) || hasLineEnd(value))
    fail(ERR_BAD_PARAM,
         path_ + QStringLiteral(": a profile key or value may hold no line end and no \"=\" in the key"));
  Edit edit{section.toString(), key.toString(), value};
  apply(lines_, edit);
  edits_.push_back(std::move(edit));
}

void ProfileFile::remove(QStringView section, QStringView key) {
  Edit edit{section.toString(), key.toString(), std::nullopt};
  apply(lines_, edit);
  edits_.push_back(std::move(edit));
}

void ProfileFile::apply(std::vector<Line>& lines, const Edit& edit) {
  const QString& section = edit.section;
  const QString& key = edit.key;
  if (!edit.value) {
    std::erase_if(lines, [&](const Line& line) {
      return !line.key.isEmpty() && sameKey(line.section, section) && sameKey(line.key, key);
    });
    return;
  }
  const auto lineOf = [](const QString& text, const QString& lineSection, const QString& lineKey) {
    return Line{text.toUtf8(), text, lineSection, lineKey};
  };
  if (Line* line = const_cast<Line*>(find(lines, section, key))) {
    *line = lineOf(line->key + QLatin1Char('=') + *edit.value, line->section, line->key);
    return;
  }
  Line entry = lineOf(key + QLatin1Char('=') + *edit.value, section, key);
  // After the section's last line that is not blank.
  std::size_t insertAt = lines.size();
  bool sectionSeen = section.isEmpty();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!sameKey(lines[i].section, section)) continue;
    sectionSeen = true;
    if (!QStringView(lines[i].text).trimmed().isEmpty()) insertAt = i + 1;
  }
  if (section.isEmpty() && insertAt == lines.size()) {
    // Lines outside any section must come before the first header.
    insertAt = 0;
    while (insertAt < lines.size() && lines[insertAt].section.isEmpty()) ++insertAt;
  }
  if (!sectionSeen) {
    lines.push_back(lineOf(QStringLiteral("[%1]").arg(section), section, {}));
    insertAt = lines.size();
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
}

void ProfileFile::save() {
  // The changes go onto the file as it is now, so that what other writers saved since this one read it
  // stays; the lines they do not touch keep their bytes. Writers of the folder's profile files take
  // turns, so that concurrent writers keep each other's changes.
  const file_writes::FolderLock lock(path_);
  std::vector<Line> lines;
  QByteArray lineEnd = lineEnd_;
  QByteArray before;
  const bool existed = read(path_, lines, lineEnd, &before);
  for (const Edit& edit : edits_) apply(lines, edit);
  QByteArray bytes;
  for (const Line& line : lines) bytes += line.bytes + lineEnd;
  // A file that already holds these bytes is left as it is: rewriting it would only make every reader
  // of it read it again.
  if (!existed || bytes != before) {
    // Written whole or not at all: a failed write leaves the old file as it was.
    if (const int error = file_writes::writeWholeFile(path_, bytes))
      fail(error == ENOSPC ? ERR_DISK_FULL : ERR_DB_IO,
           path_ + QStringLiteral(": ") + qt_error_string(error));
  }
  exists_ = true;
  lines_ = std::move(lines);
  lineEnd_ = lineEnd;
  edits_.clear();
}

}  // namespace notes::store
