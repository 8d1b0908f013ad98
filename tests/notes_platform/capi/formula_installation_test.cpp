// The @functions about what surrounds a database, through the C face: times on another zone's clock,
// mail addresses and preferences, password quality, notes.ini and the machine, the database's design
// (template version, agents, privileges), document locks, and those that need what is not here (a mail
// router, a web connection). Error values come back as ERROR; a formula that does not compile as COMPILE.
#include <gtest/gtest.h>

#include <QSysInfo>

#include "notes_platform/automation/agent_format.h"
#include "notes_platform/automation/formula_services.h"
#include "notes_platform/store/database.h"
#include "notes_platform/store/value_codec.h"
#include "test_formula_support.h"

namespace {

using notes::store::encodeText;

// Fixture that adds only the registration of the formula services, done after the base SetUp has
// created sales/track.nsf and opened its memo, so every formula below is evaluated with those
// services in place.
class FormulaInstallation : public FormulaCapiTest {
 protected:
  void SetUp() override {
    FormulaCapiTest::SetUp();
    notes::automation::registerFormulaServices();
  }
};

TEST_F(FormulaInstallation, TimesAreWrittenOnTheClockOfTheZoneGiven) {
  // Zone text as the cases read it: Z=5 sets the clock five hours behind GMT, so 15:19 on
  // 02/26/2002 shows as 10:19 AM. With DO=1 the July case is only four hours behind, 12:00
  // becoming 08:00 AM. Sydney's Z=-10 gives 11:00 AM in January and 10:00 AM in June. India's
  // Z=-5.5 with DO=0 moves 20:00 to 01:30 the next day, which "D2S0" shows as "01/02". A date
  // alone or a time alone is shown as given, not shifted.
  const QString eastern = QStringLiteral(R"("Z=5$DO=1$DL=3 2 1 11 1 1$ZN=Eastern")");
  // A zone text without Z, a time given as text, or a number as the zone each give ERROR; a single
  // argument does not compile.
  check({
      {"@TimeToTextInZone([02/26/2002 15:19:00]; " + eastern + ")", R"("02/26/2002 10:19:00 AM")"},
      {"@TimeToTextInZone([07/04/2024 12:00:00]; " + eastern + ")", R"("07/04/2024 08:00:00 AM")"},
      // Daylight-saving time starts at 2 AM on the second Sunday of March: 07:00 GMT that day.
      {"@TimeToTextInZone([03/10/2024 06:59:00] : [03/10/2024 07:00:00]; " + eastern + "; \"T1S1\")",
       R"("01:59 AM" : "03:00 AM")"},
      {R"(@TimeToTextInZone([01/15/2024 00:00:00] : [06/15/2024 00:00:00]; "Z=-10$DO=1$DL=10 1 1 4 1 1$ZN=Sydney"))",
       R"("01/15/2024 11:00:00 AM" : "06/15/2024 10:00:00 AM")"},
      {R"(@TimeToTextInZone([01/01/2024 20:00:00]; "Z=-5.5$DO=0$ZN=India"; "D2S0"))", R"("01/02")"},
      {R"(@TimeToTextInZone([07/01/2024 12:00:00]; "Z=-1$DO=1$ZN=Europe/Berlin"))",
       R"("07/01/2024 02:00:00 PM")"},
      {R"(@TimeToTextInZone([03/10/2024] : [10:30]; "Z=5$DO=0"))", R"("03/10/2024" : "10:30:00 AM")"},
      {R"(@TimeToTextInZone([03/10/2024 10:00:00]; "no zone"))", "ERROR"},
      {R"(@TimeToTextInZone("03/10/2024"; "Z=5"))", "ERROR"},
      {R"(@TimeToTextInZone([03/10/2024 10:00:00]; 5))", "ERROR"},
      {"@TimeToTextInZone(@Now)", "COMPILE"},
  });
}

// These functions report what is not present here: no applications installed, an empty
// organisation directory and certificate fields, no mail router for @MailSend, no web connection
// for @URLGetHeader, and document locking turned off.
TEST_F(FormulaInstallation, AddressesPasswordsAndWhatNeedsMoreThanIsHere) {
  check({
      {R"(@OptimizeMailAddress("username @firstdomain @secondomain @firstdomain @thirdomain"))",
       R"("username@firstdomain@thirdomain")"},
      {R"(@OptimizeMailAddress("username @firstdomain @firstdomain @secondomain" : "jo@acme.example"))",
       R"("username@firstdomain@secondomain" : "jo@acme.example")"},
      {"@OptimizeMailAddress(5)", "ERROR"},
      {R"(@PasswordQuality("password" : "Tr0ub4dor&3Xy!" : "aaaaaaaaaaaa" : ""))", "3 : 9 : 0 : 0"},
      {"@PasswordQuality(12345)", "ERROR"},
      {R"(@IsAppInstalled("Designer") : @IsAppInstalled("Admin"))", "0 : 0"},
      {"@IsAppInstalled(1)", "ERROR"},
      {"@OrgDir", R"("")"},
      {"@Certificate([Subject]; Certificate) : @Certificate([Expiration]; \"\")", R"("" : "")"},
      {R"(@MailSend("CN=John Smith/O=Acme"; ""; ""; "Hello"))", "ERROR"},
      {"@MailSend", "ERROR"},
      {R"(@URLGetHeader("http://www.example.com/"; "Last-Modified"))", "ERROR"},
      {R"(@URLGetHeader("http://www.example.com/"))", "COMPILE"},
      {"@DocLock([LockingEnabled])", "0"},
      {"@DocLock([Lock]) : @DocLock([Status]) : @DocLock([Unlock])", "ERROR"},
      {"@DocLock([Open])", "ERROR"},
      {"@DocLock", "COMPILE"},
  });
}

TEST_F(FormulaInstallation, NotesIniGivesThePortsPreferencesAndServers) {
  // The spaces in "TCPIP, LAN0" and the trailing comma in DisabledPorts must not show up as parts
  // of a port name or as an empty entry. SignSentMail=yes is not a number and reads as 0.
  // EncryptSavedMail is absent and reads as 0. The SysEnvVariable case expects BRIMLODE_NOTES_HOME
  // to name the fixture's home.
  home.writeFile(QStringLiteral("notes.ini"),
                 "[Notes]\nDirectory=data\nUserName=CN=Jane Doe/O=Acme\nPorts=TCPIP, LAN0\n"
                 "DisabledPorts=COM1,COM2,\nEncryptSentMail=1\nSaveSentMail=2\nSignSentMail=yes\n"
                 "LDAPServer=ocean.acme.com:389\n");
  check({
      {"@ConfigFile", '"' + home.installation().notesIniPath() + '"'},
      {"@GetPortsList([Enabled])", R"("TCPIP" : "LAN0")"},
      {"@GetPortsList([Disabled])", R"("COM1" : "COM2")"},
      {"@GetPortsList([Serial])", "ERROR"},
      {"@MailEncryptSavedPreference : @MailEncryptSentPreference : @MailSignPreference : @MailSavePreference",
       "0 : 1 : 0 : 2"},
      {"@LDAPServer", R"("LDAP://ocean.acme.com:389")"},
      {R"(@GetMachineInfo([EnvVariable]; "LDAPServer"))", R"("ocean.acme.com:389")"},
      {R"(@GetMachineInfo([SysEnvVariable]; "BRIMLODE_NOTES_HOME"))", '"' + home.home() + '"'},
      {"@GetMachineInfo([MachineName]) : @GetMachineInfo([HostName])",
       '"' + QSysInfo::machineHostName() + R"(" : ")" + QSysInfo::machineHostName() + '"'},
      {"@IsError(@GetMachineInfo([IPAddress])) : @IsError(@GetMachineInfo([MACAddress]))", "0 : 0"},
      {"@GetMachineInfo([EnvVariable])", "ERROR"},
      {"@GetMachineInfo([Memory])", "ERROR"},
      {R"(@GetMachineInfo([MachineName]; "x"; "y"))", "COMPILE"},
  });
  // Once these keys are removed from notes.ini, ports and LDAP server are empty,
  // @MailSavePreference falls back to 1 and @MailSignPreference to 0.
  home.writeFile(QStringLiteral("notes.ini"), "[Notes]\nDirectory=data\nUserName=CN=Jane Doe/O=Acme\n");
  check({{"@GetPortsList([Enabled]) : @LDAPServer", R"("" : "")"},
         {"@MailSavePreference : @MailSignPreference", "1 : 0"}});
}

TEST_F(FormulaInstallation, TheDatabaseDesignAnswersForTemplatesAgentsAndPrivileges) {
  // Before any design notes exist, the memo from the base fixture has no template version, no
  // privileges and no enabled agent.
  check({{"@TemplateVersion : @UserPrivileges", R"("" : "")"}, {R"(@IsAgentEnabled("Archive old"))", "0"}},
        note);

  auto database = notes::store::Database::open(home.installation(), u"", u"sales/track.nsf");
  notes::store::Acl acl = database->acl();
  // @UserPrivileges gives each of the user's roles as its position in this list. Sales is second
  // and Audit third, so the result is "2" : "3" in that order, even though Jane's entry lists
  // Audit first.
  acl.roles = {QStringLiteral("[Admin]"), QStringLiteral("[Sales]"), QStringLiteral("[Audit]")};
  for (notes::store::AclEntry& entry : acl.entries) {
    if (entry.name.startsWith(QLatin1String("CN=Jane Doe")))
      entry.roles = {QStringLiteral("[Audit]"), QStringLiteral("[Sales]")};
  }
  database->setAcl(acl);

  notes::store::Note build;
  build.setNoteClass(NOTE_CLASS_FIELD);
  build.setItem(u"$TITLE", encodeText(u"$TemplateBuild"), ITEM_SUMMARY);
  // A field note titled $TemplateBuild holds the version that @TemplateVersion returns as "9.0.1".
  build.setItem(u"$TemplateBuild", encodeText(u"9.0.1"), ITEM_SUMMARY);
  database->saveNote(build);

  notes::automation::AgentDesign agent;
  // The text after "|" is an alias. @IsAgentEnabled matches both "Archive old" and "archiveold",
  // so the alias match ignores case.
  agent.title = QStringLiteral("Archive old|ArchiveOld");
  agent.formula = QStringLiteral("SELECT @All");
  std::optional<notes::store::Note> agentNote = agent.toNote();
  ASSERT_TRUE(agentNote);
  database->saveNote(*agentNote);
  notes::store::Note library;  // a script library shares the agents' note class
  library.setNoteClass(NOTE_CLASS_FILTER);
  library.setItem(u"$TITLE", encodeText(u"Helpers"), ITEM_SUMMARY);
  // The "s" flag makes this note a library rather than an agent, so @IsAgentEnabled("Helpers")
  // gives 0 although it has the agents' note class.
  library.setItem(u"$Flags", encodeText(u"s"), ITEM_SUMMARY);
  database->saveNote(library);

  // The roles count as the database was opened: open it again.
  DBHANDLE reopened = NULLHANDLE;
  NOTEHANDLE memo = NULLHANDLE;
  ASSERT_EQ(NSFDbOpen("sales/track.nsf", &reopened), NOERROR);
  // The memo is opened from the new handle, so the role changes apply to it.
  ASSERT_EQ(NSFNoteOpen(reopened, database->noteIds().front(), 0, &memo), NOERROR);
  check({{"@TemplateVersion", R"("9.0.1")"},
         {"@UserPrivileges", R"("2" : "3")"},
         {R"(@IsAgentEnabled("archiveold") : @IsAgentEnabled("Archive old") : @IsAgentEnabled("Helpers"))",
          "1 : 1 : 0"},
         {R"(@IsAgentEnabled("") : @IsAgentEnabled("Nothing"))", "0 : 0"},
         {"@IsAgentEnabled(1)", "ERROR"},
         {"@TemplateVersion(1)", "COMPILE"}},
        memo);
  // Both handles are closed before the final check, so that check runs with no note and no
  // database.
  NSFNoteClose(memo);
  NSFDbClose(reopened);
  // Without a database there is no design to ask.
  check(
      {{R"(@TemplateVersion : @UserPrivileges : @Text(@IsAgentEnabled("ArchiveOld")))", R"("" : "" : "0")"}});
}

}  // namespace
