#include <gtest/gtest.h>

#include <functional>

#include "runtime/collection.h"
#include "runtime/run_time_error.h"
#include "tests/common/run_time_failure.h"

namespace {

using runtime::Collection;

Collection sizes() {
  Collection c;
  c.Add(QStringLiteral("100"), QStringLiteral("Report.doc"));
  c.Add(QStringLiteral("no key"));
  c.Add(QStringLiteral("300"), QStringLiteral("photo.JPG"));
  return c;
}

TEST(Collection, PositionsFromOneAndKeysWithoutRegardToCase) {
  const Collection c = sizes();
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(1).toString(), "100");
  EXPECT_EQ(c.Item(2).toString(), "no key");
  EXPECT_EQ(c.Item(QStringLiteral("REPORT.DOC")).toString(), "100");
  EXPECT_EQ(c.Item(QStringLiteral("Photo.jpg")).toString(), "300");
  EXPECT_TRUE(c.Exists(QStringLiteral("report.doc")));
  EXPECT_FALSE(c.Exists(QStringLiteral("report")));
  EXPECT_FALSE(c.Exists(QString()));
}

TEST(Collection, KeyDifferingOnlyInCaseIsADuplicate) {
  Collection c = sizes();
  EXPECT_EQ(errorNumberOf([&] { c.Add(QStringLiteral("200"), QStringLiteral("REPORT.doc")); }), 457);
  EXPECT_EQ(c.Count(), 3);
  EXPECT_EQ(c.Item(QStringLiteral("report.doc")).toString(), "100");
}

TEST(Collection, MissingItemsFail) {
  Collection c = sizes();
  const struct {
    std::function<void()> access;
    int error;
  } cases[] = {
      {[&] { c.Item(0); }, 9},         {[&] { c.Item(4); }, 9},
      {[&] { c.Remove(-1); }, 9},      {[&] { c.Item(QStringLiteral("other.doc")); }, 5},
      {[&] { c.Item(QString()); }, 5}, {[&] { c.Remove(QStringLiteral("other.doc")); }, 5},
  };
  for (const auto& k : cases) EXPECT_EQ(errorNumberOf(k.access), k.error);
  EXPECT_EQ(c.Count(), 3);
}

TEST(Collection, RemovingClosesUpAndFreesTheKey) {
  Collection c = sizes();
  c.Remove(1);
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Item(1).toString(), "no key");
  EXPECT_FALSE(c.Exists(QStringLiteral("Report.doc")));

  c.Remove(QStringLiteral("PHOTO.jpg"));
  EXPECT_EQ(c.Count(), 1);
  c.Add(QStringLiteral("301"), QStringLiteral("photo.jpg"));
  EXPECT_EQ(c.Item(2).toString(), "301");

  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_FALSE(c.Exists(QStringLiteral("photo.jpg")));
}

}  // namespace
