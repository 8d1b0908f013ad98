// The window's settings file: what "&End and save settings" writes, byte for byte, what the load and
// "&Load last settings" read back, and how missing, truncated and hand-edited files are taken.
#include <QCheckBox>
#include <QDir>
#include <QFile>

#include "replic_fixture.h"
#include "runtime/list_line.h"

namespace {

class ReplicSettingsTest : public ReplicTest {
 protected:
  void fill(const char* listName, const QStringList& lines) {
    list(listName)->clear();
    for (const QString& line : lines) runtime::addListLine(list(listName), line);
  }
  QByteArray fileBytes() {
    QFile file(settingsFile());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  void writeFile(const QByteArray& bytes) {
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
};

const QByteArray kSaved =
    "[Brimlode]\r\nSource=Local\r\nDestination=CN=Hub/O=Acme\r\ntxtFind=Old \r\ntxtReplace= New\r\n"
    "[SourceDB]\r\nArchive.nsf\r\nmail\\zoe.nsf\r\n[DestDB]\r\ntarget.nsf\r\n"
    "[Fields]\r\nBody: a=b\r\nSubject: Old one\r\n";

TEST_F(ReplicSettingsTest, FirstOpeningWithoutAFileEmptiesTheServerBoxesAndKeepsTheListedDatabases) {
  addDatabase(QString(), QStringLiteral("local.nsf"));
  open();
  EXPECT_EQ(combo("lstServer")->currentText(), "");
  EXPECT_EQ(combo("lstDesignServer")->currentText(), "");
  EXPECT_TRUE(linesOf(list("lstDBNames")).contains("local.nsf"));
  EXPECT_EQ(Globals::state().gIniFile, settingsFile());
  EXPECT_FALSE(QFile::exists(settingsFile()));
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
}

TEST_F(ReplicSettingsTest, EndWritesTheFileExactlyAndTheNextOpeningReadsItBack) {
  open();
  combo("lstServer")->setEditText("Local");
  combo("lstDesignServer")->setEditText("CN=Hub/O=Acme");
  box("txtFind")->setText("Old ");
  box("txtReplace")->setText(" New");
  fill("lstDBNames", {"mail\\zoe.nsf", "Archive.nsf"});
  fill("lstDBNamesDest", {"target.nsf"});
  fill("fldList", {"Subject: Old one", "Body: a=b"});
  list("fldList")->item(0)->setCheckState(Qt::Checked);
  window().cmdEnd_Click();
  EXPECT_FALSE(window().isVisible());
  EXPECT_EQ(fileBytes(), kSaved);
  EXPECT_FALSE(Globals::state().gSession);

  open();
  EXPECT_EQ(combo("lstServer")->currentText(), "Local");
  EXPECT_EQ(combo("lstDesignServer")->currentText(), "CN=Hub/O=Acme");
  // The load empties the two boxes before the settings come back.
  EXPECT_EQ(box("txtFind")->text(), "Old ");
  EXPECT_EQ(box("txtReplace")->text(), " New");
  EXPECT_EQ(linesOf(list("lstDBNames")), QStringList({"Archive.nsf", "mail\\zoe.nsf"}));
  EXPECT_EQ(linesOf(list("lstDBNamesDest")), QStringList({"target.nsf"}));
  EXPECT_EQ(linesOf(list("fldList")), QStringList({"Body: a=b", "Subject: Old one"}));
  // Check marks are not kept.
  EXPECT_EQ(list("fldList")->item(1)->checkState(), Qt::Unchecked);

  // A second save replaces the first one's lists instead of adding to them.
  window().cmdEnd_Click();
  EXPECT_EQ(fileBytes(), kSaved);
}

TEST_F(ReplicSettingsTest, LoadLastReplacesChangesAndTheCloseBoxSavesNothing) {
  open();
  fill("lstDBNames", {"kept.nsf"});
  fill("fldList", {});
  window().cmdEnd_Click();
  EXPECT_TRUE(fileBytes().endsWith("[Fields]\r\n"));

  open();
  fill("lstDBNames", {"changed.nsf"});
  fill("fldList", {"Subject: x"});
  box("txtFind")->setText("typed");
  window().cmdLoadLast_Click();
  EXPECT_EQ(linesOf(list("lstDBNames")), QStringList({"kept.nsf"}));
  EXPECT_EQ(list("fldList")->count(), 0);
  EXPECT_EQ(box("txtFind")->text(), "");

  fill("lstDBNames", {"unsaved.nsf"});
  const QByteArray before = fileBytes();
  window().close();
  EXPECT_EQ(fileBytes(), before);
  open();
  EXPECT_EQ(linesOf(list("lstDBNames")), QStringList({"kept.nsf"}));
}

TEST_F(ReplicSettingsTest, HandEditedAndTruncatedFilesLoadWhatTheyHold) {
  struct Case {
    const char* what;
    QByteArray file;
    QString find;
    QStringList source, dest, fields;  // after loading into lists holding "s", "d" and "f: 1"
  };
  const QString longValue(300, QLatin1Char('x'));
  const Case cases[] = {
      {"whole",
       kSaved,
       "Old ",
       {"Archive.nsf", "mail\\zoe.nsf"},
       {"target.nsf"},
       {"Body: a=b", "Subject: Old one"}},
      {"empty file", "", "", {"s"}, {"d"}, {"f: 1"}},
      {"no [SourceDB] header", "[DestDB]\r\nt.nsf\r\n[Fields]\r\nA: b\r\n", "", {"s"}, {"d"}, {"f: 1"}},
      {"header with a blank after it", "[SourceDB] \r\na.nsf\r\n[DestDB]\r\n", "", {"s"}, {"d"}, {"f: 1"}},
      {"cut inside the target list",
       "[Brimlode]\nSource=Local\n[SourceDB]\na.nsf\n\n[DestDB]\nt.n",
       "",
       {"a.nsf"},
       {"t.n"},
       {"f: 1"}},
      {"a line beginning with [ ends a list",
       "[SourceDB]\r\na.nsf\r\n[x\r\nb.nsf\r\n[DestDB]\r\n[Fields]\r\n",
       "",
       {"a.nsf"},
       {},
       {}},
      {"value longer than 254",
       "[Brimlode]\r\ntxtFind=" + longValue.toLatin1() + "\r\n",
       longValue.left(254),
       {"s"},
       {"d"},
       {"f: 1"}},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(c.file);
    fill("lstDBNames", {"s"});
    fill("lstDBNamesDest", {"d"});
    fill("fldList", {"f: 1"});
    box("txtFind")->setText("typed");
    window().cmdLoadLast_Click();
    EXPECT_EQ(box("txtFind")->text(), c.find);
    EXPECT_EQ(linesOf(list("lstDBNames")), c.source);
    EXPECT_EQ(linesOf(list("lstDBNamesDest")), c.dest);
    EXPECT_EQ(linesOf(list("fldList")), c.fields);
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ReplicSettingsTest, AFileThatCannotBeWrittenIsReportedAndTheWindowClosesAllTheSame) {
  open();
  {
    Globals::ReplicSettingsFolder missing(settingsFolder() + QStringLiteral("/no/such/folder"));
    window().cmdEnd_Click();
  }
  ASSERT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(boxes_.shown()[0].title, runtime::kProgramTitle);
  EXPECT_FALSE(boxes_.shown()[0].prompt.isEmpty());
  EXPECT_FALSE(window().isVisible());
}

}  // namespace

namespace {

// A rich-text line of the field picker holds line breaks: it is written as its lines and comes back as
// several entries, and the old sections are never lost on the way.
TEST_F(ReplicSettingsTest, AnEntryHoldingLineBreaksIsSavedAsItsLines) {
  writeFile(kSaved);
  open();
  fill("lstDBNames", {"a.nsf"});
  fill("lstDBNamesDest", {});
  fill("fldList", {"Body: first line\r\nsecond line\nthird"});
  window().cmdEnd_Click();
  EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().front().toStdString();
  EXPECT_TRUE(
      fileBytes().endsWith("[SourceDB]\r\na.nsf\r\n[DestDB]\r\n[Fields]\r\nBody: first line\r\n"
                           "second line\r\nthird\r\n"))
      << fileBytes().toStdString();
  EXPECT_TRUE(fileBytes().startsWith("[Brimlode]\r\nSource="));

  open();
  EXPECT_EQ(linesOf(list("fldList")), QStringList({"Body: first line", "second line", "third"}));
}

}  // namespace
