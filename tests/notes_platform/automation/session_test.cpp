#include <gtest/gtest.h>

#include "automation_test_support.h"

using namespace automation_test;

TEST(Factory, CreatesBackEndObjectsAlwaysAndClientObjectsOnlyWhileTheClientRuns) {
  Installation home;
  const auto status = [](const char* progId) {
    std::shared_ptr<NotesObject> object;
    const int result = NotesAutomationCreateObject(progId, &object);
    EXPECT_EQ(result == 0, object != nullptr) << progId;
    return result;
  };
  EXPECT_EQ(status("Lotus.NotesSession"), 0);
  EXPECT_EQ(status("Notes.NotesSession"), 429);
  EXPECT_EQ(status("Notes.NotesUIWorkSpace"), 429);
  EXPECT_EQ(status("Notes.NoSuchClass"), 429);

  home.setClient(true);
  EXPECT_EQ(status("Notes.NotesSession"), 0);
  EXPECT_EQ(status("notes.notesuiworkspace"), 0);
  EXPECT_TRUE(create<NotesUIWorkspace>("Notes.NotesUIWorkSpace"));
}

TEST(Session, BackEndNeedsInitializeAndAnInstallation) {
  Installation home;
  auto session = create<NotesSession>("Lotus.NotesSession");
  EXPECT_EQ(NOTES_ERROR(session->AddressBooks()), error::NotInitialized);
  session->Initialize();
  EXPECT_EQ(session->UserName(), "CN=Jane Doe/O=Acme");
  EXPECT_EQ(session->CurrentDatabase(), nullptr);  // a back-end session has none
  EXPECT_FALSE(session->NotesVersion().isEmpty());

  QFile::remove(home.path("notes.ini"));
  auto orphan = create<NotesSession>("Lotus.NotesSession");
  EXPECT_EQ(NOTES_ERROR_TEXT(orphan->Initialize()),
            "Notes error: Unable to find the Notes installation (notes.ini)");
}

TEST(Session, ClientBoundSessionAnswersWithTheClientsDatabase) {
  Installation home;
  home.createDatabase("mail/jdoe.nsf", "Jane's mail");
  home.setClient(true, "!!mail/jdoe.nsf");
  auto session = create<NotesSession>("Notes.NotesSession");
  auto current = session->CurrentDatabase();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->FilePath(), "mail/jdoe.nsf");
  EXPECT_EQ(current->Title(), "Jane's mail");

  home.setClient(true, "");
  EXPECT_EQ(session->CurrentDatabase(), nullptr);
  home.setClient(false);
  EXPECT_EQ(NOTES_ERROR(session->CurrentDatabase()), error::ClientNotRunning);
}

TEST(Session, GetDatabaseOpensWhatExistsAndRefusesWhatTheUserMayNotOpen) {
  Installation home;
  home.addServer("hub", "CN=Hub/O=Acme");
  home.addServer("down", "CN=Down/O=Acme", false);
  home.createDatabase("apps/discuss.nsf", "Discussion");
  home.createDatabase("sales.nsf", "Sales", "Hub/Acme");
  {
    auto locked = home.createDatabase("locked.nsf");
    notes::store::Acl acl = locked->acl();
    acl.set({QStringLiteral("-Default-"), notes::store::AccessLevel::NoAccess, false, false, {}});
    acl.remove(home.user());
    acl.set({QStringLiteral("CN=Admin/O=Acme"), notes::store::AccessLevel::Manager, true, true, {}});
    locked->setAcl(acl);
  }
  auto session = backEndSession();

  auto db = session->GetDatabase("", "apps\\discuss.nsf");
  EXPECT_TRUE(db->IsOpen());
  EXPECT_EQ(db->FilePath(), "apps/discuss.nsf");
  EXPECT_EQ(db->FileName(), "discuss.nsf");
  EXPECT_EQ(db->Server(), "");
  EXPECT_GT(db->Size(), 0);

  auto remote = session->GetDatabase("Hub", "sales.nsf");
  EXPECT_TRUE(remote->IsOpen());
  EXPECT_EQ(remote->Server(), "CN=Hub/O=Acme");

  auto missing = session->GetDatabase("", "nothing/here.nsf");
  EXPECT_FALSE(missing->IsOpen());
  EXPECT_EQ(missing->FilePath(), "nothing/here.nsf");
  EXPECT_EQ(NOTES_ERROR(missing->GetView("x")), error::DatabaseNotOpen);

  EXPECT_EQ(NOTES_ERROR_TEXT(session->GetDatabase("", "locked.nsf")),
            "Notes error: You are not authorized to perform that operation");
  EXPECT_EQ(NOTES_ERROR_TEXT(session->GetDatabase("Down", "x.nsf")), "Notes error: Server not responding");
  EXPECT_EQ(NOTES_ERROR_TEXT(session->GetDatabase("Nowhere", "x.nsf")),
            "Notes error: Unable to find path to server");
  // A path never leads out of the data directory.
  EXPECT_EQ(NOTES_ERROR(session->GetDatabase("", "../notes.ini")), error::NotesError);
}

TEST(Session, DatabaseDirectoryListsByFileTypeAndReadsHeadersWithoutOpening) {
  Installation home;
  home.createDatabase("names.nsf", "Directory");
  home.createDatabase("mail/jdoe.nsf");
  home.createDatabase("MAIL2/x.nsf");
  {
    auto templ = home.createDatabase("mail.ntf", "Mail template");
    notes::store::DatabaseInfo info = templ->info();
    info.templateName = "StdR50Mail";
    templ->setInfo(info);
  }
  home.addServer("down", "CN=Down/O=Acme", false);
  auto session = backEndSession();

  const auto walk = [&](const QString& server, int fileType) {
    QStringList paths;
    auto directory = session->GetDbDirectory(server);
    for (auto db = directory->GetFirstDatabase(fileType); db; db = directory->GetNextDatabase()) {
      EXPECT_FALSE(db->IsOpen());
      paths << db->FilePath();
    }
    return paths;
  };
  EXPECT_EQ(walk("", constants::TEMPLATE_CANDIDATE),
            QStringList({"mail.ntf", "mail/jdoe.nsf", "MAIL2/x.nsf", "names.nsf"}));
  EXPECT_EQ(walk("", constants::DATABASE), QStringList({"mail/jdoe.nsf", "MAIL2/x.nsf", "names.nsf"}));

  auto directory = session->GetDbDirectory("");
  auto first = directory->GetFirstDatabase(constants::TEMPLATE);
  EXPECT_EQ(first->TemplateName(), "StdR50Mail");
  EXPECT_EQ(first->Title(), "Mail template");
  EXPECT_EQ(directory->GetNextDatabase(), nullptr);

  EXPECT_EQ(NOTES_ERROR(directory->GetFirstDatabase(99)), error::InvalidArgument);
  EXPECT_EQ(NOTES_ERROR(session->GetDbDirectory("Down")->GetFirstDatabase(constants::DATABASE)),
            error::NotesError);
}

TEST(Session, AddressBooksEnvironmentAndMimeConversion) {
  Installation home;
  auto session = backEndSession();
  EXPECT_TRUE(session->AddressBooks().empty());

  home.createDatabase("names.nsf", "Acme's Directory");
  home.createDatabase("personal.nsf", "Jane's contacts");
  home.store().setNotesIniValue(u"NAMES", "personal.nsf,names.nsf");
  home.store().setNotesIniValue(u"$Prefs", "42");
  const auto books = session->AddressBooks();
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(books[0]->FilePath(), "names.nsf");
  EXPECT_TRUE(books[0]->IsPublicAddressBook());
  EXPECT_FALSE(books[1]->IsPublicAddressBook());

  // notes.ini holds the data directory relative to the installation; the client gives the full path.
  EXPECT_EQ(session->GetEnvironmentString("Directory", true), home.path("data"));
  EXPECT_EQ(session->GetEnvironmentString("Prefs", false), "42");
  EXPECT_EQ(session->GetEnvironmentString("NoSuchKey", true), "");

  EXPECT_TRUE(session->ConvertMime());
  session->setConvertMime(false);
  EXPECT_FALSE(session->ConvertMime());
}
