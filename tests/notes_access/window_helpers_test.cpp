#include <gtest/gtest.h>

#include <QWidget>

#include "notes_access/window_helpers.h"
#include "notes_access/test_seams.h"
#include "runtime/message_box.h"
#include "runtime/screen.h"
#include "tests/common/recording_message_boxes.h"
#include "tests/common/recording_screen.h"

namespace {

using namespace Globals;
using runtime::vbArrowHourglass, runtime::vbDefault, runtime::vbHourglass;

class WindowHelpers : public ::testing::Test {
 protected:
  void SetUp() override { ResetBusyCount(); }
  void TearDown() override { ResetBusyCount(); }

  runtime::RecordingScreen screen_{QSize(1024, 768)};
  runtime::RecordingMessageBoxes boxes_;
};

TEST_F(WindowHelpers, NestedHourglassRequestsKeepItUntilTheOutermostEnds) {
  SetMousePtr(vbHourglass);
  SetMousePtr(vbHourglass);
  SetMousePtr(vbDefault);
  EXPECT_EQ(runtime::mousePointer(), vbHourglass);
  SetMousePtr(vbDefault);
  EXPECT_EQ(runtime::mousePointer(), vbDefault);
  SetMousePtr(vbDefault);
  EXPECT_EQ(BusyCount(), 0);
  EXPECT_EQ(runtime::mousePointer(), vbDefault);
  SetMousePtr(vbHourglass);
  EXPECT_EQ(runtime::mousePointer(), vbHourglass);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(WindowHelpers, OtherPointersAreSetDirectlyAndLeaveTheCountAlone) {
  SetMousePtr(vbHourglass);
  SetMousePtr(vbArrowHourglass);
  EXPECT_EQ(runtime::mousePointer(), vbArrowHourglass);
  EXPECT_EQ(BusyCount(), 1);
  SetMousePtr(vbDefault);
  EXPECT_EQ(runtime::mousePointer(), vbDefault);
  EXPECT_EQ(screen_.pointerHistory(), (std::vector<int>{vbHourglass, vbArrowHourglass, vbDefault}));

  SetMousePtr(42);  // no such pointer
  EXPECT_EQ(runtime::mousePointer(), vbDefault);
  EXPECT_EQ(
      boxes_.prompts(),
      std::vector<QString>{"Error 380 (Invalid property value) in procedure SetMousePtr of Modul Globals"});
}

TEST_F(WindowHelpers, TheCountStopsAt32767OpenRequests) {
  for (int i = 0; i < 32767; ++i) SetMousePtr(vbHourglass);
  EXPECT_TRUE(boxes_.shown().empty());
  SetMousePtr(vbHourglass);
  EXPECT_EQ(BusyCount(), 32767);
  EXPECT_EQ(boxes_.prompts(),
            std::vector<QString>{"Error 6 (Overflow) in procedure SetMousePtr of Modul Globals"});
}

TEST_F(WindowHelpers, CentringHalvesScreenAndWindowSeparately) {
  EXPECT_EQ(CenteredTwips(11520, 4000), 3760);
  EXPECT_EQ(CenteredTwips(11521, 4001), 3760);
  EXPECT_EQ(CenteredTwips(15360, 4515), 5423);
  EXPECT_EQ(CenteredTwips(9000, 12000), -1500);
}

TEST_F(WindowHelpers, CenterFormPlacesTheWindowAndEndsItsHourglassRequest) {
  QWidget form;
  form.resize(300, 200);
  CenterForm(&form);
  EXPECT_EQ(form.pos(), QPoint(362, 284));
  EXPECT_EQ(form.size(), QSize(300, 200));
  EXPECT_EQ(screen_.pointerHistory(), (std::vector<int>{vbHourglass, vbDefault}));
  EXPECT_EQ(BusyCount(), 0);
}

TEST_F(WindowHelpers, CenterFormFailureIsShownAndLeavesItsRequestOpen) {
  CenterForm(nullptr);
  EXPECT_EQ(boxes_.prompts(), std::vector<QString>{"Error 91 (Object variable or With block variable not "
                                                   "set) in procedure CenterForm of Modul Globals"});
  EXPECT_EQ(BusyCount(), 1);
  EXPECT_EQ(runtime::mousePointer(), vbHourglass);
  SetMousePtr(vbDefault);
  EXPECT_EQ(runtime::mousePointer(), vbDefault);
}

TEST_F(WindowHelpers, StayNotOnTopKeepsTheWindowWhereAndAsItWas) {
  QWidget shown, hidden;
  shown.setGeometry(40, 50, 320, 240);
  shown.show();
  const QPoint position = shown.pos();
  StayNotOnTop(&shown);
  StayNotOnTop(&hidden);
  EXPECT_TRUE(shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(shown.isVisible());
  EXPECT_EQ(shown.pos(), position);
  EXPECT_EQ(shown.size(), QSize(320, 240));
  EXPECT_TRUE(hidden.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(hidden.isVisible());

  StayNotOnTop(nullptr);
  EXPECT_EQ(boxes_.prompts(), std::vector<QString>{"Error 91 (Object variable or With block variable not "
                                                   "set) in procedure StayNotOnTop of Modul Globals"});
}

}  // namespace
