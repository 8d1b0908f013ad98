#include "bench/support/bench_table.h"

#include <sys/resource.h>

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace bench {
namespace {

QString timeText(double seconds) {
  if (seconds >= 1) return QString::number(seconds, 'f', 2) + QStringLiteral(" s");
  if (seconds >= 0.001) return QString::number(seconds * 1e3, 'f', 1) + QStringLiteral(" ms");
  return QString::number(seconds * 1e6, 'f', 0) + QStringLiteral(" us");
}

QString withRate(double seconds, double documents) {
  QString text = timeText(seconds);
  if (documents > 0 && seconds > 0)
    text += QStringLiteral(" (%1/s)").arg(QLocale(QLocale::English).toString(documents / seconds, 'f', 0));
  return text;
}

void printRow(const QStringList& fields) {
  QString line = QStringLiteral("BENCH-ROW");
  for (QString field : fields) line += QLatin1Char('\t') + field.replace(QLatin1Char('\t'), QLatin1Char(' '));
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

}  // namespace

double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Best bestOfAlternating(int rounds, const std::function<void()>& ours, const std::function<void()>& raw) {
  Best best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  for (int i = 0; i < rounds; ++i) {
    best.ours = std::min(best.ours, secondsOf(ours));
    best.raw = std::min(best.raw, secondsOf(raw));
  }
  return best;
}

double bestOf(int rounds, const std::function<void()>& work) {
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < rounds; ++i) best = std::min(best, secondsOf(work));
  return best;
}

bool report(const Row& row) {
  bool ok = true;
  QString ratio = QStringLiteral("-");
  QStringList budget;
  if (row.raw && *row.raw > 0) {
    const double r = row.ours / *row.raw;
    ratio = QString::number(r, 'f', 2) + QLatin1Char('x');
    if (row.maxRatio) ok = ok && r <= *row.maxRatio;
  }
  if (row.maxRatio) budget << QStringLiteral("%1x").arg(*row.maxRatio);
  if (row.maxSeconds) {
    budget << QStringLiteral("< ") + timeText(*row.maxSeconds);
    ok = ok && row.ours < *row.maxSeconds;
  }
  printRow({row.path, withRate(row.ours, row.documents),
            row.raw ? withRate(*row.raw, row.documents) : QStringLiteral("-"), ratio,
            budget.isEmpty() ? QStringLiteral("-") : budget.join(QStringLiteral(", ")),
            ok ? QStringLiteral("ok") : QStringLiteral("MISS")});
  return ok;
}

bool reportPeakMemory(const QString& what, double limitMegabytes) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  const bool ok = megabytes < limitMegabytes;
  printRow({QStringLiteral("memory, peak of ") + what,
            QString::number(megabytes, 'f', 0) + QStringLiteral(" MB"), QStringLiteral("-"),
            QStringLiteral("-"), QStringLiteral("< %1 MB").arg(limitMegabytes),
            ok ? QStringLiteral("ok") : QStringLiteral("MISS")});
  return ok;
}

}  // namespace bench
