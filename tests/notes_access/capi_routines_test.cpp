/*
 * Tests the small Globals routines built on the C API. GetAPIError and StatusText turn a status
 * into its text. TranslateString converts between native UTF-8 and LMBCS. MakeClip creates or
 * opens a database of the clipboard class. A routine that fails shows an error box naming the
 * procedure and the module Globals and returns an empty result; the tests read these boxes from a
 * recording message box. CapiTracker checks that each start of the library is matched by an end
 * and that nothing opened is left behind.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <functional>

#include "notes_access/api_error.h"
#include "notes_access/capi_binding.h"
#include "notes_access/make_clip.h"
#include "notes_access/shared_state.h"
#include "notes_access/test_seams.h"
#include "notes_access/translate_string.h"
#include "notes_platform/store/database.h"
#include "runtime/message_box.h"
#include "runtime/run_time_error.h"
#include "test_capi_fixture.h"
#include "test_capi_tracking.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/run_time_failure.h"

namespace {

using namespace Globals;

TEST(StatusTexts, FlagBitsAreIgnoredAndShownStatusesAreSigned) {
  CapiTracker tracker;
  // The text is looked up without the status's flag bits, so the remote and displayed variants
  // below read the same.
  const QString text = GetAPIError(ERR_NOEXIST);
  EXPECT_EQ(text, QStringLiteral("File does not exist"));
  EXPECT_EQ(GetAPIError(ERR_NOEXIST | STS_REMOTE), text);
  EXPECT_EQ(GetAPIError(static_cast<std::int16_t>(ERR_NOEXIST | STS_DISPLAYED)), text);  // negative
  EXPECT_EQ(GetAPIError(0x3FFF), QString());  // a code without a text

  // The number is shown as a signed 16-bit value: with the displayed flag, the top bit, 513 plus
  // 32768 wraps to -32255.
  EXPECT_EQ(StatusText(ERR_NOEXIST), QStringLiteral("513: File does not exist"));
  EXPECT_EQ(StatusText(ERR_NOEXIST | STS_DISPLAYED), QStringLiteral("-32255: File does not exist"));
  EXPECT_EQ(tracker.unreleased(), QString());
}

TEST(StatusTexts, WithoutTheLibraryTheErrorBoxShowsAndTheTextIsEmpty) {
  runtime::RecordingMessageBoxes boxes;
  // A path that doesn't exist makes the first C API call fail with error 53; the name is set back
  // at once so later calls bind normally.
  capi::setLibraryFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/nowhere/libnnotes.so"));
  const QString text = GetAPIError(ERR_NOEXIST);
  capi::setLibraryFileName(QStringLiteral("libnnotes.so"));
  EXPECT_EQ(text, QString());
  ASSERT_EQ(boxes.prompts().size(), 1u);
  EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Error 53 (File not found")));
  EXPECT_TRUE(boxes.prompts()[0].endsWith(QStringLiteral(") in procedure GetAPIError of Modul Globals")));

  // A text function missing after the start: the start is ended all the same.
  CapiTracker tracker;
  // Removing the export makes the next bind of OSLoadString fail, which shows the second box and
  // leaves the text empty.
  tracker.remove("OSLoadString");
  EXPECT_EQ(GetAPIError(ERR_NOEXIST), QString());
  EXPECT_EQ(boxes.prompts().size(), 2u);
  EXPECT_EQ(tracker.unreleased(), QString());
}

TEST(TranslateString, RoundTripsThroughLmbcs) {
  const QByteArray native = QStringLiteral("Zürich 1").toUtf8();
  const QByteArray lmbcs = TranslateString(kNativeToLmbcs, native);
  EXPECT_EQ(lmbcs.size(), 8);  // ü is one byte in LMBCS, two in UTF-8
  EXPECT_EQ(TranslateString(kLmbcsToNative, lmbcs), native);
  // Empty input gives empty output in both directions, without an error.
  EXPECT_EQ(TranslateString(kNativeToLmbcs, QByteArray()), QByteArray());
  EXPECT_EQ(TranslateString(kLmbcsToNative, QByteArray()), QByteArray());
}

// The limit is in characters, whatever they take in bytes: 16,383 "ä" are 32,766 bytes of UTF-8.
TEST(TranslateString, MoreThan16383CharactersIsAnOverflow) {
  // Letters of one, two and three UTF-8 bytes: 16,383 of each still convert both ways, while three
  // extra bytes always add at least one character past the limit and raise error 6.
  for (const QChar letter : {QChar(u'a'), QChar(u'ä'), QChar(u'€')}) {
    const QByteArray native = QString(16383, letter).toUtf8();
    const QByteArray lmbcs = TranslateString(kNativeToLmbcs, native);
    EXPECT_EQ(TranslateString(kLmbcsToNative, lmbcs), native);
    EXPECT_EQ(errorNumberOf([&] { TranslateString(kNativeToLmbcs, native + native.left(3)); }), 6);
  }
  // 16,384 one-byte LMBCS characters overflow on the way back too, so the limit holds in both
  // directions.
  const QByteArray moreLmbcs = TranslateString(kNativeToLmbcs, QByteArray(16383, 'a')) + "a";
  EXPECT_EQ(errorNumberOf([&] { TranslateString(kLmbcsToNative, moreLmbcs); }), 6);
}

// Runs on the CapiRoutineTest fixture with its builder, shared state and recorded boxes.
class MakeClip : public CapiRoutineTest {};

TEST_F(MakeClip, CreatesAClipboardDatabaseOnceAndOpensItThroughTheClientSession) {
  // MakeClip needs a running client; this marks one as running for the builder's installation.
  builder().setClientState(true);
  CapiTracker tracker;
  const auto clip = Globals::MakeClip(QStringLiteral("empty.nsf"));
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->IsOpen());
  EXPECT_EQ(clip->FilePath(), QStringLiteral("empty.nsf"));
  EXPECT_TRUE(state().gSession);
  // The created file has the clipboard class, read back through the builder by its server-less
  // path.
  EXPECT_EQ(builder().database({QString(), QStringLiteral("empty.nsf")}).info().dbClass,
            DBCLASS_NOTECLIPBOARD);
  EXPECT_EQ(tracker.unreleased(), QString());
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(MakeClip, LeavesAnExistingDatabaseAsItIs) {
  const auto existing =
      builder().createDatabase(QString(), QStringLiteral("empty.nsf"), QStringLiteral("Keep"));
  builder().addDocument(existing,
                        {notes::sample::items::text(QStringLiteral("Subject"), QStringLiteral("kept"))});
  builder().setClientState(true);
  const auto clip = Globals::MakeClip(QStringLiteral("empty.nsf"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Title(), QStringLiteral("Keep"));
  // An existing file keeps its own class, title and its one document; MakeClip only opens it.
  EXPECT_EQ(builder().database(existing).info().dbClass, DBCLASS_NOTEFILE);
  EXPECT_EQ(builder().database(existing).noteIds().size(), 1u);
}

TEST_F(MakeClip, WithoutARunningClientTheErrorBoxShowsAndNothingComesBack) {
  // Without a running client MakeClip returns nothing, shows error 429 once and creates no file
  // under the data directory.
  EXPECT_FALSE(Globals::MakeClip(QStringLiteral("empty.nsf")));
  ASSERT_EQ(boxes_.prompts().size(), 1u);
  EXPECT_EQ(boxes_.prompts()[0],
            QStringLiteral(
                "Error 429 (ActiveX component can't create object) in procedure MakeClip of Modul Globals"));
  EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/data/empty.nsf")));
}

}  // namespace
