// Start-up as the program does it: the main window made and loaded on the sample installation and
// shown, until it shows the Notes client's document with its Body. The first start in the process pays
// for loading libnnotes.so and the fonts, as a real start does; the later ones show the steady cost.
#include <QApplication>
#include <QListWidget>
#include <cstdio>

#include "bench/support/bench_table.h"
#include "main_window/form1.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "notes_platform/sample/first_start.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString home =
      qEnvironmentVariable("BRIMLODE_BENCH_DATA", QStringLiteral("/tmp")) + QStringLiteral("/startup-sample");
  QString error;
  if (!notes::sample::ensureSampleInstallation(home, &error)) {
    std::fprintf(stderr, "no sample installation: %s\n", qPrintable(error));
    return 1;
  }
  qputenv("BRIMLODE_NOTES_HOME", home.toLocal8Bit());

  bool shown = true;
  const auto startUp = [&] {
    Globals::resetState();
    Form1 window;
    window.Form_Load();
    window.show();
    QCoreApplication::processEvents();
    const QListWidget* fields = window.findChild<QListWidget*>(QStringLiteral("fldList"));
    shown =
        shown && fields->currentItem() && fields->currentItem()->text().startsWith(QLatin1String("Body:"));
  };
  const double first = bench::secondsOf(startUp);
  const double again = bench::bestOf(5, startUp);
  if (!shown) {
    std::fprintf(stderr, "the main window did not show the client's document\n");
    return 1;
  }
  bool ok = bench::report({QStringLiteral("start-up to the client's document, first in the process"), first,
                           std::nullopt, std::nullopt, 0.3});
  ok = bench::report({QStringLiteral("start-up to the client's document, again"), again, std::nullopt,
                      std::nullopt, 0.3}) &&
       ok;
  ok = bench::reportPeakMemory(QStringLiteral("start-up"), 150) && ok;
  return ok ? 0 : 1;
}
