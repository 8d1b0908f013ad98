#include <gtest/gtest.h>

#include <QComboBox>

#include "db_operations/frm_replic.h"
#include "main_window/about.h"
#include "main_window/form1.h"
#include "main_window/form2.h"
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
  EXPECT_TRUE(ServerBoxes(QStringLiteral("Form3")).empty());
  Form1 main;
  Form2 copier;
  Form3 picker;
  frmReplic replic;
  About about;
  const auto boxOf = [](QWidget& window, const char* name) {
    return window.findChild<QComboBox*>(QString::fromLatin1(name));
  };
  const struct {
    const char* window;
    std::vector<QComboBox*> boxes;
  } cases[] = {
      {"Form1", {boxOf(main, "lstServerList")}},
      {"Form2", {boxOf(copier, "lstDesignServer")}},
      {"Form3", {boxOf(picker, "lstDesignServer")}},
      {"frmReplic", {boxOf(replic, "lstServer"), boxOf(replic, "lstDesignServer")}},
      {"form1", {}},  // window names are matched exactly
      {"About", {}},  // a window without server boxes
  };
  for (const auto& c : cases) {
    for (QComboBox* box : c.boxes) ASSERT_NE(box, nullptr) << c.window;
    EXPECT_EQ(ServerBoxes(QString::fromLatin1(c.window)), c.boxes) << c.window;
  }
  const std::vector<QComboBox*> boxes = ServerBoxes(QStringLiteral("Form3"));

  // An entry added to an empty box does not become its text.
  AddServerEntry(boxes, QStringLiteral("Local"));
  AddServerEntry(boxes, QStringLiteral("CN=Hub/O=Acme"));
  EXPECT_EQ(boxes[0]->count(), 2);
  EXPECT_EQ(boxes[0]->currentText(), QString());
}

}  // namespace
