// The helpers that turn real input into the forms' events: the KeyPress and Click of an editable combo
// box, the DblClick of a list, the character code of a key, and Escape in a dialog that gives it no
// meaning. Each is driven by the events Qt delivers, on a plain widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "runtime/combo_box_events.h"
#include "runtime/double_click.h"
#include "runtime/escape_key.h"
#include "runtime/event_hook.h"
#include "runtime/list_click.h"
#include "tests/common/real_input.h"

namespace {

TEST(KeyAscii, EnterIsThirteenOtherKeysTheirCharacterKeysWithoutOneNothing) {
  const struct {
    Qt::Key key;
    const char* text;
    int ascii;
  } cases[] = {{Qt::Key_Return, "\r", 13},   {Qt::Key_Enter, "", 13},      {Qt::Key_A, "a", 97},
               {Qt::Key_Escape, "\x1b", 27}, {Qt::Key_Backspace, "\b", 8}, {Qt::Key_Left, "", 0},
               {Qt::Key_Shift, "", 0}};
  for (const auto& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
    EXPECT_EQ(runtime::keyAsciiOf(event), c.ascii) << c.key;
  }
}

// A dialog with an editable server box and a box to move the focus to.
class ComboEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&dialog_);
    box_ = new QComboBox(&dialog_);
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->addItems({"Local", "CN=Hub/O=Acme"});
    other_ = new QLineEdit(&dialog_);
    layout->addWidget(box_);
    layout->addWidget(other_);
    runtime::onEntryChosen(box_, [this] { chosen_ << box_->currentText(); });
    runtime::onComboKeyPress(box_, [this](int keyAscii) { keys_ << keyAscii; });
    dialog_.show();
  }

  QDialog dialog_;
  QComboBox* box_ = nullptr;
  QLineEdit* other_ = nullptr;
  QStringList chosen_;
  QList<int> keys_;
};

TEST_F(ComboEvents, KeysReachTheBoxAndOnlyAChoiceFromTheListIsItsClick) {
  // Typed keys, Enter included, reach the handler; the text is what was typed, not completed.
  real_input::typeOver(box_, "CN=H");
  EXPECT_EQ(box_->currentText(), "CN=H");
  real_input::press(box_, Qt::Key_Return);
  EXPECT_EQ(keys_, (QList<int>{'C', 'N', '=', 'H', 13}));
  EXPECT_TRUE(dialog_.isVisible());

  // Enter on an entry's text, leaving the box, stepping with the arrows: no choice.
  keys_.clear();
  real_input::typeOver(box_, "Local");
  real_input::press(box_, Qt::Key_Return);
  real_input::press(box_, Qt::Key_Down);
  real_input::press(box_, Qt::Key_Up);
  real_input::typeOver(box_, "CN=Hub/O=Acme");
  real_input::focus(other_);
  EXPECT_TRUE(chosen_.isEmpty()) << chosen_.join(", ").toStdString();
  EXPECT_EQ(keys_.count(13), 1);  // arrows type nothing

  // An entry clicked in the open list, or taken with Enter there, is the choice.
  real_input::chooseEntry(box_, "Local");
  EXPECT_EQ(chosen_, QStringList{"Local"});
  box_->showPopup();
  box_->view()->setCurrentIndex(box_->model()->index(1, 0));
  QTest::keyClick(box_->view(), Qt::Key_Return);
  EXPECT_EQ(chosen_, (QStringList{"Local", "CN=Hub/O=Acme"}));
}

TEST(EscapeKey, ADialogThatGivesEscapeNoMeaningStaysOpen) {
  for (const bool hooked : {false, true}) {
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    if (hooked) runtime::giveEscapeNoMeaning(&dialog);
    dialog.show();
    real_input::press(box, Qt::Key_Escape);
    EXPECT_EQ(dialog.isVisible(), hooked);  // Qt's own dialog hides itself
  }
}

TEST(DoubleClick, OnlyTheLeftButtonsDoubleClickIsTheListsDblClick) {
  QListWidget list;
  list.addItems({"a", "b"});
  int dblClicks = 0;
  runtime::onDoubleClick(&list, [&] { ++dblClicks; });
  list.show();
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    real_input::doubleClickRow(&list, 1, button);
    EXPECT_EQ(dblClicks, 0) << button;
  }
  real_input::doubleClickRow(&list, 1);
  EXPECT_EQ(dblClicks, 1);
  EXPECT_EQ(list.currentRow(), 1);
}

}  // namespace

namespace {

TEST(ListClick, EveryInputThatSelectsAnotherLineIsAClickTheOtherButtonsSelectNothing) {
  QListWidget list;
  list.addItems({"Body", "Form", "Subject", "To"});
  QStringList clicked;
  runtime::onListClick(&list, [&] { clicked << list.currentItem()->text(); });
  list.setCurrentRow(0);
  list.show();
  QWidget* viewport = list.viewport();
  const auto at = [&](int row) { return real_input::rowCentre(&list, row); };
  const struct {
    const char* input;
    std::function<void()> give;
    QStringList clicks;  // the lines shown, in order
    int selected;
  } cases[] = {
      {"a click on a line", [&] { real_input::clickRow(&list, 1); }, {"Form"}, 1},
      {"a click on the selected line", [&] { real_input::clickRow(&list, 1); }, {"Form"}, 1},
      {"a right click", [&] { real_input::clickRow(&list, 3, Qt::RightButton); }, {}, 1},
      {"a middle click", [&] { real_input::clickRow(&list, 0, Qt::MiddleButton); }, {}, 1},
      {"a drag to another line",
       [&] {
         QTest::mousePress(viewport, Qt::LeftButton, {}, at(1));
         QTest::mouseMove(viewport, at(2));
         QTest::mouseMove(viewport, at(3));
         QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(3));
       },
       {"To"},
       3},
      {"Up", [&] { real_input::press(&list, Qt::Key_Up); }, {"Subject"}, 2},
      {"a first letter", [&] { real_input::press(&list, Qt::Key_B); }, {"Body"}, 0},
      {"Up on the first line", [&] { real_input::press(&list, Qt::Key_Up); }, {}, 0},
      {"End", [&] { real_input::press(&list, Qt::Key_End); }, {"To"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    clicked.clear();
    c.give();
    EXPECT_EQ(clicked, c.clicks);
    EXPECT_EQ(list.currentRow(), c.selected);
  }
}

}  // namespace
