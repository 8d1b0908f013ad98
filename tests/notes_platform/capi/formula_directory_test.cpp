// The directory @functions through the C face: the address books an installation has (the local
// names.nsf and those notes.ini's NAMES adds, or a server's own), what their documents keep for a name,
// and the rights a server document gives. Error values come back as ERROR; a formula that does not
// compile as COMPILE.
#include <gtest/gtest.h>

#include "notes_platform/store/database.h"
#include "notes_platform/store/value_codec.h"
#include "test_formula_support.h"

namespace {

using notes::store::Database;
using notes::store::encodeText;
using notes::store::encodeTexts;

class FormulaDirectory : public FormulaCapiTest {
 protected:
  // The NAMES line lists two books that exist, one that is never created, one on an unknown
  // server, and private.nsf, which exists only after lockPrivateBook.
  void SetUp() override {
    FormulaCapiTest::SetUp();
    home.writeFile(QStringLiteral("notes.ini"),
                   "[Notes]\nDirectory=data\nUserName=CN=Jane Doe/O=Acme\n"
                   "NAMES=names.nsf, extra.nsf,missing.nsf,Nowhere!!names.nsf,private.nsf\n");
    // names.nsf holds two person documents and one server document for Hub.
    addBook(u"", u"names.nsf",
            {{{"FullName", {"CN=Jane Doe/O=Acme", "Jane Doe"}},
              {"ShortName", {"jdoe"}},
              {"MailFile", {"mail/jdoe"}}},
             {{"FullName", {"CN=John Smith/O=Acme"}}, {"MailFile", {"mail/jsmith"}}},
             {{"ServerName", {"CN=Hub/O=Acme"}},
              {"Administrator", {"*/OU=Ops/O=Acme", "CN=Ann Lee/O=Acme"}},
              {"FullAdmin", {"CN=Boss/O=Acme"}},
              {"TemplateAccess", {"Jane Doe/Acme"}}}});
    // extra.nsf adds a second MailFile for Jane and a person found only there.
    addBook(u"", u"extra.nsf",
            {{{"FullName", {"CN=Jane Doe/O=Acme"}}, {"MailFile", {"archive/jdoe"}}},
             {{"FullName", {"CN=Maria Rossi/O=Acme"}}, {"MailFile", {"mail/mrossi"}}}});
  }

  // A book the user may not open: the lookups fail instead of passing over it.
  void lockPrivateBook() {
    addBook(u"", u"private.nsf", {});
    auto book = Database::open(home.installation(), u"", u"private.nsf");
    notes::store::Acl acl = book->acl();
    // Every ACL entry is lowered to NoAccess, so the current user cannot open the book.
    for (notes::store::AclEntry& entry : acl.entries) entry.level = notes::store::AccessLevel::NoAccess;
    book->setAcl(acl);
  }

  using Document = std::vector<std::pair<const char*, QStringList>>;
  void addBook(QStringView server, QStringView path, const std::vector<Document>& documents) {
    Database::create(home.installation(), server, path, DBCLASS_NOTEFILE, false);
    auto book = Database::open(home.installation(), server, path);
    for (const Document& items : documents) {
      notes::store::Note document;
      for (const auto& [name, values] : items)
        document.setItem(QString::fromLatin1(name), encodeTexts(values), ITEM_SUMMARY | ITEM_NAMES);
      book->saveNote(document);
    }
  }
};

TEST_F(FormulaDirectory, AddressBooksAreTheOnesThatCanBeReached) {
  // Only the two reachable books are listed. The missing file, the unknown server and the
  // not-yet-created private book are left out.
  check({{"@GetAddressBooks([Titles])", R"("names.nsf" : "extra.nsf")"},
         {"@GetAddressBooks([FirstOnly])", R"("names.nsf")"},
         {"@GetAddressBooks([Servers])", "ERROR"},
         {"@GetAddressBooks", "COMPILE"}},
        note);
  lockPrivateBook();
  // Once a listed book exists but cannot be opened, both functions fail instead of skipping it.
  check({{"@GetAddressBooks([Titles])", "ERROR"},
         {R"(@NameLookup([NoUpdate]; "Jane Doe"; "MailFile"))", "ERROR"}},
        note);
}

TEST_F(FormulaDirectory, NameLookupReadsTheDocumentsANameNames) {
  // [NoUpdate] returns Jane's names.nsf entry only, while [Exhaustive] collects both books in
  // order. A list of names gives one result per name, with "" for no match. "jdoe" matches through
  // ShortName. A lowercase name still matches. [NoSearching] gives "" for a name found only in
  // extra.nsf.
  check(
      {{R"(@NameLookup([NoUpdate]; "Jane Doe"; "MailFile"))", R"("mail/jdoe")"},
       {R"(@NameLookup([Exhaustive]; "CN=Jane Doe/O=Acme"; "MailFile"))", R"("mail/jdoe" : "archive/jdoe")"},
       {R"(@NameLookup([NoUpdate]; "jdoe" : "Nobody" : "Maria Rossi/Acme"; "MailFile"))",
        R"("mail/jdoe" : "" : "mail/mrossi")"},
       {R"(@NameLookup([Exhaustive]; "Nobody" : "john smith"; "MailFile"))", R"("mail/jsmith")"},
       {R"(@NameLookup([NoSearching]; "Maria Rossi"; "MailFile"))", R"("")"},
       {R"(@NameLookup([NoCache] : [ForceUpdate]; "Hub"; "ServerName"))", R"("CN=Hub/O=Acme")"},
       {R"(@NameLookup([NoUpdate]; "Jane Doe"; "OfficePhone"))", R"("")"},
       {R"(@NameLookup([Fast]; "Jane Doe"; "MailFile"))", "ERROR"},
       {R"(@NameLookup([NoUpdate] : [ForceUpdate]; "Jane Doe"; "MailFile"))", "ERROR"},
       {R"(@NameLookup([NoUpdate]; "Jane Doe"; ""))", "ERROR"},
       {R"(@NameLookup([NoUpdate]; 5; "MailFile"))", "ERROR"},
       {R"(@NameLookup([NoUpdate]; "Jane Doe"))", "COMPILE"}},
      note);
}

TEST_F(FormulaDirectory, ServerAccessFollowsTheServerDocument) {
  // Jo Bloggs matches the wildcard Administrator entry. Ann Lee matches in abbreviated form. Jane
  // is not an administrator, yet she gets CreateDatabase, but not CreateReplica. TemplateAccess
  // names her, so she gets CreateTemplate. An unknown server gives 0, and an unknown keyword gives
  // ERROR.
  check({{R"(@ServerAccess([Access]; "CN=Jo Bloggs/OU=Ops/O=Acme"; "Hub"))", "1"},
         {R"(@ServerAccess([Access]; "Ann Lee/Acme"; "CN=Hub/O=Acme"))", "1"},
         {R"(@ServerAccess([Access]; "Jane Doe/Acme"; "Hub"))", "0"},
         {R"(@ServerAccess([RemoteAccess]; "CN=Boss/O=Acme"; "Hub"))", "1"},
         {R"(@ServerAccess([CreateDatabase]; "Jane Doe/Acme"; "Hub"))", "1"},
         {R"(@ServerAccess([CreateReplica]; "Jane Doe/Acme"; "Hub"))", "0"},
         {R"(@ServerAccess([CreateTemplate]; "CN=Jane Doe/O=Acme"; "Hub/Acme"))", "1"},
         {R"(@ServerAccess([CreateDatabase]; "Jane Doe/Acme"; "Nowhere"))", "0"},
         {R"(@ServerAccess([Everything]; "Jane Doe/Acme"; "Hub"))", "ERROR"},
         {R"(@ServerAccess([Access]; ""; "Hub"))", "ERROR"},
         {R"(@ServerAccess([Access]; "Jane Doe/Acme"))", "COMPILE"}},
        note);
}

TEST_F(FormulaDirectory, ADatabaseOnAServerSeesThatServersDirectory) {
  // The second argument is the server's canonical name; the databases below are created under it.
  home.addServer(QStringLiteral("hub"), QStringLiteral("CN=Hub/O=Acme"));
  addBook(u"CN=Hub/O=Acme", u"names.nsf",
          {{{"FullName", {"CN=Jane Doe/O=Acme"}}, {"MailFile", {"hub/jdoe"}}}});
  Database::create(home.installation(), u"CN=Hub/O=Acme", u"apps/orders.nsf", DBCLASS_NOTEFILE, false);
  notes::store::Note order;
  order.setItem(u"Form", encodeText(u"Order"), ITEM_SUMMARY);
  Database::open(home.installation(), u"CN=Hub/O=Acme", u"apps/orders.nsf")->saveNote(order);
  DBHANDLE orders = NULLHANDLE;
  NOTEHANDLE onServer = NULLHANDLE;
  // The server!!path form opens the database on Hub.
  ASSERT_EQ(NSFDbOpen("CN=Hub/O=Acme!!apps/orders.nsf", &orders), NOERROR);
  ASSERT_EQ(NSFNoteOpen(orders, order.id(), 0, &onServer), NOERROR);
  // For a note on Hub, only Hub's own address book is seen, named with its server in abbreviated
  // form.
  check({{"@GetAddressBooks([Titles])", R"("Hub/Acme!!names.nsf")"},
         {R"(@NameLookup([Exhaustive]; "Jane Doe"; "MailFile"))", R"("hub/jdoe")"}},
        onServer);
  // The note is closed before its database.
  NSFNoteClose(onServer);
  NSFDbClose(orders);
}

}  // namespace
