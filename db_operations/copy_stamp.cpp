#include "db_operations/copy_stamp.h"

namespace db_operations {

QString CopyStamp(const QString& server, const QString& filePath, const QDateTime& startedAt) {
  // Fixed formats: the stamp must read the same whatever the user's regional settings.
  return server + QStringLiteral("!!") + filePath + QStringLiteral(" at: ") +
         startedAt.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"));
}

}  // namespace db_operations
