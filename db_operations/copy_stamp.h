#pragma once

#include <QDateTime>
#include <QString>

// The item that every document copied or moved by the database operations window carries: where it
// came from and when the run started.
namespace db_operations {

inline const QString kCopiedStampItem = QStringLiteral("zrCopiedFromAt");
inline const QString kMovedStampItem = QStringLiteral("qvMovedFromAt");

// The source database's server ("" for a local one), "!!", its file path, " at: ", the date as
// mm-dd-yyyy, a blank and the time as hh:mm:ss (24 hours), on the local clock:
// "!!archive/old.nsf at: 03-07-2026 14:05:09".
QString CopyStamp(const QString& server, const QString& filePath, const QDateTime& startedAt);

}  // namespace db_operations
