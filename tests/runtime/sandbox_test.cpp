#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// Tests make temporary files through Qt (which asks TMPDIR) and the program asks TEMP: both must lead
// into the test's own sandbox, never into the machine's shared temporary folder.
TEST(TestSandbox, TemporaryFilesStayInTheSandbox) {
  const QString sandbox = qEnvironmentVariable("BRIMLODE_TEST_SANDBOX");
  if (sandbox.isEmpty()) GTEST_SKIP() << "started outside CTest";
  const QString inside = QDir(sandbox).canonicalPath() + QLatin1Char('/');

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  EXPECT_TRUE(QDir(dir.path()).canonicalPath().startsWith(inside)) << dir.path().toStdString();
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  EXPECT_TRUE(QFileInfo(file.fileName()).canonicalFilePath().startsWith(inside))
      << file.fileName().toStdString();
  EXPECT_TRUE(QDir(qEnvironmentVariable("TEMP")).canonicalPath().startsWith(inside));
}

}  // namespace
