/*
 * Tests two routines. GetServerList2 fills the server boxes of the window it is given, by name,
 * from the session's address books. GetServerListNS lists servers through the C API. Sessions run
 * on a test Notes installation, and BookListSession wraps the real session to swap in a list of
 * ListedBook address books and record each database opened. Failures appear as critical OK-only
 * boxes naming the routine and the line reached. Tests also check that memory handles and the C
 * API start are given back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "db_operations/frm_replic.h"
#include "main_window/form1.h"
#include "main_window/form3.h"
#include "notes_access/capi_binding.h"
#include "notes_access/server_lists.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "notes_platform/automation/notes_database.h"
#include "notes_platform/automation/notes_session.h"
#include "test_capi_tracking.h"
#include "test_session_fixture.h"

namespace {

using namespace Globals;

// Returns the texts of all entries, in box order.
QStringList entries(QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

// Returns a sorted copy, for comparing entries whose order is not fixed.
QStringList sorted(QStringList texts) {
  texts.sort();
  return texts;
}

// Finds a combo box by its object name. A miss is recorded as a test failure, but nullptr is still
// returned to the caller.
QComboBox* box(QWidget& window, const char* name) {
  auto* found = window.findChild<QComboBox*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

namespace na = notes::automation;

// An address book as the session's list names it: its server, path and whether it is public.
class ListedBook : public na::NotesDatabase {
 public:
  ListedBook(QString server, QString path, bool isPublic)
      : server_(std::move(server)), path_(std::move(path)), public_(isPublic) {}
  // Only Server, FilePath and IsPublicAddressBook carry data. FileName repeats the path, and every
  // other member returns an empty or fixed value.
  QString Server() override { return server_; }
  QString FilePath() override { return path_; }
  bool IsPublicAddressBook() override { return public_; }
  QString FileName() override { return path_; }
  double Size() override { return 0; }
  QString Title() override { return {}; }
  QString TemplateName() override { return {}; }
  bool IsOpen() override { return true; }
  bool isIndexed() override { return false; }
  std::shared_ptr<na::NotesNoteCollection> CreateNoteCollection(bool) override { return {}; }
  std::shared_ptr<na::NotesDocument> CreateDocument() override { return {}; }
  std::shared_ptr<na::NotesDocument> GetDocumentByID(const QString&) override { return {}; }
  std::shared_ptr<na::NotesDocument> GetDocumentByUNID(const QString&) override { return {}; }
  std::shared_ptr<na::NotesDocumentCollection> Search(const QString&, const QVariant&, int) override {
    return {};
  }
  std::shared_ptr<na::NotesDocumentCollection> FTSearch(const QString&, int) override { return {}; }
  std::shared_ptr<na::NotesDocumentCollection> UnprocessedDocuments() override { return {}; }
  std::shared_ptr<na::NotesDocumentCollection> GetProfileDocCollection(const QString&) override { return {}; }
  std::shared_ptr<na::NotesForm> GetForm(const QString&) override { return {}; }
  std::shared_ptr<na::NotesView> GetView(const QString&) override { return {}; }
  std::vector<std::shared_ptr<na::NotesView>> Views() override { return {}; }
  std::vector<std::shared_ptr<na::NotesAgent>> Agents() override { return {}; }
  std::shared_ptr<na::NotesAgent> GetAgent(const QString&) override { return {}; }
  void Close() override {}

 private:
  QString server_, path_;
  bool public_;
};

// The installation's session with another list of address books; records the databases opened.
class BookListSession : public na::NotesSession {
 public:
  BookListSession(std::shared_ptr<na::NotesSession> real,
                  std::vector<std::shared_ptr<na::NotesDatabase>> books)
      : real_(std::move(real)), books_(std::move(books)) {}
  // Every member forwards to the real session except two. AddressBooks gives the list passed in,
  // and GetDatabase records its arguments before forwarding.
  void Initialize(const QString& password) override { real_->Initialize(password); }
  QString UserName() override { return real_->UserName(); }
  std::shared_ptr<na::NotesDatabase> CurrentDatabase() override { return real_->CurrentDatabase(); }
  QString NotesVersion() override { return real_->NotesVersion(); }
  std::shared_ptr<na::NotesDbDirectory> GetDbDirectory(const QString& server) override {
    return real_->GetDbDirectory(server);
  }
  std::shared_ptr<na::NotesDatabase> GetDatabase(const QString& server, const QString& path) override {
    opened << server + QStringLiteral("!!") + path;
    return real_->GetDatabase(server, path);
  }
  std::vector<std::shared_ptr<na::NotesDatabase>> AddressBooks() override { return books_; }
  QString GetEnvironmentString(const QString& name, bool system) override {
    return real_->GetEnvironmentString(name, system);
  }
  bool ConvertMime() override { return real_->ConvertMime(); }
  void setConvertMime(bool convert) override { real_->setConvertMime(convert); }

  // Holds each GetDatabase call in order, as server and path joined by "!!".
  QStringList opened;

 private:
  std::shared_ptr<na::NotesSession> real_;
  std::vector<std::shared_ptr<na::NotesDatabase>> books_;
};

class ServerLists : public NotesInstallationTest {
 protected:
  // Puts back the default export resolver and library file name, which the last test redirects, so
  // no later test inherits them.
  void TearDown() override {
    capi::setExportResolver({});
    capi::setLibraryFileName(QStringLiteral("libnnotes.so"));
    NotesInstallationTest::TearDown();
  }
};

TEST_F(ServerLists, TheAddressBooksServersFollowLocalInEveryBoxOfTheWindow) {
  // The address book lists three servers, one of them with an empty name, which still becomes an
  // entry of its own.
  addAddressBook({QStringLiteral("CN=Spoke/O=Acme/C=DE"), QString(), QStringLiteral("CN=Hub/O=Acme")});
  InitNotesSession();
  Form1 main;
  frmReplic replic;

  // Only the named window's boxes are filled; Form1's lstServerList stays empty.
  GetServerList2(QStringLiteral("frmReplic"));

  for (const char* name : {"lstServer", "lstDesignServer"}) {
    QComboBox* servers = box(replic, name);
    const QStringList listed = entries(servers);
    ASSERT_FALSE(listed.isEmpty()) << name;
    EXPECT_EQ(listed.first(), QStringLiteral("Local")) << name;
    // After the leading "Local", the order of the servers is not fixed, so they are compared
    // sorted.
    EXPECT_EQ(sorted(listed.mid(1)), (QStringList{QString(), QStringLiteral("CN=Hub/O=Acme"),
                                                  QStringLiteral("CN=Spoke/O=Acme/C=DE")}))
        << name;
    EXPECT_EQ(servers->currentText(), QStringLiteral("Local")) << name;  // the address book is local
  }
  EXPECT_EQ(box(main, "lstServerList")->count(), 0);  // another window's box is not touched
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ServerLists, OnlyTheFirstPublicBookIsOpenedByItsShortServerNameAndItsServerIsShown) {
  addServer(QStringLiteral("CN=Hub/O=Acme"));
  addAddressBook({QStringLiteral("CN=Spoke/O=Acme")}, /*withServersView=*/true,
                 QStringLiteral("CN=Hub/O=Acme"));
  InitNotesSession();
  // The real session is kept so that each case's BookListSession can forward to it.
  const auto real = state().gSession;
  Form3 picker;
  QComboBox* servers = box(picker, "lstDesignServer");

  const struct {
    const char* server;
    const char* path;
    QStringList entries;
    const char* shown;
  } cases[] = {
      // The book on Hub opens: its servers follow "Local" and the box shows its server's full name.
      {"CN=Hub/O=Acme",
       "names.nsf",
       {QStringLiteral("Local"), QStringLiteral("CN=Spoke/O=Acme")},
       "CN=Hub/O=Acme"},
      // A book that does not open adds nothing and shows "Local".
      {"", "gone.nsf", {}, "Local"},
  };
  for (const auto& c : cases) {
    // The entries and edit text are cleared first, so each case sees only its own result.
    servers->clear();
    servers->setEditText(QString());
    const QString server = QString::fromLatin1(c.server);
    const QString path = QString::fromLatin1(c.path);
    // The list puts a non-public book first, then the case's public book, then another public
    // book. "opened" must hold only the case's book, under the abbreviated server name, so the
    // first public book ends the search whether or not it opens.
    auto session = std::make_shared<BookListSession>(
        real, std::vector<std::shared_ptr<na::NotesDatabase>>{
                  std::make_shared<ListedBook>(QStringLiteral("CN=Hub/O=Acme"), QStringLiteral("private.nsf"),
                                               false),
                  std::make_shared<ListedBook>(server, path, true),
                  std::make_shared<ListedBook>(QString(), QStringLiteral("names.nsf"), true)});
    state().gSession = session;

    GetServerList2(QStringLiteral("Form3"));

    EXPECT_EQ(session->opened, QStringList{abbreviate(server) + QStringLiteral("!!") + path}) << c.path;
    EXPECT_EQ(entries(servers), c.entries) << c.path;
    // In the second case the box gets no entries at all, not even "Local", yet its text is set to
    // "Local".
    EXPECT_EQ(servers->currentText(), QString::fromLatin1(c.shown)) << c.path;
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ServerLists, WithoutAPublicAddressBookTheCApiServerListIsUsed) {
  addServer(QStringLiteral("CN=Hub/O=Acme"));
  addServer(QStringLiteral("CN=Zürich/O=Acme"));  // longer in UTF-8 than in LMBCS
  InitNotesSession();
  Form3 picker;
  const DWORD liveBefore = liveMemoryHandles();

  // With no public address book the C API list is used instead. Here "Local" is not added as an
  // entry, though the box still shows it. The live handle count and a NotesTerm that finds nothing
  // started show that the list and the C API start were given back.
  GetServerList2(QStringLiteral("Form3"));

  QComboBox* servers = box(picker, "lstDesignServer");
  EXPECT_EQ(sorted(entries(servers)),
            (QStringList{QStringLiteral("CN=Hub/O=Acme"), QStringLiteral("CN=Zürich/O=Acme")}));
  EXPECT_EQ(servers->currentText(), QStringLiteral("Local"));
  EXPECT_EQ(liveMemoryHandles(), liveBefore);
  EXPECT_EQ(capi::NotesTerm(), ERR_NOT_INITIALIZED);  // the C API was ended again
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ServerLists, FailuresNameTheirStepAndKeepWhatWasAdded) {
  Form1 main;
  QComboBox* servers = box(main, "lstServerList");

  GetServerList2(QStringLiteral("Form1"));  // no session at all
  addAddressBook({QStringLiteral("CN=Hub/O=Acme")}, /*withServersView=*/false);
  InitNotesSession();
  GetServerList2(QStringLiteral("Form1"));

  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.prompts()[0], QStringLiteral("GetServerList2: in line 40 Object variable or With block "
                                                "variable not set"));
  EXPECT_EQ(boxes_.prompts()[1], QStringLiteral("GetServerList2: in line 170 Object variable or With block "
                                                "variable not set"));
  for (const runtime::ShownMessageBox& shown : boxes_.shown()) {
    EXPECT_EQ(shown.title, QStringLiteral("Quillane"));
    // Both failure boxes carry the same title and are critical, OK-only boxes.
    EXPECT_EQ(shown.buttons, runtime::vbOKOnly | runtime::vbCritical);
  }
  EXPECT_EQ(entries(servers), QStringList{QStringLiteral("Local")});
  EXPECT_EQ(servers->currentText(), QString());  // adding an entry does not set the text
}

// The step a failure stops at is the one its message names (no session at all and a missing
// "($Servers)" view are the steps above).
TEST_F(ServerLists, EachFailingStepIsReportedWithItsLine) {
  // The server cannot be reached, so a public book on it cannot be opened.
  addServer(QStringLiteral("CN=Down/O=Acme"), /*reachable=*/false);
  InitNotesSession();
  const auto real = state().gSession;
  Form1 main;

  const struct {
    std::shared_ptr<na::NotesDatabase> book;
    int line;
  } cases[] = {
      {nullptr, 50},  // the session lists an address book it cannot give
      {std::make_shared<ListedBook>(QStringLiteral("CN=Down/O=Acme"), QStringLiteral("names.nsf"), true),
       140},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    state().gSession =
        std::make_shared<BookListSession>(real, std::vector<std::shared_ptr<na::NotesDatabase>>{c.book});
    GetServerList2(QStringLiteral("Form1"));
    ASSERT_EQ(boxes_.shown().size(), 1u) << c.line;
    EXPECT_TRUE(boxes_.prompts()[0].startsWith(QStringLiteral("GetServerList2: in line %1 ").arg(c.line)))
        << boxes_.prompts()[0].toStdString();
  }
}

TEST_F(ServerLists, TheCApiListReportsAMissingLibraryAndReleasesWhatItHolds) {
  addServer(QStringLiteral("CN=Hub/O=Acme"));
  Form1 main;
  QComboBox* servers = box(main, "lstServerList");

  // A library path that does not exist makes the call fail with "File not found" and add nothing.
  // The default name is restored right after.
  capi::setLibraryFileName(home() + QStringLiteral("/nowhere/libnnotes.so"));
  GetServerListNS(QStringLiteral("Form1"));
  capi::setLibraryFileName(QStringLiteral("libnnotes.so"));

  // A step that fails after the list was obtained: the list and the C API are given back all the same.
  const DWORD liveBefore = liveMemoryHandles();
  // The resolver hides only OSTranslate, so the server list is obtained before the failure. The
  // handle count taken just before must still match afterwards, and NotesTerm must find the C API
  // already ended.
  capi::setExportResolver([](const char* name) -> void* {
    return qstrcmp(name, "OSTranslate") == 0 ? nullptr : capi::libraryExport(name);
  });
  GetServerListNS(QStringLiteral("Form1"));
  capi::setExportResolver({});

  ASSERT_EQ(boxes_.shown().size(), 2u);
  EXPECT_EQ(boxes_.shown()[0].prompt.left(14), QStringLiteral("File not found"));
  EXPECT_TRUE(boxes_.shown()[1].prompt.startsWith(QLatin1String("Can't find DLL entry point OSTranslate")));
  for (const runtime::ShownMessageBox& shown : boxes_.shown()) {
    // GetServerListNS shows its boxes under a title of its own, different from the one
    // GetServerList2 uses.
    EXPECT_EQ(shown.title, QStringLiteral("Fennitor/Notes Client?"));
    EXPECT_EQ(shown.buttons, runtime::vbOKOnly | runtime::vbCritical);
  }
  EXPECT_EQ(servers->count(), 0);
  EXPECT_EQ(liveMemoryHandles(), liveBefore);
  EXPECT_EQ(capi::NotesTerm(), ERR_NOT_INITIALIZED);
}

}  // namespace
