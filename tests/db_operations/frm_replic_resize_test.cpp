// The database operations window rescales its controls and their fonts with its size.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include "db_operations/frm_replic.h"
#include "replic_fixture.h"

namespace {

class ReplicResizeTest : public ReplicTest {};

TEST_F(ReplicResizeTest, ControlsKeepTheirProportionsAndFontsFollowTheHeight) {
  open();
  QPushButton* copy = control<QPushButton>("cmdCopy");
  QListWidget* fields = list("fldList");
  const QRect copyAt = copy->geometry(), fieldsAt = fields->geometry();
  const QSize recorded = window().size();

  window().resize(recorded * 2);
  EXPECT_EQ(copy->geometry(), QRect(copyAt.topLeft() * 2, copyAt.size() * 2));
  EXPECT_EQ(fields->geometry(), QRect(fieldsAt.topLeft() * 2, fieldsAt.size() * 2));
  EXPECT_EQ(copy->font().pointSize(), 16);

  window().resize(recorded);
  EXPECT_EQ(copy->geometry(), copyAt);
  EXPECT_EQ(fields->geometry(), fieldsAt);
  EXPECT_EQ(copy->font().pointSize(), 8);
}

}  // namespace
