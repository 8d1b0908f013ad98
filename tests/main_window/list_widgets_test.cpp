// The list widgets of the windows: sorted lines without regard to case, and the file panel's folder
// and file lists over a small folder tree.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "main_window/dir_list_box.h"
#include "main_window/file_list_box.h"
#include "qt_printers.h"
#include "runtime/list_line.h"

namespace {

QStringList entries(const QListWidget& list) {
  QStringList result;
  for (int i = 0; i < list.count(); ++i) result << list.item(i)->text();
  return result;
}

TEST(ListLines, SortedListsOrderLinesWithoutRegardToCase) {
  const struct {
    QStringList added;
    QStringList shown;
  } cases[] = {
      {{"b", "A", "c", "B0"}, {"A", "b", "B0", "c"}},
      // Bare note IDs sort as text: a letter in the fifth digit comes after every figure there.
      {{"0000A010", "00009FF0", "00001000"}, {"00001000", "00009FF0", "0000A010"}},
      {{"memo  # 00000010", "Memo  # 00000008", "  # 00000004"},
       {"  # 00000004", "Memo  # 00000008", "memo  # 00000010"}},
      // Lines equal but for case keep one order whatever order they came in.
      {{"abc", "ABC"}, {"ABC", "abc"}},
      {{"ABC", "abc"}, {"ABC", "abc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added.join(',').toStdString());
    QListWidget list;
    list.setSortingEnabled(true);
    for (const QString& line : c.added) runtime::addListLine(&list, line);
    EXPECT_EQ(entries(list), c.shown);
  }
}

TEST(ListLines, UnsortedListsKeepTheOrderLinesCameIn) {
  QListWidget list;
  for (const char* line : {"b", "A", "c"}) runtime::addListLine(&list, line);
  EXPECT_EQ(entries(list), QStringList({"b", "A", "c"}));
}

// A folder with two subfolders and two files in mixed case, and a hidden folder and file beside them.
class FilePanelLists : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tree_.isValid());
    root_ = QDir(tree_.path()).canonicalPath();
    QDir dir(root_);
    for (const char* folder : {"Beta", "alpha", ".cache"}) ASSERT_TRUE(dir.mkdir(folder));
    for (const char* file : {"b.txt", "A.txt", ".secret"}) {
      QFile f(dir.filePath(file));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }

  QTemporaryDir tree_;
  QString root_;
};

TEST_F(FilePanelLists, FileListShowsTheFolderFilesByName) {
  main_window::FileListBox files;
  ASSERT_TRUE(files.setPath(root_));
  EXPECT_EQ(files.path(), root_);
  EXPECT_EQ(entries(files), QStringList({"A.txt", "b.txt"}));

  QFile added(QDir(root_).filePath("c.txt"));
  ASSERT_TRUE(added.open(QIODevice::WriteOnly));
  EXPECT_EQ(entries(files), QStringList({"A.txt", "b.txt"})) << "read only on refresh";
  files.refresh();
  EXPECT_EQ(entries(files), QStringList({"A.txt", "b.txt", "c.txt"}));

  EXPECT_FALSE(files.setPath(QDir(root_).filePath("missing")));
  EXPECT_EQ(files.path(), root_);
  EXPECT_EQ(files.count(), 3);
}

TEST_F(FilePanelLists, FolderListShowsTheOpenFoldersThenTheSubfolders) {
  main_window::DirListBox folders;
  QSignalSpy changes(&folders, &main_window::DirListBox::pathChanged);
  ASSERT_TRUE(folders.setPath(root_));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(folders.path(), root_);

  // Root first, down to the folder itself, which is the current entry; then its visible subfolders.
  const int depth = root_.count('/');
  ASSERT_EQ(folders.count(), depth + 1 + 2);
  EXPECT_EQ(folders.entryPath(0), "/");
  EXPECT_EQ(folders.currentRow(), depth);
  EXPECT_EQ(folders.entryPath(depth), root_);
  EXPECT_EQ(folders.entryPath(depth + 1), root_ + "/alpha");
  EXPECT_EQ(folders.entryPath(depth + 2), root_ + "/Beta");
  EXPECT_EQ(folders.item(depth + 1)->text().trimmed(), "alpha");
  EXPECT_EQ(folders.entryPath(folders.count()), QString());

  // Showing the same folder again is no change; a missing folder changes nothing.
  EXPECT_TRUE(folders.setPath(root_ + "/"));
  EXPECT_FALSE(folders.setPath(root_ + "/missing"));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(folders.path(), root_);
}

TEST_F(FilePanelLists, OpeningAFolderEntryMakesItTheCurrentFolder) {
  main_window::DirListBox folders;
  ASSERT_TRUE(folders.setPath(root_));
  QSignalSpy changes(&folders, &main_window::DirListBox::pathChanged);

  folders.setCurrentRow(folders.count() - 1);  // "Beta"
  QTest::keyClick(&folders, Qt::Key_Return);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toString(), root_ + "/Beta");
  EXPECT_EQ(folders.path(), root_ + "/Beta");
  EXPECT_EQ(folders.entryPath(folders.currentRow()), root_ + "/Beta");

  // A single click only highlights its parent, listed above it; a double click opens it.
  folders.show();
  const QPoint parent = folders.visualItemRect(folders.item(folders.currentRow() - 1)).center();
  QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, parent);
  EXPECT_EQ(folders.path(), root_ + "/Beta");
  QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, parent);
  EXPECT_EQ(folders.path(), root_);
}

}  // namespace
