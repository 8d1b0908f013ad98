/*
 * Tests SharedLibrary, which binds exports of a shared library to typed function pointers and
 * reports failures as run-time errors. The code shows 53 for a file that cannot be found, 48 for
 * one that cannot be loaded and 453 for a missing export. Loading waits for the first lookup, and
 * a failed load is retried on the next lookup. Library names are looked up in the program's folder
 * first, then in folders added with addLibrarySearchDirectory.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "runtime/library_binding.h"
#include "runtime/run_time_error.h"
#include "tests/common/run_time_failure.h"

namespace {

using runtime::RunTimeError;
using runtime::SharedLibrary;

// With the variable unset the template stays relative, and QTemporaryDir resolves a relative
// template against the current working directory.
QString temporaryBase() {
  const QByteArray sandbox = qgetenv("BRIMLODE_TEST_SANDBOX");
  return sandbox.isEmpty() ? QString() : QString::fromLocal8Bit(sandbox) + "/temp/";
}

TEST(LibraryBinding, BindsExportsOfALibraryOnTheSystemPath) {
  SharedLibrary libm("libm.so.6");
  // Constructing does not load; the bind below is what opens the library.
  EXPECT_FALSE(libm.isLoaded());
  auto* cosine = libm.bind<double(double)>("cos");
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_TRUE(libm.isLoaded());

  const RunTimeError e = failureOf([&] { libm.bind<void()>("NoSuchExport"); });
  // The description names both the export and the library as it was given.
  EXPECT_EQ(e.number(), 453);
  EXPECT_EQ(e.description(), "Can't find DLL entry point NoSuchExport in libm.so.6");
}

TEST(LibraryBinding, MissingOrBrokenLibraries) {
  SharedLibrary missing("libbrimlode_nosuch.so");
  RunTimeError e = failureOf([&] { missing.symbol("anything"); });
  EXPECT_EQ(e.number(), 53);
  EXPECT_EQ(e.description(), "File not found: libbrimlode_nosuch.so");
  // A failed load is not remembered, so each lookup tries again and raises 53 again.
  EXPECT_EQ(failureOf([&] { missing.symbol("anything"); }).number(), 53);  // tried again, fails again
  EXPECT_FALSE(missing.isLoaded());

  EXPECT_EQ(failureOf([] { SharedLibrary("/nonexistent/folder/libx.so").symbol("x"); }).number(), 53);

  QTemporaryDir dir(temporaryBase() + "binding-XXXXXX");
  ASSERT_TRUE(dir.isValid());
  QFile broken(dir.filePath("libbroken_fixture.so"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("this is no shared library");
  broken.close();
  // The folder is added so the bare name is found there, and loading then fails as a broken
  // library (48) instead of a missing one (53).
  runtime::addLibrarySearchDirectory(dir.path());
  e = failureOf([] { SharedLibrary("libbroken_fixture.so").symbol("x"); });
  EXPECT_EQ(e.number(), 48);
  EXPECT_TRUE(e.description().startsWith("Error in loading DLL: " + dir.filePath("libbroken_fixture.so")))
      << e.description().toStdString();
}

#ifdef BRIMLODE_BINDING_FIXTURE

// The program's folder holds libbinding_fixture.so answering 42; binding_fixture_other/ holds a library
// of the same name answering 7.
TEST(LibraryBinding, ProgramFolderFirstThenAddedFolders) {
  const QString programDir = QCoreApplication::applicationDirPath();
  const QString otherDir = programDir + "/binding_fixture_other";
  runtime::addLibrarySearchDirectory(otherDir);

  SharedLibrary fixture("libbinding_fixture.so");
  EXPECT_EQ(fixture.bind<int()>("fixture_answer")(), 42);
  // loadedFrom gives the path actually opened, which shows that the program's folder won over the
  // folder added above with the same file name.
  EXPECT_EQ(fixture.loadedFrom(), programDir + "/libbinding_fixture.so");

  QTemporaryDir dir(temporaryBase() + "binding-XXXXXX");
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QFile::copy(otherDir + "/libbinding_fixture.so", dir.filePath("libfixture_elsewhere.so")));
  runtime::addLibrarySearchDirectory(dir.path());
  SharedLibrary elsewhere("libfixture_elsewhere.so");
  // A name found only in a folder added later still loads, here the copy that answers 7.
  EXPECT_EQ(elsewhere.bind<int()>("fixture_answer")(), 7);
  EXPECT_EQ(elsewhere.loadedFrom(), dir.filePath("libfixture_elsewhere.so"));
}

#else

TEST(LibraryBinding, ProgramFolderFirstThenAddedFolders) {
  GTEST_SKIP()
      << "the binding fixture libraries are not built: tests/runtime/binding_fixture.cmake is not included";
}

#endif

}  // namespace
