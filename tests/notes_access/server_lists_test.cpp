#include <gtest/gtest.h>

#include <QComboBox>

#include "main_window/form1.h"
#include "main_window/form3.h"
#include "notes_access/server_lists.h"
#include "runtime/message_box.h"
#include "tests/common/recording_message_boxes.h"

namespace {

using namespace Globals;

TEST(ServerNames, LocalIsTheLocalMachineOnlyWhenSpelledExactly) {
  EXPECT_EQ(ServerArgument(QStringLiteral("Local")), QString());
  EXPECT_EQ(ServerArgument(QStringLiteral("local")), QStringLiteral("local"));
  EXPECT_EQ(ServerArgument(QStringLiteral("Local ")), QStringLiteral("Local "));
  EXPECT_EQ(ServerArgument(QStringLiteral("CN=Hub/O=Acme")), QStringLiteral("CN=Hub/O=Acme"));
  EXPECT_EQ(ServerArgument(QString()), QString());
}

TEST(ServerNames, CommonNameIsThePartBeforeTheFirstSlash) {
  const struct {
    const char* name;
    const char* common;
  } cases[] = {
      {"CN=Hub/O=Acme", "Hub"},
      {"Hub/Acme", "Hub"},
      {"CN=Hub/OU=Dev/O=Acme/C=DE", "Hub"},
      {"O=Acme/CN=Hub/OU=Dev", "Hub"},  // after the first "CN=", wherever it stands
      {"Hub", ""},
      {"CN=Hub", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ServerCommonName(QString::fromLatin1(c.name)), QString::fromLatin1(c.common)) << c.name;
}

TEST(ServerNames, AbbreviateDropsTheHierarchyLabels) {
  runtime::RecordingMessageBoxes boxes;
  const struct {
    const char* name;
    const char* shortName;
  } cases[] = {
      {"", ""},
      {"CN=Hub/O=Acme/C=DE", "Hub/Acme/DE"},
      {"CN=Srv/OU=Dev/O=Acme", "Srv/Dev/Acme"},
      {"CN=Srv/OU2=Lab/OU1=Dev/O=Acme", "Srv/Lab/Dev/Acme"},
      {"Hub/Acme", "Hub/Acme"},
      {"cn=Hub/o=Acme", "cn=Hub/o=Acme"},  // the labels are matched case-sensitively
  };
  for (const auto& c : cases)
    EXPECT_EQ(abbreviate(QString::fromLatin1(c.name)), QString::fromLatin1(c.shortName)) << c.name;
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(ServerBoxes, EachWindowHasItsOwnBoxesAndAWindowNotLoadedHasNone) {
  EXPECT_EQ(ServerBoxNames(QStringLiteral("Form1")), QStringList{QStringLiteral("lstServerList")});
  EXPECT_EQ(ServerBoxNames(QStringLiteral("Form2")), QStringList{QStringLiteral("lstDesignServer")});
  EXPECT_EQ(ServerBoxNames(QStringLiteral("Form3")), QStringList{QStringLiteral("lstDesignServer")});
  EXPECT_EQ(ServerBoxNames(QStringLiteral("frmReplic")),
            (QStringList{QStringLiteral("lstServer"), QStringLiteral("lstDesignServer")}));
  EXPECT_TRUE(ServerBoxNames(QStringLiteral("form1")).isEmpty());

  EXPECT_TRUE(ServerBoxes(QStringLiteral("Form3")).empty());
  Form1 main;
  Form3 picker;
  const std::vector<QComboBox*> boxes = ServerBoxes(QStringLiteral("Form3"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], picker.findChild<QComboBox*>(QStringLiteral("lstDesignServer")));

  // An entry added to an empty box does not become its text.
  AddServerEntry(boxes, QStringLiteral("Local"));
  AddServerEntry(boxes, QStringLiteral("CN=Hub/O=Acme"));
  EXPECT_EQ(boxes[0]->count(), 2);
  EXPECT_EQ(boxes[0]->currentText(), QString());
}

}  // namespace
