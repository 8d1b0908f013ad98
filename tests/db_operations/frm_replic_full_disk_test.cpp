// The window's files on a disk that is full (the file layer's small disk): the settings file, the list
// dump and an extracted attachment each report the failure in their own box, and the file of that name
// stays as it was, with no temporary file left beside it.
#include <QDir>
#include <QFile>
#include <functional>

#include "replic_fixture.h"
#include "runtime/list_line.h"
#include "runtime/whole_file.h"

namespace {

class ReplicFullDiskTest : public ReplicTest {
 protected:
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
};

TEST_F(ReplicFullDiskTest, AFullDiskIsReportedAndLeavesEveryOldFileWhole) {
  const auto db = addDatabase("", "files.nsf");
  builder().addDocument(db, {ns::items::text("Subject", "a")}, {{"report.txt", "the new report"}});
  const QString folder = settingsFolder() + "/out";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QByteArray oldSettings =
      "[Brimlode]\r\nSource=Local\r\n[SourceDB]\r\nold.nsf\r\n[DestDB]\r\n[Fields]\r\n";
  writeFile(settingsFile(), oldSettings);
  writeFile(folder + "/report.txt", "the old report");
  writeFile(folder + "/dump.txt", "old dump\r\n");
  open();
  chooseSourceAndView("Local", "files.nsf");
  const QString noteId = database(db)->GetView("All")->GetFirstDocument()->NoteID();

  struct Case {
    const char* what;
    std::function<void()> run;
    QString file;
    QByteArray old;
    QString prompt;
    const char* title;  // "" for the program's own
  };
  const Case cases[] = {
      {"attachment",
       [&] {
         box("txtListToPrint")->setText(folder);
         window().cmdChkAttachments_Click();
       },
       folder + "/report.txt", "the old report", "Disk full", "CmdChkAttachments"},
      {"list dump",
       [&] {
         box("txtListToPrint")->setText(folder + "/dump.txt");
         window().cmdPrint_Click();
       },
       folder + "/dump.txt", "old dump\r\n", "Disk full in line: 0", "cmdPrint"},
      {"settings", [&] { window().cmdEnd_Click(); }, settingsFile(), oldSettings, "Disk full", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    {
      const runtime::SmallDisk disk(4);
      c.run();
    }
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, c.prompt);
    if (*c.title) {
      EXPECT_EQ(boxes_.shown()[0].title, c.title);
    }
    EXPECT_EQ(contentOf(c.file), c.old);
    EXPECT_EQ(QDir(QFileInfo(c.file).path()).entryList(QDir::Files | QDir::Hidden),
              QDir(QFileInfo(c.file).path()).entryList(QDir::Files))
        << "a temporary file was left behind";
  }
  // The failed document is listed by its note ID, as every failure of the extraction.
  EXPECT_EQ(linesOf(list("lstAgentNames")), QStringList{noteId});
}

}  // namespace
