#pragma once

#include <QString>
#include <QStringView>
#include <utility>

// Database paths: the network form "server!!path" and the resolution of a path inside a data
// directory. A path never leaves its data directory: neither "..", nor an absolute path elsewhere,
// nor a symbolic link that points outside is accepted.
namespace notes::store {

// "server!!path" gives (server, path); a text without "!!" is a local path.
std::pair<QString, QString> splitNetPath(QStringView netPath);
// The network path of a database: "server!!path", or the path alone for an empty server.
QString joinNetPath(QStringView server, QStringView path);

// The absolute file of path inside base (an absolute, existing directory). "\" counts as "/"; a
// relative path is relative to base; an absolute path must lie inside base. Existing folders and the
// file are found without regard to case when the exact name is absent. Fails with ERR_NOACCESS for a
// path outside base, ERR_BAD_PARAM for an empty path and ERR_PATH_TOO_LONG past MAXPATH bytes.
// isFile, when given, tells whether the result is an existing file (through links), found by the same
// look at the file; relative, when given, receives the result's path relative to base, with "/"
// separators.
QString resolveInside(const QString& base, QStringView path, bool* isFile = nullptr,
                      QString* relative = nullptr);

}  // namespace notes::store
