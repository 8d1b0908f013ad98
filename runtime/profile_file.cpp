#include "runtime/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "runtime/file_errors.h"
#include "runtime/run_time_error.h"

namespace runtime {

namespace {

QStringList readLines(const QString& path) {
  QFile file(path);
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) raiseFileError(path, false);
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) raiseFileError(path, false);

  QString text = QString::fromLocal8Bit(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
    lines.append(text.mid(start, i - start));
    if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

void writeLines(const QString& path, const QStringList& lines) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) raiseFileError(path, true);
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += line.toLocal8Bit();
    bytes += "\r\n";
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) raiseFileError(path, true);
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

// Lines [begin, end) of one section: the header at begin - 1, its body up to the next header.
struct SectionRange {
  qsizetype begin;
  qsizetype end;
};

QList<SectionRange> sectionsNamed(const QStringList& lines, const QString& section) {
  QList<SectionRange> found;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::optional<QString> name = headerName(lines[i]);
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
  const QStringList lines = readLines(file);
  for (const SectionRange& s : sectionsNamed(lines, section)) {
    for (qsizetype i = s.begin; i < s.end; ++i) {
      if (isKeyLine(lines[i], key))
        return lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1).left(kProfileValueLength);
    }
  }
  return defaultValue.left(kProfileValueLength);
}

void WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& file) {
  QStringList lines = readLines(file);
  const QList<SectionRange> sections = sectionsNamed(lines, section);

  if (!key || !value) {
    // Deleting: from the back, so that the ranges found stay right.
    bool changed = false;
    for (auto s = sections.crbegin(); s != sections.crend(); ++s) {
      if (!key) {
        lines.remove(s->begin - 1, s->end - s->begin + 1);
        changed = true;
        continue;
      }
      for (qsizetype i = s->end - 1; i >= s->begin; --i) {
        if (!isKeyLine(lines[i], *key)) continue;
        lines.removeAt(i);
        changed = true;
      }
    }
    if (changed) writeLines(file, lines);
    return;
  }

  const QString entry = *key + QLatin1Char('=') + *value;
  if (sections.isEmpty()) {
    lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    lines.append(entry);
    writeLines(file, lines);
    return;
  }
  const SectionRange& s = sections.front();
  qsizetype insertAt = s.begin;
  for (qsizetype i = s.begin; i < s.end; ++i) {
    if (isKeyLine(lines[i], *key)) {
      lines[i] = entry;
      writeLines(file, lines);
      return;
    }
    if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
  }
  lines.insert(insertAt, entry);
  writeLines(file, lines);
}

QStringList readProfileFileLines(const QString& file) {
  return readLines(file);
}

void appendProfileFileLines(const QString& file, const QStringList& lines) {
  writeLines(file, readLines(file) + lines);
}

}  // namespace runtime
