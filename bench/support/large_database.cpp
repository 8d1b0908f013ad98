#include "bench/support/large_database.h"

#include "notes_platform/automation/view_format.h"

namespace bench {

BenchInstallation& largeInstallation() {
  static BenchInstallation installation(
      QStringLiteral("large"), QStringLiteral("2"), [](BenchInstallation& b) {
        b.fillDatabase(QLatin1String(kLargeFile), 0, kLargeDocuments);
        notes::automation::ViewDesign view;
        view.title = QLatin1String(kLargeView);
        view.selectionFormula = QStringLiteral("SELECT @All");
        view.columns.push_back(
            {QStringLiteral("Subject"), QStringLiteral("Subject"), {}, true, false, false});
        view.columns.push_back({QStringLiteral("Amount"), QStringLiteral("Amount"), {}, false, false, false});
        b.builder().addView({QString(), QLatin1String(kLargeFile)}, view);
      });
  installation.makeCurrent();
  return installation;
}

}  // namespace bench
