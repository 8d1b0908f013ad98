/*
 * Checks the reading helpers for values handed out in platform memory: text lists, with or without
 * their leading data type word, and ODSReadMemory's walk over little-endian fields. Each test
 * builds raw bytes by hand, copies them into a platform memory block through Block, and reads them
 * back through the C functions. A reading cursor must stay inside its block. Damaged or short
 * input must come back as an error status with the outputs cleared, never as a read past the
 * block's end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "notes_platform/capi/memory.h"
#include "notes_platform/capi/notes_capi.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low byte first, so 0x1234 becomes 34 12, matching the byte order the reader expects.
void putWord(Bytes& out, unsigned w) {
  out.push_back(static_cast<unsigned char>(w & 0xFF));
  out.push_back(static_cast<unsigned char>(w >> 8));
}

// A text list value as the platform keeps it, optionally behind its data type word.
Bytes textList(const std::vector<std::string>& entries, bool withType) {
  Bytes out;
  // The layout is an optional type word, a count word, one length word per entry, and then the
  // texts packed with no terminators. {"ab","c"} without the type becomes 02 00 02 00 01 00 'a'
  // 'b' 'c'.
  if (withType) putWord(out, TYPE_TEXT_LIST);
  putWord(out, static_cast<unsigned>(entries.size()));
  for (const auto& e : entries) putWord(out, static_cast<unsigned>(e.size()));
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

// Holds bytes in a memory block, as the platform hands values to callers.
struct Block {
  // Copies the bytes into a new block and keeps it locked for the test's lifetime, so data stays a
  // valid pointer until the destructor runs.
  explicit Block(const Bytes& bytes) {
    EXPECT_EQ(nnotes::memory::allocateCopy(bytes.data(), bytes.size(), &handle), NOERROR);
    data = OSLockObject(handle);
  }
  // Unlocks before freeing, which matches the order the memory tests use.
  ~Block() {
    OSUnlockObject(handle);
    OSMemFree(handle);
  }
  DHANDLE handle = NULLHANDLE;
  void* data = nullptr;
};

std::string entryText(const void* list, BOOL withType, WORD i, STATUS expected = NOERROR) {
  // The pointer 1 and the length 99 are sentinels: on a refused read the test proves ListGetText
  // reset both to null and 0 rather than leaving them untouched.
  char* text = reinterpret_cast<char*>(1);
  WORD length = 99;
  EXPECT_EQ(ListGetText(list, withType, i, &text, &length), expected);
  if (expected != NOERROR) {
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 0);
    return {};
  }
  return std::string(text, length);
}

TEST(CapiLists, EntriesWithAndWithoutTheDataType) {
  for (bool withType : {true, false}) {
    SCOPED_TRACE(withType);
    Block block(textList({"Hub/Acme", "", "Spoke/Acme"}, withType));
    EXPECT_EQ(ListGetNumEntries(block.data, withType), 3);
    EXPECT_EQ(entryText(block.data, withType, 0), "Hub/Acme");
    EXPECT_EQ(entryText(block.data, withType, 1), "");
    EXPECT_EQ(entryText(block.data, withType, 2), "Spoke/Acme");
    EXPECT_EQ(entryText(block.data, withType, 3, ERR_LIST_INDEX), "");
  }
  Block empty(textList({}, true));
  EXPECT_EQ(ListGetNumEntries(empty.data, TRUE), 0);
  // An empty list has no entry 0, so even the first index is out of range.
  entryText(empty.data, TRUE, 0, ERR_LIST_INDEX);
}

TEST(CapiLists, DamagedListsInPlatformMemoryAreRefused) {
  Bytes lengthsPastEnd = textList({"abc", "def"}, true);
  // With the type word, bytes 0–1 are the type, 2–3 the count and 4–5 the first length. Setting
  // byte 4 to 0xFF claims 255 bytes. Both entries are then refused, not only the first.
  lengthsPastEnd[4] = 0xFF;  // the first entry claims 255 bytes
  Block a(lengthsPastEnd);
  entryText(a.data, TRUE, 0, ERR_LIST_DAMAGED);
  entryText(a.data, TRUE, 1, ERR_LIST_DAMAGED);

  Bytes countPastEnd = textList({"abc"}, false);
  // A count of 0xFFFF is reported as stored, but reading an entry near the end would need length
  // words far beyond the block, so it is refused.
  countPastEnd[0] = 0xFF;
  countPastEnd[1] = 0xFF;
  Block b(countPastEnd);
  EXPECT_EQ(ListGetNumEntries(b.data, FALSE), 0xFFFF);
  entryText(b.data, FALSE, 0xFFFE, ERR_LIST_DAMAGED);

  // One byte is shorter than the type word itself. The count reads as 0 and any entry is damaged.
  Block tooShort(Bytes{0x01});
  EXPECT_EQ(ListGetNumEntries(tooShort.data, TRUE), 0);
  entryText(tooShort.data, TRUE, 0, ERR_LIST_DAMAGED);
}

TEST(CapiLists, NullListAndNullOutputs) {
  EXPECT_EQ(ListGetNumEntries(nullptr, TRUE), 0);
  EXPECT_EQ(ListGetText(nullptr, TRUE, 0, nullptr, nullptr), ERR_BAD_PARAM);
  Block block(textList({"x"}, false));
  // Null outputs are accepted when the list is valid; the call still succeeds.
  EXPECT_EQ(ListGetText(block.data, FALSE, 0, nullptr, nullptr), NOERROR);
}

TEST(CapiOds, ReadsEachTypeAndAdvances) {
  // All multi-byte fields are little-endian. The NUMBER bytes are the IEEE double 1.5
  // (0x3FF8000000000000), and the TIMEDATE is two DWORDs.
  Bytes src = {0x34, 0x12,                                      // WORD
               0x78, 0x56, 0x34, 0x12,                          // DWORD
               0xAB,                                            // BYTE
               0,    0,    0,    0,    0,    0,    0xF8, 0x3F,  // NUMBER 1.5
               0x10, 0x00, 0x00, 0x00, 0x5B, 0x7E, 0x25, 0x00,  // TIMEDATE
               0x03, 0x00,                                      // LIST
               0x02, 0x00, 0x01, 0x00};                         // RANGE
  Block block(src);
  void* p = block.data;
  WORD w = 0;
  DWORD d = 0;
  BYTE b = 0;
  NUMBER n = 0;
  TIMEDATE t{};
  LIST list{};
  RANGE range{};
  EXPECT_EQ(ODSReadMemory(&p, ODS_WORD, &w, 1), NOERROR);
  EXPECT_EQ(ODSReadMemory(&p, ODS_DWORD, &d, 1), NOERROR);
  EXPECT_EQ(ODSReadMemory(&p, ODS_BYTE, &b, 1), NOERROR);
  EXPECT_EQ(ODSReadMemory(&p, ODS_NUMBER, &n, 1), NOERROR);
  EXPECT_EQ(ODSReadMemory(&p, ODS_TIMEDATE, &t, 1), NOERROR);
  EXPECT_EQ(ODSReadMemory(&p, ODS_LIST, &list, 1), NOERROR);
  EXPECT_EQ(ODSReadMemory(&p, ODS_RANGE, &range, 1), NOERROR);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(d, 0x12345678u);
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(n, 1.5);
  EXPECT_EQ(t.Innards[0], 0x10u);
  EXPECT_EQ(t.Innards[1], 0x00257E5Bu);
  EXPECT_EQ(list.ListEntries, 3);
  EXPECT_EQ(range.ListEntries, 2);
  EXPECT_EQ(range.RangeEntries, 1);
  // The sizes are 2+4+1+8+8+2+4 = 29 bytes, so after seven reads the cursor sits exactly at the
  // block's end.
  EXPECT_EQ(p, static_cast<unsigned char*>(block.data) + src.size());
}

// The agent action reader reads four header fields with type 0 into 32-bit slots that start at 0 and
// uses the fourth as the end of its byte walk.
TEST(CapiOds, TypeZeroFillsZeroedSlotsAsAHeaderReaderExpects) {
  // Four little-endian words followed by a trailing 'x'. The fourth word, 0x002A, is 42.
  Bytes src = {0x10, 0x00, 0x01, 0x00, 0x02, 0x00, 0x2A, 0x00, 'x'};
  Block block(src);
  void* p = block.data;
  std::int32_t fields[4] = {0, 0, 0, 0};
  // ASSERT stops the loop at the first failure, so a later slot is never read from a bad cursor.
  for (auto& slot : fields) ASSERT_EQ(ODSReadMemory(&p, 0, &slot, 1), NOERROR);
  EXPECT_EQ(fields[0], 0x10);
  EXPECT_EQ(fields[3], 42);
  // Each type-0 read consumed two source bytes. The cursor stops before 'x' and does not overshoot
  // into it.
  EXPECT_EQ(p, static_cast<unsigned char*>(block.data) + 8);
}

TEST(CapiOds, RefusesOverrunsUnknownTypesAndNulls) {
  // Three bytes: one DWORD needs four, and two WORDs together need four, so both reads overrun.
  Block block(Bytes{1, 2, 3});
  void* p = block.data;
  DWORD d = 7;
  WORD words[2] = {0, 0};
  EXPECT_EQ(ODSReadMemory(&p, ODS_DWORD, &d, 1), ERR_ODS_OVERRUN);
  EXPECT_EQ(ODSReadMemory(&p, ODS_WORD, words, 2), ERR_ODS_OVERRUN);
  EXPECT_EQ(p, block.data) << "a refused read does not move the pointer";
  EXPECT_EQ(d, 7u);
  // 99 is not a known ODS type; the check comes after the pointer checks above would pass.
  EXPECT_EQ(ODSReadMemory(&p, 99, &d, 1), ERR_ODS_TYPE);
  EXPECT_EQ(ODSReadMemory(nullptr, ODS_WORD, &d, 1), ERR_BAD_PARAM);
  void* null = nullptr;
  EXPECT_EQ(ODSReadMemory(&null, ODS_WORD, &d, 1), ERR_BAD_PARAM);
  EXPECT_EQ(ODSReadMemory(&p, ODS_WORD, nullptr, 1), ERR_BAD_PARAM);
}

}  // namespace
