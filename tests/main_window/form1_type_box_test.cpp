// The type box: a field's type description shows from its start, and the open list is wide enough
// for the longest description at the window's present font size.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include "form1_client_fixture.h"
#include "notes_platform/capi/timedate.h"

namespace {

using namespace notes::sample::items;

class Form1TypeBox : public Form1ClientTest {
 protected:
  QComboBox* typeBox() { return control<QComboBox>("cmbFieldType"); }
  int widestEntry() {
    const QFontMetrics metrics(typeBox()->view()->font());
    int widest = 0;
    for (int i = 0; i < typeBox()->count(); ++i)
      widest = std::max(widest, metrics.horizontalAdvance(typeBox()->itemText(i)));
    return widest;
  }
};

TEST_F(Form1TypeBox, ShowsTheStartOfTheDescriptionAndOpensWideEnough) {
  openInClient({time("DueDate", nnotes::timedate::fromDate(QDate(2026, 12, 15))), text("Subject", "x")});
  Form1& window = loaded();
  window.show();
  selectField("DueDate");
  ASSERT_TRUE(typeBox()->currentText().startsWith("DATETIMES (1024)"));
  ASSERT_GT(QFontMetrics(typeBox()->font()).horizontalAdvance(typeBox()->currentText()),
            typeBox()->lineEdit()->width());
  EXPECT_EQ(typeBox()->lineEdit()->cursorPosition(), 0);
  EXPECT_GE(typeBox()->view()->minimumWidth(), widestEntry());

  // An entry chosen from the list shows from its start too; what the user types stays as typed, the
  // caret after it.
  typeBox()->setCurrentIndex(typeBox()->count() - 1);
  EXPECT_EQ(typeBox()->lineEdit()->cursorPosition(), 0);
  typeBox()->lineEdit()->clear();
  typeBox()->setFocus();
  QTest::keyClicks(typeBox(), "TEXT (1280) means text");
  EXPECT_EQ(typeBox()->currentText(), "TEXT (1280) means text");
  EXPECT_EQ(typeBox()->lineEdit()->cursorPosition(), typeBox()->currentText().size());

  // Twice the size: the fonts double, and the open list still shows every description whole.
  const int before = typeBox()->view()->minimumWidth();
  window.resize(window.size() * 2);
  QCoreApplication::processEvents();
  ASSERT_EQ(typeBox()->font().pointSize(), 16);
  EXPECT_GT(typeBox()->view()->minimumWidth(), before);
  EXPECT_GE(typeBox()->view()->minimumWidth(), widestEntry());
}

}  // namespace
