/*
 * Tests the lazy binding of C API functions to a shared library: each wrapper in Globals::capi
 * looks up its export on first use, through an optional resolver placed in front of the library
 * lookup. The library file name and the resolver are process-wide settings, so TearDown restores
 * the default name and clears the resolver after every test. The tests check that calls share one
 * loaded library, that a missing library or export raises run-time errors 53 or 453, and that
 * changing the name or resolver makes later calls bind afresh.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "notes_access/capi_binding.h"
#include "notes_access/test_seams.h"
#include "runtime/run_time_error.h"
#include "tests/common/run_time_failure.h"

namespace {

using runtime::RunTimeError;

class CapiBinding : public ::testing::Test {
 protected:
  void TearDown() override {
    Globals::capi::setExportResolver({});
    Globals::capi::setLibraryFileName("libnnotes.so");
  }
};

TEST_F(CapiBinding, BindsTheLibraryBesideTheProgram) {
  EXPECT_EQ(Globals::capi::libraryFileName(), "libnnotes.so");
  EXPECT_EQ(Globals::capi::NotesInitExtended(0, nullptr), NOERROR);
  EXPECT_EQ(Globals::capi::NotesTerm(), NOERROR);
  EXPECT_EQ(Globals::capi::NotesTerm(), ERR_NOT_INITIALIZED);  // the same library counts both calls

  // The buffer size is passed as the limit; a positive length means the library has a text for
  // that status.
  char text[256] = {};
  EXPECT_GT(Globals::capi::OSLoadString(nullptr, ERR_NOEXIST, text, sizeof text), 0);
}

TEST_F(CapiBinding, MissingLibraryIs53EveryTimeAndAMissingExport453) {
  Globals::capi::setLibraryFileName(QCoreApplication::applicationDirPath() + "/nosuch/libnnotes.so");
  // Asked twice to show that a failed load is tried again on each call and fails the same way, not
  // remembered once.
  EXPECT_EQ(failureOf([] { Globals::capi::NotesInitExtended(0, nullptr); }).number(), 53);
  EXPECT_EQ(failureOf([] { Globals::capi::NotesInitExtended(0, nullptr); }).number(), 53);

  // A library that loads but is not the C API.
  Globals::capi::setLibraryFileName("libm.so.6");
  // This library loads, so the error is the missing export, and the description names both the
  // function and the library file.
  const RunTimeError e = failureOf([] { Globals::capi::NSFDbClose(1); });
  EXPECT_EQ(e.number(), 453);
  EXPECT_EQ(e.description(), "Can't find DLL entry point NSFDbClose in libm.so.6");

  // Pointing back binds the real functions again, although they failed before.
  Globals::capi::setLibraryFileName("libnnotes.so");
  // A status for NULLHANDLE proves the call reached the real function, although it was bound to
  // the wrong library just before.
  EXPECT_EQ(Globals::capi::NSFDbClose(NULLHANDLE), ERR_INVALID_HANDLE);
}

TEST_F(CapiBinding, AResolverStandsInFrontOfTheLibrary) {
  int asked = 0;
  // Counts how often it is asked and hides NSFDbClose; every other name goes to libraryExport, the
  // plain library lookup.
  Globals::capi::setExportResolver([&](const char* name) -> void* {
    ++asked;
    if (QByteArrayView(name) == "NSFDbClose") return nullptr;
    return Globals::capi::libraryExport(name);
  });
  EXPECT_EQ(Globals::capi::NotesInitExtended(0, nullptr), NOERROR);
  EXPECT_EQ(Globals::capi::NotesInitExtended(0, nullptr), NOERROR);  // bound once, at the first call
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(failureOf([] { Globals::capi::NSFDbClose(1); }).number(), 453);
  EXPECT_EQ(Globals::capi::NotesTerm(), NOERROR);
  // Both ends succeed here, unlike the first test, because NotesInitExtended succeeded twice
  // above.
  EXPECT_EQ(Globals::capi::NotesTerm(), NOERROR);

  // Clearing the resolver rebinds from the library, so NSFDbClose, hidden a moment ago, answers
  // again.
  Globals::capi::setExportResolver({});
  EXPECT_EQ(Globals::capi::NSFDbClose(NULLHANDLE), ERR_INVALID_HANDLE);
}

}  // namespace
