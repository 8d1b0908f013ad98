#include <gtest/gtest.h>

#include <QtGlobal>

#include "notes_access/session.h"
#include "runtime/message_box.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace Globals;

// Sets TEMP for one test and puts back what it was.
class TempVariable {
 public:
  TempVariable() : had_(qEnvironmentVariableIsSet("TEMP")), old_(qgetenv("TEMP")) {}
  ~TempVariable() {
    if (had_)
      qputenv("TEMP", old_);
    else
      qunsetenv("TEMP");
  }

 private:
  bool had_;
  QByteArray old_;
};

TEST(TempDir, IsTheTempVariableOrEmptyWithoutAMessage) {
  runtime::RecordingMessageBoxes boxes;
  TempVariable keep;
  qputenv("TEMP", "/var/tmp/brimlode äö");
  EXPECT_EQ(getTempDir(), QStringLiteral("/var/tmp/brimlode äö"));
  qunsetenv("TEMP");
  EXPECT_EQ(getTempDir(), QString());
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
