#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "notes_platform/store/database.h"
#include "notes_platform/store/installation.h"
#include "notes_platform/store/timedate.h"
#include "store_test_support.h"

using namespace notes::store;

namespace {

// Every save writes a note whose items all carry one generation number: "Count" says how many "F"
// items there are, each "F" item and the attachment's body hold the generation. A note that mixes
// generations or misses items was half written.
// After the first save it writes one byte to savedFd.
[[noreturn]] void writeForever(const Installation& inst, int savedFd) {
  auto db = Database::open(inst, u"", u"crash.nsf");
  auto* random = QRandomGenerator::global();
  for (qint64 generation = 1;; ++generation) {
    std::vector<NOTEID> ids = db->noteIds();
    Note note =
        ids.empty() || random->bounded(3) == 0 ? Note() : db->openNote(ids[random->bounded(int(ids.size()))]);
    while (note.itemCount() > 0) note.removeItemAt(0);
    const QString text = QString::number(generation);
    const int count = 5 + random->bounded(40);
    note.appendItem(Item{"Count", ITEM_SUMMARY, encodeNumber(count)});
    for (int i = 0; i < count; ++i) note.appendItem(Item{QStringLiteral("F%1").arg(i), 0, encodeText(text)});
    if (generation % 3 == 0)
      note.attachFile("body.bin", text.toUtf8().repeated(500), currentTimeDate(), currentTimeDate());
    db->saveNote(note, UPDATE_FORCE);
    if (generation == 1 && ::write(savedFd, "s", 1) != 1) _exit(2);
  }
}

// Checks every note; returns how many there are.
int checkEveryNoteIsWhole(const Installation& inst) {
  auto db = Database::open(inst, u"", u"crash.nsf");
  int notes = 0;
  for (NOTEID id : db->noteIds()) {
    SCOPED_TRACE(id);
    Note note = db->openNote(id);
    ++notes;
    const Item* count = note.item(u"Count");
    if (!count) {
      ADD_FAILURE() << "no Count item";
      continue;
    }
    const int expected = static_cast<int>(decodeNumbers(count->value)->numbers.at(0));
    QString generation;
    int fields = 0;
    for (const Item& item : note.items()) {
      if (item.isNamed(u"$FILE")) {
        FileObject file = *decodeFileObject(item.value);
        EXPECT_EQ(db->attachmentContent(note, file), generation.toUtf8().repeated(500));
      } else if (item.name.startsWith('F')) {
        QString text = decodeTexts(item.value)->at(0);
        if (generation.isEmpty()) generation = text;
        EXPECT_EQ(text, generation);
        ++fields;
      }
    }
    EXPECT_EQ(fields, expected);
  }
  return notes;
}

// A process killed at a random moment (after it has written once, as its byte on savedFd tells).
template <class Work>
void killDuring(Work work) {
  int saved[2];
  ASSERT_EQ(pipe(saved), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(saved[0]);
    try {
      work(saved[1]);
    } catch (...) {
    }
    _exit(1);
  }
  close(saved[1]);
  // However loaded the machine, the writer has saved once before the kill may come.
  char byte = 0;
  const bool firstSave = read(saved[0], &byte, 1) == 1;
  close(saved[0]);
  EXPECT_TRUE(firstSave) << "the writer stopped before its first save";
  std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(150)));
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
}

// Copies the notes of crash.nsf into copies.nsf as the operations window does, for ever: a new note
// takes the source's items and attachments, its "F0" item is replaced and a stamp added, and the note is
// saved once.
[[noreturn]] void copyForever(const Installation& inst, int savedFd) {
  auto source = Database::open(inst, u"", u"crash.nsf");
  auto target = Database::open(inst, u"", u"copies.nsf");
  bool told = false;
  for (;;) {
    for (NOTEID id : source->noteIds()) {
      Note original = source->openNote(id);
      source->loadAttachments(original);
      Note copy;
      copy.appendItemsOf(std::move(original));
      copy.setItem(u"F0", encodeText(u"replaced"), 0);
      copy.appendItem(Item{"Stamp", ITEM_SUMMARY, encodeText(u"copied")});
      target->saveNote(copy);
      if (!told && ::write(savedFd, "s", 1) != 1) _exit(2);
      told = true;
    }
  }
}

}  // namespace

TEST(CrashSafety, AKilledCopyLeavesEveryCopyWholeWithItsReplacedItemAndStamp) {
  TestInstallation home;
  Installation inst = home.installation();
  Database::create(inst, u"", u"crash.nsf", DBCLASS_NOTEFILE, false);
  Database::create(inst, u"", u"copies.nsf", DBCLASS_NOTEFILE, false);
  {
    auto db = Database::open(inst, u"", u"crash.nsf");
    for (int n = 0; n < 50; ++n) {
      Note note;
      note.appendItem(Item{"F0", 0, encodeText(u"original")});
      for (int i = 1; i < 30; ++i)
        note.appendItem(Item{QStringLiteral("F%1").arg(i), 0, encodeText(u"kept")});
      if (n % 3 == 0)
        note.attachFile("body.bin", QByteArray(4000, 'b'), currentTimeDate(), currentTimeDate());
      db->saveNote(note);
    }
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    killDuring([&](int savedFd) { copyForever(inst, savedFd); });
    auto copies = Database::open(inst, u"", u"copies.nsf");
    int whole = 0;
    for (NOTEID id : copies->noteIds()) {
      SCOPED_TRACE(id);
      Note note = copies->openNote(id);
      ASSERT_TRUE(note.item(u"Stamp"));
      EXPECT_EQ(decodeTexts(note.item(u"F0")->value)->at(0), "replaced");
      int fields = 0;
      for (const Item& item : note.items()) fields += item.name.startsWith('F');
      EXPECT_EQ(fields, 30);
      if (const Item* file = note.item(u"$FILE")) {
        EXPECT_EQ(copies->attachmentContent(note, *decodeFileObject(file->value)), QByteArray(4000, 'b'));
      }
      ++whole;
    }
    EXPECT_GT(whole, 0);
  }
}

TEST(CrashSafety, AKilledWriterLeavesEveryNoteWholeOrAbsent) {
  TestInstallation home;
  Installation inst = home.installation();
  Database::create(inst, u"", u"crash.nsf", DBCLASS_NOTEFILE, false);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    killDuring([&](int savedFd) { writeForever(inst, savedFd); });
    EXPECT_GT(checkEveryNoteIsWhole(inst), 0);
  }
}
