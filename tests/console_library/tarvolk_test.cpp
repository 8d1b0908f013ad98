// RemoteCommand against the stand-in's servers: what the server answers arrives byte for byte, cut
// to 32,767 characters; failures leave the caller's buffer alone; no reply memory outlives a call.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/sample/builder.h"
#include "tarvolk_binding.h"

namespace {

// The C API of libnnotes.so, the one Tarvolk uses in this process.
struct Capi {
  // The library member comes first because the members below bind through it as they are
  // initialised.
  runtime::SharedLibrary library{QStringLiteral("libnnotes.so")};
  decltype(&::NotesInitExtended) init = library.bind<decltype(::NotesInitExtended)>("NotesInitExtended");
  decltype(&::NotesTerm) term = library.bind<decltype(::NotesTerm)>("NotesTerm");
  // Tests read it before and after their calls; an unchanged value is what the leak checks expect.
  decltype(&::NNotesLiveMemoryHandles) live =
      library.bind<decltype(::NNotesLiveMemoryHandles)>("NNotesLiveMemoryHandles");
  decltype(&::NSFRemoteConsole) console = library.bind<decltype(::NSFRemoteConsole)>("NSFRemoteConsole");
  decltype(&::OSLockObject) lock = library.bind<decltype(::OSLockObject)>("OSLockObject");
  decltype(&::OSUnlockObject) unlock = library.bind<decltype(::OSUnlockObject)>("OSUnlockObject");
  decltype(&::OSMemFree) free = library.bind<decltype(::OSMemFree)>("OSMemFree");
};

Capi& capi() {
  static Capi c;
  return c;
}

class Tarvolk : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    // The old value is kept so that TearDown can put it back once the builder is gone.
    oldHome_ = qgetenv("BRIMLODE_NOTES_HOME");
    qputenv("BRIMLODE_NOTES_HOME", home_.path().toLocal8Bit());
    builder_ = std::make_unique<notes::sample::Builder>(home_.path(), QStringLiteral("CN=Jane Doe/O=Acme"));
  }
  void TearDown() override {
    builder_.reset();
    qputenv("BRIMLODE_NOTES_HOME", oldHome_);
  }

  // Title and release are fixed; tests vary only the name, the users and whether the server is
  // reachable.
  void addServer(const QString& name, const QStringList& users, bool reachable = true) {
    notes::sample::ServerSpec spec;
    spec.name = name;
    spec.reachable = reachable;
    spec.title = QStringLiteral("Hub of Acme");
    spec.release = QStringLiteral("Release 9");
    spec.users = users;
    builder_->addServer(spec);
  }

  // What the server itself answers, through the C API.
  static std::string serverReply(const char* server, const char* command) {
    // Goes to the C API directly, not through RemoteCommand, for the expected text, and unlocks
    // and frees the handle itself.
    DHANDLE handle = NULLHANDLE;
    EXPECT_EQ(capi().console(server, command, &handle), NOERROR);
    std::string text(static_cast<const char*>(capi().lock(handle)));
    capi().unlock(handle);
    capi().free(handle);
    return text;
  }

  // A call as the console panel makes it: the C API initialised around it.
  static std::uint16_t send(const std::string& server, const std::string& command, ReplyBuffer& reply) {
    // NoReplyMemoryOutlivesAThousandCalls instead initialises once around its whole loop.
    capi().init(0, nullptr);
    const std::uint16_t n = remoteCommand()(server.c_str(), command.c_str(), reply.data());
    capi().term();
    return n;
  }

  std::unique_ptr<notes::sample::Builder> builder_;

 private:
  // Made under the sandbox's temp folder, with the Xs replaced by a unique suffix; QTemporaryDir
  // removes it afterwards.
  QTemporaryDir home_{qEnvironmentVariable("BRIMLODE_TEST_SANDBOX") + QStringLiteral("/temp/tarvolk-XXXXXX")};
  QByteArray oldHome_;
};

TEST_F(Tarvolk, ReplyArrivesByteForByteUnderTheServersNameInAnyForm) {
  addServer(QStringLiteral("CN=Hub/O=Acme"), {QStringLiteral("CN=Jürgen Roe/O=Acme")});
  const std::string expected = serverReply("CN=Hub/O=Acme", "show users");
  // The reply is raw bytes: the server lists the user in abbreviated form, with ü as its two UTF-8
  // bytes.
  ASSERT_NE(expected.find("J\xC3\xBCrgen Roe/Acme"), std::string::npos) << expected;
  for (const char* server : {"CN=Hub/O=Acme", "Hub/Acme"}) {
    ReplyBuffer reply;
    // The short command sh us must give exactly what show users gave, for both forms of the
    // server's name.
    EXPECT_EQ(send(server, "sh us", reply), expected.size()) << server;
    EXPECT_EQ(reply.text(), expected) << server;
    EXPECT_TRUE(reply.guardIntact());
  }
  ReplyBuffer reply;
  EXPECT_GT(send("Hub/Acme", "sh server", reply), 0);
  EXPECT_EQ(reply.text(), serverReply("CN=Hub/O=Acme", "show server"));
}

TEST_F(Tarvolk, ReplyIsCutAt32767Characters) {
  // "show users" answers "User name\n" and one line per user: a user name of n characters gives a
  // reply of n + 11.
  const struct {
    int nameLength;
    std::size_t expected;
  } cases[] = {{32756 - 1, 32766}, {32756, 32767}, {32757, 32767}, {40000, 32767}};
  for (const auto& c : cases) {
    addServer(QStringLiteral("Hub/Acme"), {QString(c.nameLength, u'u')});
    const std::string full = serverReply("CN=Hub/O=Acme", "show users");
    ASSERT_EQ(full.size(), static_cast<std::size_t>(c.nameLength) + 11);
    ReplyBuffer reply;
    EXPECT_EQ(send("Hub/Acme", "show users", reply), c.expected) << c.nameLength;
    EXPECT_EQ(reply.text(), full.substr(0, c.expected)) << c.nameLength;
    // The NUL lands right after the kept text, at index 32,767 at most, so it stays before the
    // guard bytes.
    EXPECT_EQ(reply.bytes[c.expected], '\0');
    EXPECT_TRUE(reply.guardIntact()) << c.nameLength;
  }
}

TEST_F(Tarvolk, FailuresAnswerZeroAndLeaveTheBufferAlone) {
  addServer(QStringLiteral("Hub/Acme"), {QStringLiteral("Jane Doe/Acme")});
  addServer(QStringLiteral("Down/Acme"), {}, false);
  // Read before any case runs, so a block that any failing call leaves behind changes it by the
  // end.
  const DWORD live = capi().live();
  const struct {
    std::string server;
    const char* why;
  } cases[] = {
      {"Local", "no server of that name"},
      {"Down/Acme", "a server that cannot be reached"},
      {"", "no server name"},
      {std::string(300, 'x') + "/Acme", "a name whose canonical form needs more than 256 bytes"},
  };
  for (const auto& c : cases) {
    ReplyBuffer reply;
    EXPECT_EQ(send(c.server, "sh us", reply), 0) << c.why;
    // untouched() compares every byte with a fresh buffer, so even a NUL written at the start
    // fails it.
    EXPECT_TRUE(reply.untouched()) << c.why;
  }
  EXPECT_EQ(capi().live(), live);
}

TEST_F(Tarvolk, NoReplyMemoryOutlivesAThousandCalls) {
  addServer(QStringLiteral("Hub/Acme"), {QStringLiteral("Jane Doe/Acme")});
  addServer(QStringLiteral("Down/Acme"), {}, false);
  const DWORD live = capi().live();
  // Initialised once for all thousand calls, rather than around each call as send does.
  capi().init(0, nullptr);
  for (int i = 0; i < 1000; ++i) {
    ReplyBuffer reply;
    // Every tenth call (9, 19, ...) goes to the unreachable server; odd calls send show server,
    // even ones an unknown command.
    const char* server = i % 10 == 9 ? "Down/Acme" : "Hub/Acme";
    const char* command = i % 2 ? "show server" : "bogus";
    remoteCommand()(server, command, reply.data());
  }
  capi().term();
  EXPECT_EQ(capi().live(), live);
}

}  // namespace
