/*
 * Checks OSLoadString's message texts and buffer handling, and the counting of nested
 * NotesInitExtended/NotesTerm frames. loadString fills its buffer with 'x' so that a missing
 * terminator or an overlong write shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/capi/notes_init.h"

namespace {

std::string loadString(STATUS code, WORD bufferLength = 255) {
  char buffer[256];
  std::memset(buffer, 'x', sizeof buffer);
  WORD n = OSLoadString(nullptr, code, buffer, bufferLength);
  // The returned count must point at a written NUL, so a text cut short still ends properly.
  EXPECT_EQ(buffer[n], '\0');
  return std::string(buffer, n);
}

TEST(CapiStatus, TextsOfTheStatusesCallersShow) {
  struct Case {
    STATUS code;
    const char* text;
  } cases[] = {
      {ERR_NOACCESS, "You are not authorized to perform that operation"},
      {ERR_NOEXIST, "File does not exist"},
      {ERR_INVALID_HANDLE, "Invalid handle"},
      {ERR_SERVER_NOT_RESPONDING, "Server not responding"},
      {ERR_FORMULA_COMPILE, "Formula error"},
      {ERR_FORMULA_UNKNOWN_FUNCTION, "Unknown @function"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(loadString(c.code), c.text);
    // STS_REMOTE and STS_DISPLAYED are flag bits ORed on top of the code, and the lookup ignores
    // them.
    EXPECT_EQ(loadString(STATUS(c.code | STS_REMOTE)), c.text) << "flag bits are not part of the code";
    EXPECT_EQ(loadString(STATUS(c.code | STS_DISPLAYED | STS_REMOTE)), c.text);
  }
}

TEST(CapiStatus, ShortBuffersUnknownCodesAndNoBuffer) {
  // Room 5 holds 4 characters plus the NUL, giving "File". Room 1 holds only the NUL.
  EXPECT_EQ(loadString(ERR_NOEXIST, 5), "File");
  EXPECT_EQ(loadString(ERR_NOEXIST, 1), "");
  EXPECT_EQ(loadString(0x3FFE), "");
  EXPECT_EQ(loadString(NOERROR), "");
  EXPECT_EQ(OSLoadString(nullptr, ERR_NOEXIST, nullptr, 255), 0);
  char untouched = 'x';
  // A zero length means no room even for the NUL, so nothing is written.
  EXPECT_EQ(OSLoadString(nullptr, ERR_NOEXIST, &untouched, 0), 0);
  EXPECT_EQ(untouched, 'x');
}

TEST(CapiInit, StartsAndEndsAreCounted) {
  int base = nnotes::initCount();
  EXPECT_EQ(NotesInitExtended(0, nullptr), NOERROR);
  EXPECT_EQ(NotesInitExtended(0, nullptr), NOERROR);
  EXPECT_EQ(nnotes::initCount(), base + 2);
  EXPECT_EQ(NotesTerm(), NOERROR);
  EXPECT_EQ(nnotes::initCount(), base + 1) << "a nested frame's end leaves the outer frame started";
  EXPECT_EQ(NotesTerm(), NOERROR);
  EXPECT_EQ(nnotes::initCount(), base);
  // Only when no outer frame was open can an extra NotesTerm be tested; the count then stays at 0
  // instead of going negative.
  if (base == 0) {
    EXPECT_EQ(NotesTerm(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(nnotes::initCount(), 0);
  }
}

}  // namespace
