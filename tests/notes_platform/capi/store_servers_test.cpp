#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "notes_platform/capi/notes_capi.h"
#include "test_store_fixture.h"

namespace {

class StoreServers : public StoreCapiTest {
 protected:
  void SetUp() override {
    StoreCapiTest::SetUp();
    home.addServer("Hub", "CN=Hub/O=Acme", true,
                   "Title=Acme hub\nRelease=Release 9\nUsers=CN=Jane Doe/O=Acme;CN=John Roe/O=Acme\n"
                   "Tasks=Router|Idle;Replicator|Idle\n");
    home.addServer("Down", "CN=Down/O=Acme", false);
    home.writeFile("servers/Hub/data/names.nsf", "");
    home.writeFile("servers/Hub/data/mail/jdoe.nsf", "");
  }

  // The reply of a console command, or the status when it failed.
  std::string console(const char* server, const char* command, STATUS* status = nullptr) {
    DHANDLE reply = 77;
    STATUS s = NSFRemoteConsole(server, command, &reply);
    if (status) *status = s;
    if (s != NOERROR) {
      EXPECT_EQ(reply, NULLHANDLE);
      return {};
    }
    std::string text(static_cast<const char*>(OSLockObject(reply)));
    OSUnlockObject(reply);
    EXPECT_EQ(OSMemFree(reply), NOERROR);
    return text;
  }
};

}  // namespace

TEST_F(StoreServers, CanonicalizeGivesTheCanonicalFormWithinTheBuffer) {
  char out[MAXUSERNAME];
  WORD length = 0;
  ASSERT_EQ(DNCanonicalize(0, nullptr, "Hub/Acme", out, sizeof out, &length), NOERROR);
  EXPECT_STREQ(out, "CN=Hub/O=Acme");
  EXPECT_EQ(length, 13);
  ASSERT_EQ(DNCanonicalize(0, nullptr, "Srv/Dev/Acme/DE", out, sizeof out, nullptr), NOERROR);
  EXPECT_STREQ(out, "CN=Srv/OU=Dev/O=Acme/C=DE");
  char small[5];
  EXPECT_EQ(DNCanonicalize(0, nullptr, "Hub/Acme", small, sizeof small, &length), ERR_BUFFER_TOO_SMALL);
  EXPECT_EQ(DNCanonicalize(0, nullptr, nullptr, out, sizeof out, &length), ERR_BAD_PARAM);
}

TEST_F(StoreServers, ServerListNamesEveryKnownServer) {
  DHANDLE list = NULLHANDLE;
  ASSERT_EQ(NSGetServerList(nullptr, &list), NOERROR);
  void* locked = OSLockObject(list);
  ASSERT_EQ(ListGetNumEntries(locked, FALSE), 2);
  char* text = nullptr;
  WORD length = 0;
  ASSERT_EQ(ListGetText(locked, FALSE, 1, &text, &length), NOERROR);
  EXPECT_EQ(std::string(text, length), "CN=Hub/O=Acme");
  EXPECT_EQ(ListGetText(locked, FALSE, 2, &text, &length), ERR_LIST_INDEX);
  OSUnlockObject(list);
  EXPECT_EQ(OSMemFree(list), NOERROR);
  EXPECT_EQ(NSGetServerList(nullptr, nullptr), ERR_BAD_PARAM);
}

TEST_F(StoreServers, ConsoleAnswersFromTheServersState) {
  const DWORD live = NNotesLiveMemoryHandles();
  std::string server = console("CN=Hub/O=Acme", "show server");
  EXPECT_NE(server.find("Hub/Acme - Acme hub"), std::string::npos) << server;
  EXPECT_NE(server.find("Release 9"), std::string::npos);
  EXPECT_NE(console("CN=Hub/O=Acme", "SHOW   Users").find("John Roe/Acme"), std::string::npos);
  EXPECT_NE(console("CN=Hub/O=Acme", "show tasks").find("Replicator"), std::string::npos);
  std::string directory = console("CN=Hub/O=Acme", "show directory");
  EXPECT_NE(directory.find("mail/jdoe.nsf"), std::string::npos) << directory;
  EXPECT_NE(console("CN=Hub/O=Acme", "help").find("show tasks"), std::string::npos);
  EXPECT_EQ(console("CN=Hub/O=Acme", "tell router quit").rfind("Unknown command: tell router quit", 0), 0u);

  STATUS status = NOERROR;
  console("CN=Down/O=Acme", "show server", &status);
  EXPECT_EQ(status, ERR_SERVER_NOT_RESPONDING);
  console("CN=Nowhere/O=Acme", "show server", &status);
  EXPECT_EQ(status, ERR_NO_SUCH_SERVER);
  console("", "show server", &status);
  EXPECT_EQ(status, ERR_NO_SUCH_SERVER);
  EXPECT_EQ(NSFRemoteConsole("Hub", nullptr, nullptr), ERR_BAD_PARAM);
  EXPECT_EQ(NNotesLiveMemoryHandles(), live);  // every reply was freed
}

TEST_F(StoreServers, ConsoleTakesAbbreviatedCommandsAsTheirFullWords) {
  const struct {
    const char* typed;
    const char* meant;  // nullptr: an unknown command
  } cases[] = {
      {"sh us", "show users"}, {"sh server", "show server"},  {"Sh S", "show server"},
      {"s ta", "show tasks"},  {"sh  dir", "show directory"}, {"he", "help"},
      {"sh", nullptr},         {"sh usersx", nullptr},        {"shows users", nullptr},
      {"sh us now", nullptr},  {"help me", nullptr},          {"", nullptr},
  };
  for (const auto& c : cases) {
    const std::string reply = console("CN=Hub/O=Acme", c.typed);
    if (c.meant)
      EXPECT_EQ(reply, console("CN=Hub/O=Acme", c.meant)) << c.typed;
    else
      EXPECT_EQ(reply.rfind("Unknown command:", 0), 0u) << c.typed << ": " << reply;
  }
}
