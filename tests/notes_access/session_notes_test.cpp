#include <gtest/gtest.h>

#include <QDir>

#include "notes_access/create_object.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/notes_session.h"
#include "runtime/run_time_error.h"
#include "test_session_fixture.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace Globals;
namespace na = notes::automation;

// Whether a session has been initialised: an uninitialised back-end session refuses every member.
bool initialised(na::NotesSession& session) {
  try {
    session.UserName();
    return true;
  } catch (const na::NotesError& e) {
    EXPECT_EQ(e.number(), na::error::NotInitialized);
    return false;
  }
}

using SessionStart = NotesInstallationTest;

TEST_F(SessionStart, PutsAnInitialisedBackEndSessionIntoTheState) {
  InitNotesSession();
  ASSERT_TRUE(state().gSession);
  EXPECT_EQ(state().gSession->UserName(), builder().userName());
  EXPECT_EQ(state().gSession->CurrentDatabase(), nullptr);  // only a client-bound session has one
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(SessionStart, LeavesASessionOfEitherKindAsItFindsIt) {
  const auto backEnd = CreateObject<na::NotesSession>(QStringLiteral("Lotus.NotesSession"));
  state().gSession = backEnd;
  InitNotesSession();
  EXPECT_EQ(state().gSession, backEnd);
  EXPECT_FALSE(initialised(*backEnd));

  builder().setClientState(true);
  const auto clientBound = CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession"));
  state().gSession = clientBound;
  InitNotesSession();
  EXPECT_EQ(state().gSession, clientBound);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(SessionStart, AFailedStartIsShownAndKeepsTheSessionCreatedBeforeIt) {
  qputenv("BRIMLODE_NOTES_HOME", (home() + QStringLiteral("/gone")).toLocal8Bit());
  InitNotesSession();
  ASSERT_EQ(boxes_.shown().size(), 1u);
  const runtime::ShownMessageBox& box = boxes_.shown()[0];
  EXPECT_TRUE(box.prompt.startsWith(QLatin1String("Start NotesClient !!!  "))) << box.prompt.toStdString();
  EXPECT_GT(box.prompt.size(), QLatin1String("Start NotesClient !!!  ").size());
  EXPECT_EQ(box.buttons, runtime::vbOKOnly | runtime::vbCritical);
  EXPECT_EQ(box.title, runtime::kProgramTitle);
  ASSERT_TRUE(state().gSession);
  EXPECT_FALSE(initialised(*state().gSession));
}

using NotesDirectories = NotesInstallationTest;

TEST_F(NotesDirectories, ComeFromNotesIniThroughAClientSessionCreatedWhenThereIsNone) {
  const auto shown =
      builder().createDatabase(QString(), QStringLiteral("shown.nsf"), QStringLiteral("Shown"));
  builder().setClientState(true, shown);
  // The data directory comes as the full path, as the client gives it.
  const QString dataDir = builder().installation().dataDirectory();
  ASSERT_TRUE(QDir::isAbsolutePath(dataDir));
  EXPECT_EQ(GetNotesDataDir(), dataDir);
  const auto session = state().gSession;
  ASSERT_TRUE(session);
  EXPECT_NE(session->CurrentDatabase(), nullptr);  // only the client-bound kind has one
  EXPECT_EQ(GetNotesProgramDir(), builder().installation().notesIniValue(u"NotesProgram"));
  EXPECT_EQ(state().gSession, session);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(NotesDirectories, UseTheSessionFoundAndOtherwiseRaiseToTheCaller) {
  // No client runs: a client-bound session cannot be created, and the caller gets the error.
  EXPECT_EQ(failureOf([] { GetNotesDataDir(); }).number(), runtime::err::CannotCreateObject);
  EXPECT_FALSE(state().gSession);

  InitNotesSession();
  EXPECT_EQ(GetNotesProgramDir(), builder().installation().notesIniValue(u"NotesProgram"));
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
