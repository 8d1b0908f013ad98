#include <gtest/gtest.h>

#include <array>

#include "notes_access/shared_state.h"

namespace {

using namespace Globals;

// The program starts with every shared entry empty: references, texts, collections, flags and the
// notification-area record.
TEST(SharedState, EveryEntryStartsEmpty) {
  const SharedState s;
  EXPECT_FALSE(s.gSession || s.gUIWorkspace || s.gDb || s.gDoc || s.gRTItem || s.gNoteCollection);
  for (const QString* text : {&s.gPickServer, &s.gPickPath, &s.gDocSource, &s.gServer, &s.gSrcDbPath,
                              &s.gDestDbPath, &s.gIniFile, &s.gDataDir})
    EXPECT_TRUE(text->isEmpty());
  for (const runtime::Collection* c : {&s.gDocTypes, &s.gCommandHistory, &s.gContentHistory, &s.gAttachSizes})
    EXPECT_EQ(c->Count(), 0);
  EXPECT_FALSE(s.gStopRequested || s.gReplicStop || s.gSearching);
  EXPECT_EQ(s.gTrayIcon.cbSize, 0u);
  EXPECT_EQ(s.gTrayIcon.uID, 0u);
  EXPECT_TRUE(s.gTrayIcon.hIcon.isNull());
  EXPECT_EQ(s.gTrayIcon.szTip, (std::array<char, 64>{}));
}

}  // namespace
