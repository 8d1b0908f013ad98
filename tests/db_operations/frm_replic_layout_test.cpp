// The database operations window is drawn with absolute geometry: it must fit a 1280x800 screen, no
// control may cover another, and every caption must show in full.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "db_operations/frm_replic.h"
#include "replic_fixture.h"

namespace {

// The window, its three frames: every container whose children are the window's controls.
QList<QWidget*> containers(frmReplic& window) {
  // The window comes first and then its three frames by object name; findChild gives nullptr for a
  // name that no group box has, which the overlap test asserts against before it uses each entry.
  QList<QWidget*> result{&window};
  for (const char* frame : {"Frame4", "Frame3", "Frame1"}) result << window.findChild<QGroupBox*>(frame);
  return result;
}

// Only direct children are taken, so a frame's own controls are measured against that frame and
// never against the window, and a frame is never compared with the controls it holds.
QList<QWidget*> controlsIn(QWidget* container) {
  return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// The height must leave 40 pixels of the 800 for the title bar, so 760 is the tallest window that
// passes.
TEST(FrmReplicLayout, WindowFitsTheScreenWithRoomForItsTitleBar) {
  frmReplic window;
  EXPECT_LE(window.width(), 1280);
  EXPECT_LE(window.height(), 800 - 40);
}

TEST(FrmReplicLayout, ControlsStayInsideTheirContainerAndCoverNoSibling) {
  frmReplic window;
  for (QWidget* container : containers(window)) {
    ASSERT_NE(container, nullptr);
    SCOPED_TRACE(container->objectName().toStdString());
    const QList<QWidget*> controls = controlsIn(container);
    ASSERT_FALSE(controls.isEmpty());
    for (int i = 0; i < controls.size(); ++i) {
      SCOPED_TRACE(controls[i]->objectName().toStdString());
      // A frame's contents rect leaves out its title.
      EXPECT_TRUE(container->contentsRect().contains(controls[i]->geometry()));
      // j starts after i, so each pair is compared once: 4 controls give 6 comparisons.
      for (int j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
            << "overlaps " << controls[j]->objectName().toStdString();
      }
    }
  }
}

TEST(FrmReplicLayout, CaptionsAndTextBoxesAreNotClipped) {
  frmReplic window;
  for (QWidget* container : containers(window)) {
    for (QWidget* w : controlsIn(container)) {
      SCOPED_TRACE(w->objectName().toStdString());
      const QFontMetrics fm = w->fontMetrics();
      if (auto* box = qobject_cast<QGroupBox*>(w)) {
        // The title must fit with 16 pixels to spare for the frame's border on either side.
        EXPECT_LE(fm.horizontalAdvance(box->title()) + 16, box->width());
      } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        // An '&' marks a mnemonic and is not drawn, so it is removed before measuring: "&Copy" is
        // measured as "Copy".
        const QString shown = QString(button->text()).remove('&');
        EXPECT_LE(fm.horizontalAdvance(shown) + 8, button->width());
        EXPECT_LE(fm.height() + 4, button->height());
      } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
        // Labels and the other buttons, such as check boxes and radio buttons, must be at least as
        // large as their size hint in both directions.
        EXPECT_LE(w->sizeHint().width(), w->width());
        EXPECT_LE(w->sizeHint().height(), w->height());
      } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
        // For line edits and combo boxes only the height is checked; their width is never compared
        // with their text.
        EXPECT_LE(w->minimumSizeHint().height(), w->height());
      }
    }
  }
}

}  // namespace

namespace {

class ReplicResizeTest : public ReplicTest {};

TEST_F(ReplicResizeTest, ControlsKeepTheirProportionsAndFontsFollowTheHeight) {
  open();
  QPushButton* copy = control<QPushButton>("cmdCopy");
  QListWidget* fields = list("fldList");
  const QRect copyAt = copy->geometry(), fieldsAt = fields->geometry();
  const QSize recorded = window().size();

  // Doubling the window must double each checked control's position and size and move the font
  // from 8 to 16 points; the step back must restore the recorded rectangles exactly, with no
  // rounding carried over.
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
