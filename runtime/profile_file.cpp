#include "runtime/profile_file.h"

#include <QDir>
#include <QFile>

#include "file_writes/folder_lock.h"
#include "runtime/file_errors.h"
#include "runtime/run_time_error.h"
#include "runtime/whole_file.h"

namespace runtime {

namespace {

// One line of the file: its bytes as read (without the line end) and its text. A line the write does
// not change is written back with the bytes it had, so text the system's encoding cannot read (such as
// Latin-1 letters in a UTF-8 locale) survives a change elsewhere in the file.
struct Line {
  QByteArray bytes;
  QString text;
};

Line lineOf(const QString& text) {
  return Line{text.toLocal8Bit(), text};
}

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

struct ProfileLines {
  QByteArray start;  // a byte order mark, kept as it was
  QList<Line> lines;
};

ProfileLines readLines(const QString& path) {
  QFile file(path);
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) raiseFileError(path, false);
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) raiseFileError(path, false);

  ProfileLines result;
  if (bytes.startsWith(kByteOrderMark)) {
    result.start = kByteOrderMark;
    bytes.remove(0, kByteOrderMark.size());
  }
  qsizetype start = 0;
  const auto add = [&](qsizetype end) {
    const QByteArray line = bytes.mid(start, end - start);
    result.lines.append(Line{line, QString::fromLocal8Bit(line)});
  };
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    add(i);
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) add(bytes.size());
  return result;
}

void writeLines(const QString& path, const ProfileLines& content) {
  QByteArray bytes = content.start;
  for (const Line& line : content.lines) {
    bytes += line.bytes;
    bytes += "\r\n";
  }
  writeWholeFile(path, bytes);
}

bool hasLineEnd(const QString& text) {
  return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A line end in a name or a value would start another line, a "=" in a key would move the value, and
// a "]" in a section name would end the header early: error 5, and the file stays as it is.
void requireWritable(const QString& section, const std::optional<QString>& key,
                     const std::optional<QString>& value) {
  const bool bad = hasLineEnd(section) || section.contains(QLatin1Char(']')) ||
                   (key && (hasLineEnd(*key) || key->contains(QLatin1Char('=')))) ||
                   (value && hasLineEnd(*value));
  if (bad) raiseError(5);
}

bool sameName(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The section name of a header line ("[name]", blanks allowed around it), nothing for other lines.
std::optional<QString> headerName(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype end = t.indexOf(QLatin1Char(']'), 1);
  return (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
}

bool isKeyLine(const QString& line, const QString& key) {
  const qsizetype equals = line.indexOf(QLatin1Char('='));
  return equals >= 0 && sameName(line.left(equals), key);
}

// ProfileLines [begin, end) of one section: the header at begin - 1, its body up to the next header.
struct SectionRange {
  qsizetype begin;
  qsizetype end;
};

QList<SectionRange> sectionsNamed(const QList<Line>& lines, const QString& section) {
  QList<SectionRange> found;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::optional<QString> name = headerName(lines[i].text);
    if (!name) continue;
    if (!found.isEmpty() && found.back().end < 0) found.back().end = i;
    if (sameName(*name, section)) found.append({i + 1, -1});
  }
  if (!found.isEmpty() && found.back().end < 0) found.back().end = lines.size();
  return found;
}

}  // namespace

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& file) {
  const QList<Line> lines = readLines(file).lines;
  for (const SectionRange& s : sectionsNamed(lines, section)) {
    for (qsizetype i = s.begin; i < s.end; ++i) {
      const QString& text = lines[i].text;
      if (isKeyLine(text, key)) return text.mid(text.indexOf(QLatin1Char('=')) + 1).left(kProfileValueLength);
    }
  }
  return defaultValue.left(kProfileValueLength);
}

struct ProfileFileChanges::State {
  explicit State(const QString& path) : file(path), lock(path), content(readLines(path)) {}
  QString file;
  // Writers of one folder's profile files take turns, so that concurrent writers keep each other's
  // changes.
  file_writes::FolderLock lock;
  ProfileLines content;
  bool changed = false;
};

ProfileFileChanges::ProfileFileChanges(const QString& file) : state_(std::make_unique<State>(file)) {}

ProfileFileChanges::~ProfileFileChanges() = default;

void ProfileFileChanges::writeString(const QString& section, const std::optional<QString>& key,
                                     const std::optional<QString>& value) {
  requireWritable(section, key, value);
  QList<Line>& lines = state_->content.lines;
  const QList<SectionRange> sections = sectionsNamed(lines, section);

  if (!key || !value) {
    // Deleting: from the back, so that the ranges found stay right.
    for (auto s = sections.crbegin(); s != sections.crend(); ++s) {
      if (!key) {
        lines.remove(s->begin - 1, s->end - s->begin + 1);
        state_->changed = true;
        continue;
      }
      for (qsizetype i = s->end - 1; i >= s->begin; --i) {
        if (!isKeyLine(lines[i].text, *key)) continue;
        lines.removeAt(i);
        state_->changed = true;
      }
    }
    return;
  }

  state_->changed = true;
  const QString entry = *key + QLatin1Char('=') + *value;
  if (sections.isEmpty()) {
    lines.append(lineOf(QLatin1Char('[') + section + QLatin1Char(']')));
    lines.append(lineOf(entry));
    return;
  }
  const SectionRange& s = sections.front();
  qsizetype insertAt = s.begin;
  for (qsizetype i = s.begin; i < s.end; ++i) {
    if (isKeyLine(lines[i].text, *key)) {
      lines[i] = lineOf(entry);
      return;
    }
    if (!lines[i].text.trimmed().isEmpty()) insertAt = i + 1;
  }
  lines.insert(insertAt, lineOf(entry));
}

void ProfileFileChanges::appendLines(const QStringList& lines) {
  for (const QString& line : lines)
    if (hasLineEnd(line)) raiseError(5);
  for (const QString& line : lines) state_->content.lines.append(lineOf(line));
  state_->changed = true;
}

void ProfileFileChanges::save() {
  if (state_->changed) writeLines(state_->file, state_->content);
  state_->changed = false;
}

void WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& file) {
  requireWritable(section, key, value);
  ProfileFileChanges changes(file);
  changes.writeString(section, key, value);
  changes.save();
}

QStringList readProfileFileLines(const QString& file) {
  QStringList texts;
  for (const Line& line : readLines(file).lines) texts << line.text;
  return texts;
}

void appendProfileFileLines(const QString& file, const QStringList& lines) {
  for (const QString& line : lines)
    if (hasLineEnd(line)) raiseError(5);
  ProfileFileChanges changes(file);
  changes.appendLines(lines);
  changes.save();
}

}  // namespace runtime
