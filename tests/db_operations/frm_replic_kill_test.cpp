// A copy or move with field replacement killed (SIGKILL) in the middle of its walk: every document in the
// target is whole, with its items, its replaced field and its stamp, or is not there at all; and a move
// loses no document.
#include <QCheckBox>
#include <QRandomGenerator>
#include <QSet>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "replic_fixture.h"
#include "runtime/list_line.h"

namespace {

constexpr int kDocuments = 3000;

class ReplicKillTest : public ReplicTest {
 protected:
  // Documents whose Subject "Old <n>" the run replaces by "New <n>"; Number keeps n to find them by.
  ns::DatabaseRef addNumberedDatabase(const QString& path) {
    const auto db = addDatabase("", path);
    using namespace ns::items;
    for (int n = 0; n < kDocuments; ++n)
      builder().addDocument(db, {text("Form", "Memo"), text("Subject", QStringLiteral("Old %1").arg(n)),
                                 number("Number", n), text("Body", QString(200, QLatin1Char('x')))});
    return db;
  }

  // Runs the window's copy or move in a child process and kills it at a random document of its walk:
  // the child tells each count of its counter, and the kill comes soon after a chosen one.
  void runAndKill(bool move) {
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(progress[0]);
      // Only the forking thread lives on in the child, so nothing may wait there for the threads that
      // painting hands work to: the window's counters count unseen.
      window().hide();
      QObject::connect(box("txtProc"), &QLineEdit::textChanged, [&](const QString& text) {
        if (!text.isEmpty() && ::write(progress[1], "1", 1) != 1) _exit(2);
      });
      move ? window().cmdMoveDocs_Click() : window().cmdCopy_Click();
      for (;;) ::pause();
    }
    ::close(progress[1]);
    const int killAt = 1 + QRandomGenerator::global()->bounded(kDocuments - 1);
    int counted = 0;
    char byte = 0;
    while (counted < killAt && ::read(progress[0], &byte, 1) == 1) ++counted;
    // Somewhere inside the next document or two, not always at its start.
    std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(1000)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ::close(progress[0]);
    EXPECT_EQ(counted, killAt) << "the run ended early";
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run's process ended on its own";
  }

  // Checks every document of the target; returns the numbers of those there.
  QSet<int> checkEveryCopyIsWhole(const ns::DatabaseRef& target, const QString& stampItem) {
    QSet<int> numbers;
    auto all = database(target)->UnprocessedDocuments();
    for (auto doc = all->GetFirstDocument(); doc; doc = all->GetNextDocument(doc)) {
      const int n = doc->GetItemValue("Number").value(0).toInt();
      SCOPED_TRACE(n);
      EXPECT_EQ(doc->GetItemValue("Subject").value(0).toString(), QStringLiteral("New %1").arg(n));
      EXPECT_TRUE(doc->GetItemValue(stampItem).value(0).toString().startsWith("!!"));
      EXPECT_EQ(doc->GetItemValue("Body").value(0).toString().size(), 200);
      EXPECT_FALSE(numbers.contains(n)) << "copied twice";
      numbers.insert(n);
    }
    return numbers;
  }
};

TEST_F(ReplicKillTest, AKilledCopyOrMoveWithReplacementLeavesEveryTargetDocumentWholeOrAbsent) {
  const auto copySource = addNumberedDatabase("copy-source.nsf");
  struct Round {
    bool move;
    ns::DatabaseRef source, target;
  };
  std::vector<Round> rounds;
  for (int r = 0; r < 6; ++r) {
    const bool move = r == 1 || r == 4;
    rounds.push_back({move,
                      move ? addNumberedDatabase(QStringLiteral("move-source-%1.nsf").arg(r)) : copySource,
                      addDatabase("", QStringLiteral("target-%1.nsf").arg(r))});
  }
  open();
  control<QCheckBox>("chkFields")->setCheckState(Qt::Checked);
  runtime::addListLine(list("fldList"), "Subject: Old 1")->setCheckState(Qt::Checked);

  for (const Round& round : rounds) {
    SCOPED_TRACE(round.target.path.toStdString());
    chooseSourceAndView("Local", round.source.path);
    chooseTarget("Local", round.target.path);
    box("txtFind")->setText("Old");
    box("txtReplace")->setText("New");
    runAndKill(round.move);

    const QSet<int> copied =
        checkEveryCopyIsWhole(round.target, round.move ? "qvMovedFromAt" : "zrCopiedFromAt");
    if (!round.move) continue;
    // A source document goes only after its copy is saved: each number is in one database or both.
    auto left = database(round.source)->UnprocessedDocuments();
    QSet<int> kept;
    for (auto doc = left->GetFirstDocument(); doc; doc = left->GetNextDocument(doc))
      kept.insert(doc->GetItemValue("Number").value(0).toInt());
    EXPECT_EQ((copied | kept).size(), kDocuments);
    EXPECT_LE((copied & kept).size(), 1) << "only the document being moved may be in both";
  }
}

}  // namespace
