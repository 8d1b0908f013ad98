/*
 * Tests the INI file helpers: GetPrivateProfileString and WritePrivateProfileString read and edit
 * keys in sections matched without regard to case, while readProfileFileLines and
 * appendProfileFileLines deal in raw lines. Each test works on Brimlode.ini in its own temporary
 * folder through the fixture's helpers. A write keeps every line it does not change byte for byte
 * and ends new lines with CR LF. A nullopt deletes a key or a whole section. Unwritable paths,
 * line ends in names or values, and = in keys raise run-time errors. A read gives at most 254
 * characters.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "runtime/profile_file.h"
#include "runtime/run_time_error.h"
#include "tests/common/child_processes.h"
#include "tests/common/run_time_failure.h"

namespace {

using runtime::GetPrivateProfileString;
using runtime::WritePrivateProfileString;

// The QTemporaryDir is made and removed with each test, so every test starts with no settings
// file.
class ProfileFile : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath(QStringLiteral("Brimlode.ini")); }

  void store(const QByteArray& bytes) const {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QByteArray stored() const {
    QFile f(path());
    // A file that does not exist reads as the marker <missing>, which lets tests prove that no
    // file was created.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QString get(const QString& section, const QString& key, const QString& def = {}) const {
    return GetPrivateProfileString(section, key, def, path());
  }

  // A nullopt key or value is passed on as it is, selecting the delete forms of
  // WritePrivateProfileString.
  void write(const QString& section, std::optional<QString> key, std::optional<QString> value) const {
    WritePrivateProfileString(section, key, value, path());
  }

  QTemporaryDir dir_;
};

// A settings file as the database operations window leaves it: its own section, then raw lists.
const QByteArray kSettings =
    "[Brimlode]\r\nSource=Local\r\nDestination=CN=Hub/O=Acme\r\n\r\n"
    "[SourceDB]\r\nmail/a.nsf\r\nnames.nsf\r\n"
    "[DestDB]\r\narchive.nsf\r\n"
    "[Fields]\r\nForm: Memo\r\nSubject: a=b\r\n";

TEST_F(ProfileFile, WritingCreatesSectionsAtTheEndWithCrLf) {
  write("Brimlode", QStringLiteral("Source"), QStringLiteral("Local"));
  // An empty QString stores an empty value, unlike nullopt, which deletes.
  write("Brimlode", QStringLiteral("txtFind"), QString());
  write("Other", QStringLiteral("Key"), QStringLiteral("v"));
  // Sections new to the file go at its end, with no blank line before them.
  EXPECT_EQ(stored(), "[Brimlode]\r\nSource=Local\r\ntxtFind=\r\n[Other]\r\nKey=v\r\n");
}

TEST_F(ProfileFile, ReadsMatchWithoutRegardToCaseAndGiveBackWhatWasStored) {
  // The line ends are a mix of LF and bare CR. Blanks around section and key names are ignored,
  // while blanks inside a value are kept.
  store("[ brimlode ]\n source =Local\nPadded=  two blanks  \nEmpty=\n[Next]\rKey=in next\r");
  EXPECT_EQ(get("BRIMLODE", "SOURCE"), "Local");
  EXPECT_EQ(get("Brimlode", "padded"), "  two blanks  ");
  // A key that is present with an empty value gives the empty string, not the default.
  EXPECT_EQ(get("Brimlode", "Empty", "default"), "");
  EXPECT_EQ(get("Next", "key"), "in next");
  // Missing file, section or key: the default.
  EXPECT_EQ(get("Brimlode", "Key", "default"), "default");
  EXPECT_EQ(get("Missing", "Source", "default"), "default");
  EXPECT_EQ(GetPrivateProfileString("Brimlode", "Source", "default", dir_.filePath("none.ini")), "default");
}

TEST_F(ProfileFile, ReadGivesAtMost254Characters) {
  const QString longText(300, QLatin1Char('x'));
  write("Brimlode", QStringLiteral("txtReplace"), longText);
  EXPECT_TRUE(stored().contains("txtReplace=" + longText.toLatin1() + "\r\n"));
  // All 300 characters are stored, but a read gives back only the first 254, and a default that is
  // returned is cut the same way.
  EXPECT_EQ(get("Brimlode", "txtReplace"), longText.left(254));
  EXPECT_EQ(get("Brimlode", "Missing", longText), longText.left(254));
}

TEST_F(ProfileFile, ChangingAKeyKeepsEveryOtherLine) {
  store(kSettings);
  // The key is found without regard to case, and its line is rewritten with the caller's spelling,
  // SOURCE.
  write("brimlode", QStringLiteral("SOURCE"), QStringLiteral("CN=Srv"));
  write("Brimlode", QStringLiteral("txtFind"),
        QStringLiteral("old"));  // after the last key, before the blank line
  // In a section of raw lines the new key still goes after the section's last line, and the raw
  // lines are left as they are.
  write("Fields", QStringLiteral("Added"), QStringLiteral("1"));
  EXPECT_EQ(stored(),
            "[Brimlode]\r\nSOURCE=CN=Srv\r\nDestination=CN=Hub/O=Acme\r\ntxtFind=old\r\n\r\n"
            "[SourceDB]\r\nmail/a.nsf\r\nnames.nsf\r\n"
            "[DestDB]\r\narchive.nsf\r\n"
            "[Fields]\r\nForm: Memo\r\nSubject: a=b\r\nAdded=1\r\n");
}

TEST_F(ProfileFile, NullValueDeletesTheKeyAndNullKeyTheWholeSection) {
  // The second section, spelt sourcedb, checks that the delete removes every section whose name
  // matches without regard to case.
  store(kSettings + "[sourcedb]\r\nsecond copy.nsf\r\n");
  write("Brimlode", QStringLiteral("destination"), std::nullopt);
  write("SourceDB", std::nullopt, std::nullopt);  // both copies, raw lines and all
  // A nullopt key deletes the section even when a value is given.
  write("Fields", std::nullopt, QStringLiteral("ignored"));
  EXPECT_EQ(stored(), "[Brimlode]\r\nSource=Local\r\n\r\n[DestDB]\r\narchive.nsf\r\n");
}

TEST_F(ProfileFile, DeletingWhatIsMissingLeavesTheFileAlone) {
  // Deleting from a file that does not exist must not create it.
  write("WVDB", std::nullopt, std::nullopt);
  EXPECT_EQ(stored(), "<missing>");
  store("[A]\nk=v\n");
  write("WVDB", std::nullopt, std::nullopt);
  write("A", QStringLiteral("other"), std::nullopt);
  // The file stays byte for byte as stored, LF line ends included.
  EXPECT_EQ(stored(), "[A]\nk=v\n");
}

TEST_F(ProfileFile, SavingTwiceLeavesOneCopyOfEachRawList) {
  // Deleting the raw sections before appending them again keeps a second save from doubling the
  // lists. WVDB never exists and is deleted anyway.
  const auto save = [&](const QString& source) {
    for (const char* section : {"SourceDB", "DestDB", "WVDB", "Fields"})
      write(section, std::nullopt, std::nullopt);
    write("Brimlode", QStringLiteral("Source"), source);
    runtime::appendProfileFileLines(path(), {"[SourceDB]", "a.nsf", "[DestDB]", "[Fields]"});
  };
  save("Local");
  save("CN=Srv");
  EXPECT_EQ(stored(), "[Brimlode]\r\nSource=CN=Srv\r\n[SourceDB]\r\na.nsf\r\n[DestDB]\r\n[Fields]\r\n");
}

TEST_F(ProfileFile, LinesAreReadWithAnyLineEnd) {
  // A missing file and an empty file both read as no lines.
  EXPECT_TRUE(runtime::readProfileFileLines(path()).isEmpty());
  store("");
  EXPECT_TRUE(runtime::readProfileFileLines(path()).isEmpty());
  store("a\r\nb\nc\rd\r\n\r\ne");
  // CR LF, LF and bare CR each end one line, and the last line needs no line end.
  EXPECT_EQ(runtime::readProfileFileLines(path()), QStringList({"a", "b", "c", "d", "", "e"}));
  runtime::appendProfileFileLines(path(), {"f"});
  // Appending writes every existing line back with CR LF and ends the new last line the same way.
  EXPECT_EQ(stored(), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\nf\r\n");
}

TEST_F(ProfileFile, WriteFailuresAreErrors) {
  const QString missingFolder = dir_.filePath(QStringLiteral("missing/Brimlode.ini"));
  // A file in a folder that does not exist gives error 76 from both writers, and no file is left
  // behind.
  EXPECT_EQ(errorNumberOf([&] {
              WritePrivateProfileString("A", QStringLiteral("k"), QStringLiteral("v"), missingFolder);
            }),
            76);
  EXPECT_EQ(errorNumberOf([&] { runtime::appendProfileFileLines(missingFolder, {"x"}); }), 76);
  EXPECT_FALSE(QFile::exists(missingFolder));

  // A folder standing at the file's path gives error 75 instead.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.ini")));
  EXPECT_EQ(errorNumberOf([&] {
              WritePrivateProfileString("A", QStringLiteral("k"), QStringLiteral("v"),
                                        dir_.filePath("folder.ini"));
            }),
            75);
}

TEST_F(ProfileFile, LinesAWriteDoesNotChangeKeepTheirBytes) {
  // These Latin-1 bytes are not valid UTF-8 on their own, and they must survive both a key write
  // and an append unchanged.
  store("[Brimlode]\r\nCity=M\xFCnchen\r\n; caf\xE9\r\nSource=Local\r\n");
  write("Brimlode", QStringLiteral("Source"), QStringLiteral("CN=Srv"));
  runtime::appendProfileFileLines(path(), {"[Fields]"});
  EXPECT_EQ(stored(), "[Brimlode]\r\nCity=M\xFCnchen\r\n; caf\xE9\r\nSource=CN=Srv\r\n[Fields]\r\n");
}

TEST_F(ProfileFile, LineEndsInNamesOrValuesAndEqualsInKeysAreRefused) {
  store(kSettings);
  const struct {
    QString section;
    std::optional<QString> key, value;
  } refused[] = {
      {"Brimlode", QStringLiteral("Source"), QStringLiteral("x\r\n[Injected]\r\nKey=y")},
      {"Brimlode", QStringLiteral("Source"), QStringLiteral("x\ny")},
      {"Brimlode", QStringLiteral("a=b"), QStringLiteral("v")},
      {"Brimlode", QStringLiteral("a\rb"), QStringLiteral("v")},
      {"Brim\nlode", QStringLiteral("k"), QStringLiteral("v")},
      {"Brim]lode", QStringLiteral("k"), QStringLiteral("v")},
      {"Brimlode", QStringLiteral("a=b"), std::nullopt},
  };
  // Every refused write raises error 5, a delete with = in its key among them, and none of them
  // may change the file.
  for (const auto& c : refused) {
    SCOPED_TRACE((c.section + "/" + c.key.value_or("-") + "/" + c.value.value_or("-")).toStdString());
    EXPECT_EQ(errorNumberOf([&] { write(c.section, c.key, c.value); }), 5);
  }
  // A raw line holding a line end is refused the same way.
  EXPECT_EQ(errorNumberOf([&] { runtime::appendProfileFileLines(path(), {"a\nb"}); }), 5);
  EXPECT_EQ(stored(), kSettings);
}

TEST_F(ProfileFile, ConcurrentWritersKeepEveryKey) {
  constexpr int kWriters = 8, kKeys = 50;
  // Eight child processes each write 50 keys into one file at the same time, and all 8 × 50 = 400
  // must be readable afterwards. A write therefore must not overwrite another process's change.
  runInChildProcesses(kWriters, [&](int w) {
    for (int k = 0; k < kKeys; ++k) write("Keys", QStringLiteral("w%1k%2").arg(w).arg(k), QString::number(k));
  });
  int kept = 0;
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      kept += get("Keys", QStringLiteral("w%1k%2").arg(w).arg(k)) == QString::number(k);
  EXPECT_EQ(kept, kWriters * kKeys);
}

}  // namespace
