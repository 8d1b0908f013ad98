// RemoteCommand against a scripted C API that stands in libnnotes.so's place: the answers no server of
// the stand-in gives, and what each path leaves behind in the C API.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "notes_platform/capi/notes_capi.h"
#include "tarvolk_binding.h"

namespace {

// Declared first, so the library is open before the members below bind to it; RTLD_GLOBAL lets
// libraries loaded later resolve their symbols to it.
struct Script {
  void* library = dlopen(SCRIPTED_NNOTES, RTLD_NOW | RTLD_GLOBAL);
  template <class Fn>
  Fn* bind(const char* name) {
    return reinterpret_cast<Fn*>(dlsym(library, name));
  }
  void (*console)(STATUS, STATUS, int,
                  const char*) = bind<void(STATUS, STATUS, int, const char*)>("ScriptConsole");
  int (*liveBlocks)() = bind<int()>("ScriptLiveBlocks");
  int (*locks)() = bind<int()>("ScriptLocks");
  int (*consoleCalls)() = bind<int()>("ScriptConsoleCalls");
  const char* (*lastServer)() = bind<const char*()>("ScriptLastServer");
};

// Loaded before libTarvolk.so, so that Tarvolk's libnnotes.so is this one.
Script& script() {
  // Built on the first call, which each test's SetUp makes, and kept loaded for the rest of the
  // run.
  static Script s;
  return s;
}

class TarvolkScripted : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(script().library) << dlerror(); }
};

TEST_F(TarvolkScripted, EmptyReplyWritesOnlyTheNul) {
  // ScriptConsole also zeroes the counters and the last server, so each test starts from zero
  // counts.
  script().console(NOERROR, NOERROR, 0, "");
  ReplyBuffer reply;
  EXPECT_EQ(remoteCommand()("Hub/Acme", "sh us", reply.data()), 0);
  EXPECT_EQ(reply.bytes[0], '\0');
  // The blank after it shows that only the NUL was written.
  EXPECT_EQ(reply.bytes[1], ' ');
  EXPECT_EQ(script().liveBlocks(), 0);
  EXPECT_EQ(script().locks(), 0);
}

TEST_F(TarvolkScripted, ConsoleGetsTheCanonicalNameAndTheReplyIsUnlockedAndFreed) {
  script().console(NOERROR, NOERROR, 0, "Server name: Hub/Acme\n");
  ReplyBuffer reply;
  // 22 is the reply's length: 13 for "Server name: ", 8 for Hub/Acme and 1 for the newline.
  EXPECT_EQ(remoteCommand()("Hub/Acme", "sh server", reply.data()), 22);
  EXPECT_EQ(reply.text(), "Server name: Hub/Acme\n");
  // The scripted DNCanonicalize prefixes CN=, so the console received the canonicalised name.
  EXPECT_STREQ(script().lastServer(), "CN=Hub/Acme");
  EXPECT_EQ(script().liveBlocks(), 0);
  EXPECT_EQ(script().locks(), 0);
}

TEST_F(TarvolkScripted, FailuresLeaveTheBufferAloneAndFreeWhatCameBack) {
  const struct {
    STATUS canonicalize, console;
    int memoryOnFailure;
    int consoleCalls;
    const char* why;
  } cases[] = {
      {ERR_BAD_PARAM, NOERROR, 0, 0, "canonicalisation fails: nothing is sent"},
      {NOERROR, ERR_SERVER_NOT_RESPONDING, 0, 1, "console fails without memory"},
      {NOERROR, ERR_SERVER_NOT_RESPONDING, 1, 1, "console fails and still hands back memory"},
  };
  for (const auto& c : cases) {
    // The script always holds reply text, so an untouched buffer shows that none was copied.
    script().console(c.canonicalize, c.console, c.memoryOnFailure, "a reply that must not arrive");
    ReplyBuffer reply;
    EXPECT_EQ(remoteCommand()("Hub/Acme", "sh us", reply.data()), 0) << c.why;
    EXPECT_TRUE(reply.untouched()) << c.why;
    EXPECT_EQ(script().consoleCalls(), c.consoleCalls) << c.why;
    // The third case hands out a block although the console fails, so zero here shows that it was
    // freed.
    EXPECT_EQ(script().liveBlocks(), 0) << c.why;
  }
}

TEST_F(TarvolkScripted, ALongReplyIsCutWithoutReadingPastTheLimit) {
  const std::string text(50000, 'r');
  script().console(NOERROR, NOERROR, 0, text.c_str());
  ReplyBuffer reply;
  // 50,000 characters go in and 32,767 come back; intact guard bytes show that nothing was written
  // beyond them.
  EXPECT_EQ(remoteCommand()("Hub/Acme", "show tasks", reply.data()), 32767);
  EXPECT_EQ(reply.text(), text.substr(0, 32767));
  EXPECT_TRUE(reply.guardIntact());
  EXPECT_EQ(script().liveBlocks(), 0);
}

}  // namespace
