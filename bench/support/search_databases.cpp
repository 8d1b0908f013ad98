/*
 * Gives each of the fifty search databases its path, and sets up one static installation shared by
 * every caller, whose setup fills each database with its own run of documents and gives it a
 * full-text index.
 */
#include "bench/support/search_databases.h"

namespace bench {

QString searchDatabasePath(int k) {
  // k is padded to two digits with zeros: k = 7 gives search/db07.nsf.
  return QStringLiteral("search/db%1.nsf").arg(k, 2, 10, QLatin1Char('0'));
}

BenchInstallation& searchInstallation() {
  static BenchInstallation installation(
      QStringLiteral("fulltext"), QStringLiteral("3"), [](BenchInstallation& b) {
        for (int k = 0; k < kSearchDatabases; ++k) {
          // Database k starts at document number k * 2000, so db01.nsf holds documents 2000 to
          // 3999.
          b.fillDatabase(searchDatabasePath(k), k * kSearchDocumentsEach, kSearchDocumentsEach);
          b.builder().createFullTextIndex({QString(), searchDatabasePath(k)});
        }
      });
  installation.makeCurrent();
  return installation;
}

}  // namespace bench
