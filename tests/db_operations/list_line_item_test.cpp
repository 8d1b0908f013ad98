// Lines added to the window's lists: sorted lists order them without regard to case, and only the
// field list gives them check boxes.
#include <gtest/gtest.h>

#include <QListWidget>

#include "db_operations/frm_replic.h"
#include "runtime/list_line.h"

namespace {

QStringList linesOf(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

const char* const kSortedLists[] = {"lstDBNames", "lstViewNames", "lstAgentNames", "fldList",
                                    "lstDBNamesDest"};

TEST(ListLineItem, SortedListsOrderLinesWithoutRegardToCase) {
  struct Case {
    QStringList added;
    QStringList expected;
  };
  const Case cases[] = {
      {{"mail\\zoe.nsf", "Archive.nsf", "names.nsf", "Help\\designer.nsf"},
       {"Archive.nsf", "Help\\designer.nsf", "mail\\zoe.nsf", "names.nsf"}},
      {{"Subject: b", "body: a", "Form: Memo"}, {"body: a", "Form: Memo", "Subject: b"}},
      {{"abc", "ABD", "Abb"}, {"Abb", "abc", "ABD"}},
      {{"Zoo", "äpfel", "apfel", "Äpfel"}, {"apfel", "Zoo", "Äpfel", "äpfel"}},
  };
  frmReplic window;
  for (const char* name : kSortedLists) {
    auto* list = window.findChild<QListWidget*>(name);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.added.join(" | ").toStdString());
      list->clear();
      for (const QString& line : c.added) runtime::addListLine(list, line);
      EXPECT_EQ(linesOf(list), c.expected);
    }
  }
}

TEST(ListLineItem, OnlyFieldListLinesCarryAnUncheckedCheckBox) {
  frmReplic window;
  for (const char* name : kSortedLists) {
    SCOPED_TRACE(name);
    auto* list = window.findChild<QListWidget*>(name);
    QListWidgetItem* item = runtime::addListLine(list, "Subject: Re: offer");
    if (std::string(name) == "fldList") {
      EXPECT_TRUE(item->flags().testFlag(Qt::ItemIsUserCheckable));
      EXPECT_EQ(item->data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    } else {
      // A line without check state data shows no check box.
      EXPECT_FALSE(item->data(Qt::CheckStateRole).isValid());
    }
  }
}

}  // namespace
