#include "bench/support/bench_installation.h"

#include <QDir>
#include <QFile>
#include <cstdio>

#include "bench/support/realistic_documents.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/schema.h"

namespace bench {
namespace {

constexpr char kMarkerFile[] = "bench-fixture.txt";

}  // namespace

BenchInstallation::BenchInstallation(const QString& name, const QString& version, const Build& build) {
  const QString dataRoot = qEnvironmentVariable("BRIMLODE_BENCH_DATA");
  const QByteArray marker =
      QStringLiteral("%1 %2 schema %3\n").arg(name, version).arg(notes::store::kSchemaVersion).toUtf8();
  bool reuse = false;
  if (dataRoot.isEmpty()) {
    temporary_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brimlode-bench-XXXXXX"));
    home_ = temporary_->path();
  } else {
    home_ = QDir(dataRoot).absoluteFilePath(name);
    QFile stored(QDir(home_).filePath(QLatin1String(kMarkerFile)));
    reuse = stored.open(QIODevice::ReadOnly) && stored.readAll() == marker;
    if (!reuse) QDir(home_).removeRecursively();
  }
  qputenv("BRIMLODE_NOTES_HOME", home_.toUtf8());
  builder_ = std::make_unique<notes::sample::Builder>(home_, QLatin1String(kUser));
  if (reuse) return;
  std::fprintf(stderr,
               "Building the installation %s (kept for later runs when BRIMLODE_BENCH_DATA is set)...\n",
               qPrintable(name));
  build(*this);
  builder_ = std::make_unique<notes::sample::Builder>(home_, QLatin1String(kUser));  // closes what it opened
  QFile stored(QDir(home_).filePath(QLatin1String(kMarkerFile)));
  if (stored.open(QIODevice::WriteOnly)) stored.write(marker);
}

BenchInstallation::~BenchInstallation() = default;

void BenchInstallation::makeCurrent() const {
  qputenv("BRIMLODE_NOTES_HOME", home_.toUtf8());
}

QString BenchInstallation::dataFile(const QString& path) const {
  return QDir(home_).filePath(QStringLiteral("data/") + path);
}

notes::sample::Builder& BenchInstallation::builder() {
  return *builder_;
}

void BenchInstallation::fillDatabase(const QString& path, int first, int count) {
  const notes::store::Installation here = installation();
  notes::store::Database::create(here, u"", path, DBCLASS_NOTEFILE, false);
  auto db = notes::store::Database::open(here, u"", path);
  for (int n = first; n < first + count; ++n) {
    notes::store::Note note;
    for (notes::store::Item& item : realisticItems(n)) note.appendItem(std::move(item));
    db->saveNote(note);
  }
}

}  // namespace bench
