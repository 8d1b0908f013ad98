#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "notes_platform/sample/builder.h"
#include "notes_platform/store/installation.h"

// The installation a benchmark works in, made the one the automation factory reads
// (BRIMLODE_NOTES_HOME). Building large databases through the store takes a while, so when
// BRIMLODE_BENCH_DATA names a folder (scripts/bench sets it) an installation is kept there between runs
// under its name, and made anew only when the version its maker gives, or the store's file format,
// changed; without it, the installation lives in a temporary folder for the run.
namespace bench {

class BenchInstallation {
 public:
  // The user every benchmark works as: Manager of every database it makes.
  static constexpr char kUser[] = "CN=Bench User/O=Acme";

  using Build = std::function<void(BenchInstallation&)>;
  BenchInstallation(const QString& name, const QString& version, const Build& build);
  ~BenchInstallation();

  const QString& home() const { return home_; }
  // Makes this installation the one the automation factory reads again (after another was made).
  void makeCurrent() const;
  notes::store::Installation installation() const { return notes::store::Installation(home_); }
  // The absolute path of a database of the local data directory.
  QString dataFile(const QString& path) const;

  // Creates a database and saves documents first .. first + count - 1 (realistic_documents.h) into it
  // through the store, one save each, as a program would.
  void fillDatabase(const QString& path, int first, int count);
  // Saves a design note (a view of the builder) into a database.
  notes::sample::Builder& builder();

 private:
  std::unique_ptr<QTemporaryDir> temporary_;
  QString home_;
  std::unique_ptr<notes::sample::Builder> builder_;
};

}  // namespace bench
