/*
 * Exercises the handle-based memory blocks: allocation by copy or size, lock counting, freeing,
 * and which handles are refused. Blocks live in the shared HandleTable beside other handle kinds,
 * so tests register Dummy objects under Database or Note to check kind separation and ownership.
 * Counts are always taken as a before value and compared relative to it, because other tests in
 * the same process may hold blocks. The final test runs four threads against the table to check
 * that the live count stays exact under concurrency.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "notes_platform/capi/handle_table.h"
#include "notes_platform/capi/memory.h"
#include "notes_platform/capi/notes_capi.h"

namespace {

using namespace nnotes;

// An object with no behaviour, used only to occupy a HandleTable slot of a non-memory kind.
struct Dummy : HandleObject {};

TEST(CapiMemory, LockedBlockHoldsWhatWasCopiedAndFreeEndsIt) {
  std::size_t before = NNotesLiveMemoryHandles();
  const char text[] = "reply";
  DHANDLE h = NULLHANDLE;
  ASSERT_EQ(memory::allocateCopy(text, sizeof text, &h), NOERROR);
  EXPECT_EQ(NNotesLiveMemoryHandles(), before + 1);

  auto* p = static_cast<char*>(OSLockObject(h));
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "reply");
  // Locking twice returns the same address and counts two locks. That is why two unlocks succeed
  // and a third fails.
  EXPECT_EQ(OSLockObject(h), p) << "a block never moves";
  EXPECT_TRUE(OSUnlockObject(h));
  EXPECT_TRUE(OSUnlockObject(h));
  EXPECT_FALSE(OSUnlockObject(h)) << "more unlocks than locks";

  EXPECT_EQ(OSMemFree(h), NOERROR);
  EXPECT_EQ(NNotesLiveMemoryHandles(), before);
}

TEST(CapiMemory, UnknownFreedAndWrongKindHandlesAreRefused) {
  DHANDLE freed = NULLHANDLE;
  ASSERT_EQ(memory::allocate(8, &freed), NOERROR);
  ASSERT_EQ(OSMemFree(freed), NOERROR);
  // A live handle of the wrong kind; the memory functions must refuse it without touching it.
  DHANDLE database = HandleTable::instance().add(HandleKind::Database, std::make_shared<Dummy>());
  ASSERT_NE(database, NULLHANDLE);

  // 0xFFFFFFF0 stands for a handle value the table has never issued.
  for (DHANDLE bad : {NULLHANDLE, freed, database, DHANDLE{0xFFFFFFF0u}}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(OSLockObject(bad), nullptr);
    EXPECT_FALSE(OSUnlockObject(bad));
    EXPECT_EQ(OSMemFree(bad), ERR_INVALID_HANDLE);
  }
  EXPECT_NE(HandleTable::instance().find(database, HandleKind::Database), nullptr)
      << "refusing a wrong-kind handle leaves its object alone";
  HandleTable::instance().remove(database, HandleKind::Database);
}

TEST(CapiMemory, HandlesAreNotReused) {
  DHANDLE first = NULLHANDLE, second = NULLHANDLE;
  ASSERT_EQ(memory::allocate(1, &first), NOERROR);
  ASSERT_EQ(OSMemFree(first), NOERROR);
  ASSERT_EQ(memory::allocate(1, &second), NOERROR);
  EXPECT_NE(first, second);
  // Since handles are not reused, the stale handle cannot reach the new block.
  EXPECT_EQ(OSLockObject(first), nullptr);
  OSMemFree(second);
}

TEST(CapiMemory, OwnedBlocksLiveAndDieWithTheirOwner) {
  std::size_t before = memory::liveCount();
  DHANDLE note = HandleTable::instance().add(HandleKind::Note, std::make_shared<Dummy>());
  DHANDLE pool1 = NULLHANDLE, pool2 = NULLHANDLE, own = NULLHANDLE;
  // Passing note as owner ties these blocks to that handle. OSMemFree then refuses them with
  // ERR_HANDLE_OWNED, but they stay lockable.
  ASSERT_EQ(memory::allocate(4, &pool1, note), NOERROR);
  ASSERT_EQ(memory::allocate(4, &pool2, note), NOERROR);
  ASSERT_EQ(memory::allocate(4, &own), NOERROR);

  EXPECT_EQ(OSMemFree(pool1), ERR_HANDLE_OWNED);
  EXPECT_NE(OSLockObject(pool1), nullptr);
  OSUnlockObject(pool1);

  // Frees exactly the two blocks owned by note and returns how many it freed. The unowned block is
  // left in place.
  EXPECT_EQ(memory::releaseOwnedBy(note), 2u);
  EXPECT_EQ(OSLockObject(pool1), nullptr);
  EXPECT_EQ(OSLockObject(pool2), nullptr);
  EXPECT_EQ(memory::liveCount(), before + 1) << "a block of no owner stays";
  EXPECT_EQ(OSMemFree(own), NOERROR);
  HandleTable::instance().remove(note, HandleKind::Note);
}

TEST(CapiMemory, BoundsAreKnownInsideBlocksOnly) {
  DHANDLE h = NULLHANDLE;
  ASSERT_EQ(memory::allocate(10, &h), NOERROR);
  auto* p = static_cast<char*>(memory::address(h));
  // bytesAvailableAt counts from the pointer to the block's end. p+9 leaves 1 byte, and p+10, the
  // end itself, still belongs to the block and gives 0 rather than no value.
  EXPECT_EQ(memory::bytesAvailableAt(p), 10u);
  EXPECT_EQ(memory::bytesAvailableAt(p + 9), 1u);
  EXPECT_EQ(memory::bytesAvailableAt(p + 10), 0u) << "a reader at the end has nothing left";
  DHANDLE empty = NULLHANDLE;
  ASSERT_EQ(memory::allocate(0, &empty), NOERROR);
  EXPECT_EQ(memory::bytesAvailableAt(memory::address(empty)), 0u);
  OSMemFree(empty);
  EXPECT_EQ(memory::sizeOf(h), 10u);
  char own[16];
  // A stack buffer was never a block, so the result has no value at all.
  EXPECT_FALSE(memory::bytesAvailableAt(own).has_value());
  OSMemFree(h);
  EXPECT_FALSE(memory::bytesAvailableAt(p).has_value()) << "freed memory is no block any more";
  EXPECT_FALSE(memory::sizeOf(h).has_value());
}

TEST(CapiMemory, ManyThreadsAllocateLockAndFreeWithoutLosingCount) {
  std::size_t before = memory::liveCount();
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&failures, t] {
      for (int i = 0; i < 500; ++i) {
        DHANDLE h = NULLHANDLE;
        // If allocate fails, h stays NULLHANDLE, OSLockObject returns null and the loop counts a
        // second failure and moves on.
        if (memory::allocate(16, &h) != NOERROR) ++failures;
        auto* p = static_cast<unsigned char*>(OSLockObject(h));
        if (!p) {
          ++failures;
          continue;
        }
        // Each thread writes its own index, so a block shared between threads would show a foreign
        // byte at p[15].
        std::memset(p, t, 16);
        if (p[15] != t || !OSUnlockObject(h) || OSMemFree(h) != NOERROR) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(memory::liveCount(), before);
}

}  // namespace
