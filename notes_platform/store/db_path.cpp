#include "notes_platform/store/db_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/store_error.h"

namespace notes::store {
namespace {

bool isInside(const QString& base, const QString& path) {
  return path.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

// The entry of dir named name, exactly or else without regard to case; name itself when there is none.
// *mode is the entry's type as lstat() gives it, 0 for none. One lstat() answers both for a name that
// is there as written, which is every open's case.
QString findEntry(const QString& dir, const QString& name, mode_t* mode) {
  struct stat status;
  if (::lstat(QFile::encodeName(dir + QLatin1Char('/') + name).constData(), &status) == 0) {
    *mode = status.st_mode;
    return name;
  }
  *mode = 0;
  const QStringList entries =
      QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
    if (::lstat(QFile::encodeName(dir + QLatin1Char('/') + entry).constData(), &status) == 0)
      *mode = status.st_mode;
    return entry;
  }
  return name;
}

[[noreturn]] void outside(QStringView path) {
  fail(ERR_NOACCESS, QStringLiteral("%1 lies outside the data directory").arg(path));
}

}  // namespace

std::pair<QString, QString> splitNetPath(QStringView netPath) {
  qsizetype at = netPath.indexOf(QLatin1String(MAXPATH_NET_SEPARATOR));
  if (at < 0) return {QString(), netPath.toString()};
  return {netPath.left(at).trimmed().toString(), netPath.mid(at + 2).toString()};
}

QString joinNetPath(QStringView server, QStringView path) {
  if (server.isEmpty()) return path.toString();
  return server.toString() + QLatin1String(MAXPATH_NET_SEPARATOR) + path.toString();
}

QString resolveInside(const QString& base, QStringView path, bool* isFile, QString* relativeOut) {
  QString text = path.trimmed().toString();
  text.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (text.isEmpty()) fail(ERR_BAD_PARAM, QStringLiteral("No database path"));
  if (text.toUtf8().size() >= MAXPATH) fail(ERR_PATH_TOO_LONG, text);
  const QString root = QDir::cleanPath(base);
  QString relative;
  if (QDir::isAbsolutePath(text)) {
    QString absolute = QDir::cleanPath(text);
    if (!isInside(root, absolute)) outside(path);
    relative = absolute.mid(root.size() + 1);
  } else {
    relative = QDir::cleanPath(text);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        relative == QLatin1String("."))
      outside(path);
  }
  // Walk the components, matching existing ones without regard to case.
  QString resolved = root;
  bool throughLink = false;
  mode_t mode = 0;
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    resolved += QLatin1Char('/') + findEntry(resolved, part, &mode);
    throughLink = throughLink || S_ISLNK(mode);
  }
  if (relativeOut) *relativeOut = resolved.mid(root.size() + 1);
  // Without a link below the root the path stays where it reads, inside the root (".." was refused
  // above), and resolving it would only cost every open a walk of the whole path.
  if (!throughLink) {
    if (isFile) *isFile = S_ISREG(mode);
    return resolved;
  }
  if (isFile) *isFile = QFileInfo(resolved).isFile();
  // A link must not lead out, nor dangle (creating a file through it would write wherever it points);
  // the deepest existing part, resolved, has to stay inside the root.
  if (QFileInfo(resolved).isSymLink() && !QFileInfo::exists(resolved)) outside(path);
  QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  QString existing = resolved;
  while (!QFileInfo::exists(existing) && existing.size() > root.size()) existing = QFileInfo(existing).path();
  QString canonical = QFileInfo(existing).canonicalFilePath();
  if (!canonicalRoot.isEmpty() && canonical != canonicalRoot && !isInside(canonicalRoot, canonical))
    outside(path);
  return resolved;
}

}  // namespace notes::store
