/*
 * Checks the database-list helpers without starting a Notes session. It covers joining and
 * splitting a "server!!path" designation, which window and list pairs GetDbs may fill, and what
 * GetDbs does when no session exists. The last test records message boxes and mouse-pointer
 * changes, and it resets the shared state before and after so gServer does not carry over between
 * tests.
 */
#include <gtest/gtest.h>

#include <QListWidget>

#include "main_window/form2.h"
#include "main_window/form3.h"
#include "notes_access/database_lists.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "runtime/message_box.h"
#include "runtime/screen.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/recording_screen.h"

namespace {

using namespace Globals;

// The split happens at the first "!!", so "Hub!!a!!b.nsf" gives server "Hub" and path "a!!b.nsf".
// A text without the mark is all path, with an empty server.
TEST(Designation, JoinsAndSplitsServerAndPathAtTheFirstMark) {
  EXPECT_EQ(DatabaseDesignation(QStringLiteral("CN=Hub/O=Acme"), QStringLiteral("mail/jdoe.nsf")),
            QStringLiteral("CN=Hub/O=Acme!!mail/jdoe.nsf"));
  const struct {
    const char* designation;
    const char* server;
    const char* path;
  } cases[] = {
      {"CN=Hub/O=Acme!!mail/jdoe.nsf", "CN=Hub/O=Acme", "mail/jdoe.nsf"},
      {"!!names.nsf", "", "names.nsf"},  // a local database
      {"names.nsf", "", "names.nsf"},
      {"Hub!!a!!b.nsf", "Hub", "a!!b.nsf"},
  };
  for (const auto& c : cases) {
    const QString d = QString::fromLatin1(c.designation);
    EXPECT_EQ(DesignationServer(d), QString::fromLatin1(c.server)) << c.designation;
    EXPECT_EQ(DesignationPath(d), QString::fromLatin1(c.path)) << c.designation;
  }
}

// Only Form2 and Form3 paired with lstDBNamesDest resolve to a list. Any other window name or list
// name gives null.
TEST(DatabaseLists, OnlyTheKnownWindowAndListPairsAreFilled) {
  Form2 copyDialog;
  Form3 picker;
  EXPECT_EQ(DatabaseList(QStringLiteral("Form2"), QStringLiteral("lstDBNamesDest")),
            copyDialog.findChild<QListWidget*>(QStringLiteral("lstDBNamesDest")));
  EXPECT_EQ(DatabaseList(QStringLiteral("Form3"), QStringLiteral("lstDBNamesDest")),
            picker.findChild<QListWidget*>(QStringLiteral("lstDBNamesDest")));
  EXPECT_EQ(DatabaseList(QStringLiteral("Form3"), QStringLiteral("lstDBNames")), nullptr);
  EXPECT_EQ(DatabaseList(QStringLiteral("Form1"), QStringLiteral("lstDBNamesDest")), nullptr);
  EXPECT_EQ(DatabaseList(QStringLiteral("frmReplic"), QStringLiteral("lstDBNames")), nullptr);  // not loaded
}

TEST(DatabaseLists, WithoutASessionTheListIsOnlyClearedAndTheServerKept) {
  // Clearing the shared state first ensures that no session is open, whatever earlier tests did.
  resetState();
  runtime::RecordingMessageBoxes boxes;
  runtime::RecordingScreen screen;
  Form3 picker;
  auto* list = picker.findChild<QListWidget*>(QStringLiteral("lstDBNamesDest"));
  list->addItem(QStringLiteral("old.nsf"));

  // The list is emptied without a box. "Local" stores an empty gServer, while any other name is
  // stored exactly as given.
  GetDbs(QStringLiteral("Local"), QStringLiteral("lstDBNamesDest"), QStringLiteral("Form3"));
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(state().gServer, QString());
  GetDbs(QStringLiteral("CN=Hub/O=Acme"), QStringLiteral("lstDBNamesDest"), QStringLiteral("Form3"));
  EXPECT_EQ(state().gServer, QStringLiteral("CN=Hub/O=Acme"));

  EXPECT_TRUE(boxes.shown().empty());
  // Each GetDbs call sets the hourglass and then restores the default pointer, even without a
  // session, so two calls give two pairs.
  EXPECT_EQ(screen.pointerHistory(), (std::vector<int>{runtime::vbHourglass, runtime::vbDefault,
                                                       runtime::vbHourglass, runtime::vbDefault}));
  resetState();
}

}  // namespace
