#include <gtest/gtest.h>

#include "notes_access/shared_state.h"
#include "notes_access/window_helpers.h"
#include "runtime/screen.h"
#include "tests/common/recording_screen.h"

namespace {

using namespace Globals;

TEST(SharedState, ResetPutsEveryEntryBackToItsStartValue) {
  runtime::RecordingScreen screen;
  SharedState& s = state();
  s.gPickServer = s.gPickPath = s.gDocSource = s.gServer = QStringLiteral("x");
  s.gSrcDbPath = s.gDestDbPath = s.gIniFile = s.gDataDir = QStringLiteral("x");
  s.gDocTypes.Add(QStringLiteral("Text (1280)"), QStringLiteral("1280"));
  s.gCommandHistory.Add(QStringLiteral("show server"), QStringLiteral("1"));
  s.gContentHistory.Add(QStringLiteral("old"), QStringLiteral("1"));
  s.gAttachSizes.Add(QStringLiteral("12"), QStringLiteral("a.txt"));
  s.gStopRequested = s.gReplicStop = s.gSearching = true;
  s.gTrayIcon.cbSize = 88;
  s.gTrayIcon.uID = 1;
  s.gTrayIcon.szTip[0] = 'R';
  SetMousePtr(runtime::vbHourglass);

  resetState();

  EXPECT_EQ(&state(), &s);
  EXPECT_FALSE(s.gSession || s.gUIWorkspace || s.gDb || s.gDoc || s.gRTItem || s.gNoteCollection);
  for (const QString* text : {&s.gPickServer, &s.gPickPath, &s.gDocSource, &s.gServer, &s.gSrcDbPath,
                              &s.gDestDbPath, &s.gIniFile, &s.gDataDir})
    EXPECT_TRUE(text->isNull());
  for (const runtime::Collection* c : {&s.gDocTypes, &s.gCommandHistory, &s.gContentHistory, &s.gAttachSizes})
    EXPECT_EQ(c->Count(), 0);
  EXPECT_FALSE(s.gStopRequested || s.gReplicStop || s.gSearching);
  EXPECT_EQ(s.gTrayIcon.cbSize, 0u);
  EXPECT_EQ(s.gTrayIcon.uID, 0u);
  EXPECT_EQ(s.gTrayIcon.szTip, (std::array<char, 64>{}));
  EXPECT_EQ(BusyCount(), 0);
  // A cleared collection takes the keys it held before.
  s.gDocTypes.Add(QStringLiteral("Text (1280)"), QStringLiteral("1280"));
  EXPECT_EQ(s.gDocTypes.Count(), 1);
  resetState();
}

}  // namespace
