/*
 * Checks the screen functions against the recording screen fake and against the real desktop.
 * Sizes in twips follow the innermost installed fake. Pointer values outside the known shapes
 * raise error 380 and change nothing, and the real screen holds at most one override cursor.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "tests/common/recording_screen.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace runtime;

TEST(Screen, SizeIsTheScreenInTwipsOfTheInstalledScreen) {
  RecordingScreen outer(QSize(1024, 768));
  {
    RecordingScreen inner(QSize(800, 600));
    // While inner is installed it answers: 800 × 15 = 12000 and 600 × 15 = 9000 twips. Once it
    // leaves scope, the outer 1024 × 768 screen answers again with 15360 × 11520.
    EXPECT_EQ(screenWidthTwips(), 12000);
    EXPECT_EQ(screenHeightTwips(), 9000);
  }
  EXPECT_EQ(screenWidthTwips(), 15360);
  EXPECT_EQ(screenHeightTwips(), 11520);
  EXPECT_EQ(twipsPerPixel(), 15);
}

TEST(Screen, PointerValuesOutsideTheKnownShapesAreRefused) {
  RecordingScreen screen;
  setMousePointer(vbArrowHourglass);
  for (int bad : {-1, 16, 99}) {
    EXPECT_EQ(failureOf([bad] { setMousePointer(bad); }).number(), 380) << bad;
  }
  EXPECT_EQ(mousePointer(), vbArrowHourglass);
  EXPECT_EQ(screen.pointerHistory(), std::vector<int>{vbArrowHourglass});
}

// The real screen keeps exactly one override cursor of its own: changing the shape must not pile up
// entries that the default value would then fail to remove.
TEST(Screen, DesktopPointerIsOneOverrideCursorThatTheDefaultRemoves) {
  // No recording screen is installed here, so the calls reach the application's own override
  // cursor stack.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  setMousePointer(vbHourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  setMousePointer(vbArrowHourglass);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
  EXPECT_EQ(mousePointer(), vbArrowHourglass);
  setMousePointer(vbDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  setMousePointer(vbDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(mousePointer(), vbDefault);
}

}  // namespace
