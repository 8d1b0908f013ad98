// The @functions that reach beyond the note, through the C face against stored notes: the note's
// standing (responses, authors, attachments), its database's ACL and replica, views through @DbLookup
// and @DbColumn, profile documents, other documents, and notes.ini. Error values come back as ERROR.
#include <gtest/gtest.h>

#include <QFile>

#include "notes_platform/automation/formula_services.h"
#include "notes_platform/automation/view_format.h"
#include "notes_platform/formula/store_note_context.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/value_codec.h"
#include "test_formula_support.h"

namespace {

using notes::store::encodeText;

// Fixture that adds a notes.ini, roles, three Company documents, a view over them and a response
// to the base memo. It then opens the response as reply and the memo as memo through their own
// database handle, ownDb.
class FormulaStore : public FormulaCapiTest {
 protected:
  void SetUp() override {
    FormulaCapiTest::SetUp();
    notes::automation::registerFormulaServices();
    // $Color is stored with a leading "$", the form in which @Environment reads it; the later test
    // finds $Size, $Shade and $Count written the same way. MailServer, MailFile and Domain feed
    // @MailDbName and @Domain.
    home.writeFile(QStringLiteral("notes.ini"),
                   "[Notes]\nDirectory=data\nUserName=CN=Jane Doe/O=Acme\n$Color=blue\n"
                   "MailServer=CN=Hub/O=Acme\nMailFile=mail/jdoe.nsf\nDomain=Acme\n");
    auto database = notes::store::Database::open(home.installation(), u"", u"sales/track.nsf");
    notes::store::Acl acl = database->acl();
    acl.roles = {QStringLiteral("[Admin]"), QStringLiteral("[Sales]")};
    for (notes::store::AclEntry& entry : acl.entries) {
      // Jane is given [Admin] only, so @UserRoles gives "[Admin]" and @UserNamesList ends with it.
      if (entry.name.startsWith(QLatin1String("CN=Jane Doe"))) entry.roles = {QStringLiteral("[Admin]")};
    }
    database->setAcl(acl);

    // The names are in mixed case so that the view's order shows whether sorting ignores case:
    // @DbColumn gives acme, Bolt, Zeta.
    for (const auto& [name, size] : {std::pair("acme", 50), std::pair("Zeta", 7), std::pair("Bolt", 12)}) {
      notes::store::Note company;
      company.setItem(u"Form", encodeText(u"Company"), ITEM_SUMMARY);
      company.setItem(u"Name", encodeText(QString::fromLatin1(name)), ITEM_SUMMARY);
      company.setItem(u"Size", notes::store::encodeNumber(size), ITEM_SUMMARY);
      database->saveNote(company);
    }
    notes::automation::ViewDesign companies;
    companies.title = QStringLiteral("Companies|byname");
    companies.selectionFormula = QStringLiteral(R"(SELECT Form = "Company")");
    companies.columns = {
        {"Name", "Name", {}, true}, {"Size", "Size", {}, false}, {"Shout", {}, R"(Name + "!")"}};
    notes::store::Note view = *companies.toNote();
    database->saveNote(view);

    // The first note is the base fixture's memo; @GetDocField on the parent's UNID returns its
    // Subject, "Special offer for you".
    notes::store::Note parent = database->openNote(database->noteIds().front());
    // Uppercased to match @InheritedDocumentUniqueID's text exactly.
    parentUnid = parent.unid().toText().toUpper();
    notes::store::Note response;
    response.setItem(u"Form", encodeText(u"Reply"), ITEM_SUMMARY);
    response.setItem(u"$REF", notes::store::encodeNoteRefList({parent.unid()}), ITEM_SUMMARY);
    // The read-writers flag makes DocAuthors an authors item, which is what @Author returns for
    // the reply.
    response.setItem(u"DocAuthors", notes::store::encodeTexts({"CN=Ann Lee/O=Acme", "[Admin]"}),
                     ITEM_SUMMARY | ITEM_READWRITERS);
    const TIMEDATE when = formula::timeDateFromDateTime(*formula::fromLocal(2024, 1, 2, 3, 4, 5));
    // The five bytes of "hello" give an @AttachmentLengths of 5, and the local 2024-01-02 03:04:05
    // comes back as [01/02/2024 03:04:05 AM].
    response.attachFile(QStringLiteral("report.txt"), QByteArray("hello"), when, when);
    database->saveNote(response);

    ASSERT_EQ(NSFDbOpen("sales/track.nsf", &ownDb), NOERROR);
    ASSERT_EQ(NSFNoteOpen(ownDb, response.id(), 0, &reply), NOERROR);
    ASSERT_EQ(NSFNoteOpen(ownDb, parent.id(), 0, &memo), NOERROR);
  }

  // Closes only the handles that SetUp managed to open, before the base TearDown closes the base
  // fixture's note and database.
  void TearDown() override {
    if (reply) NSFNoteClose(reply);
    if (memo) NSFNoteClose(memo);
    if (ownDb) NSFDbClose(ownDb);
    FormulaCapiTest::TearDown();
  }

  // Reads notes.ini back as text; a file that cannot be opened gives an empty string.
  QString notesIni() const {
    QFile file(home.path(QStringLiteral("notes.ini")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  DBHANDLE ownDb = NULLHANDLE;
  NOTEHANDLE reply = NULLHANDLE, memo = NULLHANDLE;
  QString parentUnid;
};

TEST_F(FormulaStore, TheNotesStandingAndItsDatabase) {
  // Order matters here. @SetDocField writes Status into the parent and returns the value, and the
  // next @GetDocField reads it back. An unknown UNID gives ERROR for both reading and writing.
  check({{"@IsResponseDoc : @IsNewDoc", "1 : 0"},
         {"@InheritedDocumentUniqueID", '"' + parentUnid + '"'},
         {"@Author", R"("CN=Ann Lee/O=Acme" : "[Admin]")"},
         {"@Attachments : @AttachmentLengths", "1 : 5"},
         {"@AttachmentNames", R"("report.txt")"},
         {"@AttachmentModifiedTimes", "[01/02/2024 03:04:05 AM]"},
         {"@IsMember(\"DocAuthors\" : \"$FILE\"; @DocFields) : (@DocLength > 5)", "1 : 1"},
         {"@UserRoles", R"("[Admin]")"},
         {"@UserNamesList", R"("CN=Jane Doe/O=Acme" : "*/O=Acme" : "*" : "[Admin]")"},
         {R"(@UserAccess(""; [AccessLevel]) : @UserAccess(""; [DeleteDocuments]))", R"("6" : "1")"},
         {"@DbManager", R"("CN=Jane Doe/O=Acme")"},
         {"@ServerName", R"("CN=Jane Doe/O=Acme")"},
         {"@Length(@ReplicaID)", "16"},
         {R"(@DbExists("" : "sales/track.nsf") : @DbExists("" : "none.nsf"))", "1 : 0"},
         {R"(@GetDocField(@InheritedDocumentUniqueID; "Subject"))", R"("Special offer for you")"},
         {R"(@GetDocField("0123456789ABCDEF0123456789ABCDEF"; "Subject"))", "ERROR"},
         {R"(@SetDocField(@InheritedDocumentUniqueID; "Status"; "Answered"))", R"("Answered")"},
         {R"(@GetDocField(@InheritedDocumentUniqueID; "Status"))", R"("Answered")"},
         {R"(@SetDocField("0123456789ABCDEF0123456789ABCDEF"; "Status"; "x"))", "ERROR"},
         {R"(@Domain)", R"("Acme")"},
         {R"(@MailDbName)", R"("CN=Hub/O=Acme" : "mail/jdoe.nsf")"}},
        reply);
  // The memo is not a response, has no attachments and no authors item, so @Author gives "". After
  // @DeleteField, Subject is no longer available.
  check({{"@IsResponseDoc : @Attachments : @Elements(@AttachmentNames)", "0 : 0 : 0"},
         {"@Author", R"("")"},
         {"FIELD Subject := @DeleteField; @IsAvailable(Subject)", "0"}},
        memo);
  // The same deletion reported through run sets the modified flag that NSFComputeEvaluate returns.
  EXPECT_TRUE(run(QStringLiteral("FIELD Subject := @DeleteField; 1"), memo).modified);
}

TEST_F(FormulaStore, LookupsReadTheViewsOfTheStore) {
  // Key matching ignores case ("ZETA" finds Zeta). A column can be named ("Size") or numbered.
  // [PartialMatch] lets "B" find Bolt. A list of keys gives a list of values. A UNID is 32
  // characters. A missing key gives ERROR, or "" with [FailSilent]. A missing view, database or
  // server, the ODBC class, or column 0 each give ERROR even so. @DbColumn on a column past the
  // last one gives "".
  check({{R"(@DbLookup("" : "NoCache"; ""; "Companies"; "Zeta"; 2))", "7"},
         {R"(@DbLookup(""; ""; "byname"; "ZETA"; "Size"))", "7"},
         {R"(@DbLookup("Notes"; "" : "sales/track.nsf"; "Companies"; "B"; 3; [PartialMatch]))", R"("Bolt!")"},
         {R"(@DbLookup(""; ""; "Companies"; "acme" : "Bolt"; 1))", R"("acme" : "Bolt")"},
         {R"(@Length(@DbLookup(""; ""; "Companies"; "acme"; 1; [ReturnDocumentUniqueID])))", "32"},
         {R"(@DbLookup(""; ""; "Companies"; "Nobody"; 2))", "ERROR"},
         {R"(@DbLookup(""; ""; "Companies"; "Nobody"; 2; [FailSilent]))", R"("")"},
         {R"(@DbLookup(""; ""; "No such view"; "x"; 1; [FailSilent]))", "ERROR"},
         {R"(@DbLookup(""; "" : "missing.nsf"; "Companies"; "x"; 1))", "ERROR"},
         {R"(@DbLookup(""; "CN=Nowhere/O=Acme" : "x.nsf"; "Companies"; "x"; 1))", "ERROR"},
         {R"(@DbLookup("ODBC" : "NoCache"; ""; "Companies"; "x"; 1))", "ERROR"},
         {R"(@DbLookup(""; ""; "Companies"; "x"; 0))", "ERROR"},
         {R"(@DbColumn(""; ""; "Companies"; 1))", R"("acme" : "Bolt" : "Zeta")"},
         {R"(@DbColumn(""; ""; "Companies"; 2))", "50 : 12 : 7"},
         {R"(@DbColumn(""; ""; "Companies"; 9))", R"("")"}},
        memo);
  // Without a note there is no current database to look in.
  EXPECT_EQ(run(QStringLiteral(R"(@DbColumn(""; ""; "Companies"; 1))")).result, QStringLiteral("ERROR"));
  // Naming the database explicitly makes the lookup work without a note.
  EXPECT_EQ(run(QStringLiteral(R"(@DbColumn(""; "" : "sales/track.nsf"; "Companies"; 2))")).result,
            QStringLiteral("50 : 12 : 7"));
}

TEST_F(FormulaStore, ProfileDocumentsAreWrittenAndRead) {
  // Order matters. The profile starts empty. Writing with and without a user name keeps two
  // separate values, "red" and "blue". The profile name matches regardless of case ("settings"). A
  // list is stored whole. An empty profile name gives ERROR.
  check({{R"(@GetProfileField("Settings"; "Color"))", R"("")"},
         {R"(@SetProfileField("Settings"; "Color"; "red"))", R"("red")"},
         {R"(@SetProfileField("Settings"; "Color"; "blue"; @UserName))", R"("blue")"},
         {R"(@GetProfileField("settings"; "Color") : @GetProfileField("Settings"; "Color"; @UserName))",
          R"("red" : "blue")"},
         {R"(@SetProfileField("Settings"; "Sizes"; 1 : 2); @GetProfileField("Settings"; "Sizes"))", "1 : 2"},
         {R"(@SetProfileField(""; "Color"; "red"))", "ERROR"}},
        memo);
}

TEST_F(FormulaStore, EnvironmentVariablesLiveInNotesIniOnly) {
  // @Environment with a second argument writes that value as text (5 becomes "5"). A list of names
  // reads each one. A name containing "=", or a value containing a newline or carriage return,
  // gives ERROR.
  check({{R"(@Environment("Color") : @Environment("Nope"))", R"("blue" : "")"},
         {R"(@SetEnvironment("Size"; "10"); @Environment("Size"))", R"("10")"},
         {R"(ENVIRONMENT Shade := "dark"; @Environment("Shade"))", R"("dark")"},
         {R"(@Environment("Count"; 5))", R"("5")"},
         {R"(@Environment("Color" : "Shade"))", R"("blue" : "dark")"},
         {R"(@SetEnvironment("a=b"; "1"))", "ERROR"},
         {R"(@SetEnvironment("Evil"; "1" + @NewLine + "[Other]"))", "ERROR"},
         {R"(ENVIRONMENT Evil := "x" + @Char(13) + "y")", "ERROR"}},
        NULLHANDLE);
  // The file shows what was written and, just as much, what was not: no "Other" section from the
  // newline value, and no "Evil" or "a=b" entry from the refused writes.
  const QString ini = notesIni();
  EXPECT_TRUE(ini.contains(QLatin1String("$Size=10\n")));
  EXPECT_TRUE(ini.contains(QLatin1String("$Shade=dark\n")));
  EXPECT_TRUE(ini.contains(QLatin1String("$Count=5\n")));
  EXPECT_FALSE(ini.contains(QLatin1String("Other")));
  EXPECT_FALSE(ini.contains(QLatin1String("Evil")));
  EXPECT_FALSE(ini.contains(QLatin1String("a=b")));
}

}  // namespace
