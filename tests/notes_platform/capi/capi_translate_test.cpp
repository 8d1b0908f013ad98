/*
 * Checks OSTranslate between UTF-8 and LMBCS in both directions. The translate helper prefills its
 * output with 0xAA so it can prove nothing is written past the returned length, even when the room
 * runs out mid-text. The cases cover exact round trips, cuts that fall only between whole
 * characters, empty or refused input, and malformed bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "notes_platform/capi/notes_capi.h"

namespace {

std::string translate(WORD mode, const std::string& in, WORD room = 1024) {
  // Room is the output capacity; n must not exceed it.
  std::string out(room, '\xAA');
  WORD n = OSTranslate(mode, in.data(), WORD(in.size()), out.data(), room);
  EXPECT_LE(n, room);
  EXPECT_EQ(out.find_first_not_of('\xAA', n), std::string::npos) << "nothing written past the result";
  return out.substr(0, n);
}

std::string toLmbcs(const std::string& utf8, WORD room = 1024) {
  return translate(OS_TRANSLATE_NATIVE_TO_LMBCS, utf8, room);
}
std::string toNative(const std::string& lmbcs, WORD room = 1024) {
  return translate(OS_TRANSLATE_LMBCS_TO_NATIVE, lmbcs, room);
}

TEST(CapiTranslate, EncodesAsLmbcsAndRoundTripsExactly) {
  struct Case {
    const char* utf8;
    std::string lmbcs;
  } cases[] = {
      {"CN=Hub/O=Acme", "CN=Hub/O=Acme"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\x81\xE1"
       "e"},                                     // Western letters: group 1, no prefix
      {"\xCE\xA9", std::string("\x02\xD5", 2)},  // Greek: with its group byte
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\x10\x93\xFA\x10\x96\x7B"},
      {"\xF0\x9F\x98\x80", "\x14\xD8\x3D\x14\xF6\xDE"},  // beyond the groups: Unicode group
      {"line\r\nnext\ttab", "line\r\nnext\ttab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(toLmbcs(c.utf8), c.lmbcs);
    EXPECT_EQ(toNative(c.lmbcs), c.utf8);
  }
  std::string controls = std::string(
                             "a\x01"
                             "b\x1F",
                             4) +
                         std::string(1, '\0') + "z";
  // Control bytes and an embedded NUL pass through unchanged both ways, since the length, not a
  // terminator, bounds the input.
  EXPECT_EQ(toNative(toLmbcs(controls)), controls) << "control bytes, NUL included";
}

TEST(CapiTranslate, ShortBufferCutsBetweenCharacters) {
  const std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";  // a é 日 😀: LMBCS 1 + 1 + 3 + 6 bytes
  struct Case {
    WORD room;
    const char* native;
  } cases[] = {{1, "a"},
               {2, "a\xC3\xA9"},
               {4, "a\xC3\xA9"},
               {5, "a\xC3\xA9\xE6\x97\xA5"},
               {10, "a\xC3\xA9\xE6\x97\xA5"},
               {11, text.c_str()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    std::string lmbcs = toLmbcs(text, c.room);
    EXPECT_EQ(toNative(lmbcs), c.native);
  }
  // The other way the cut falls between whole UTF-8 characters.
  std::string lmbcs = toLmbcs(text);
  // In UTF-8, a is 1 byte, é 2, 日 3 and 😀 4. Room 2 fits only a, 3 fits a and é, and 9 stops
  // before the emoji at 10.
  EXPECT_EQ(toNative(lmbcs, 2), "a");
  EXPECT_EQ(toNative(lmbcs, 3), "a\xC3\xA9");
  EXPECT_EQ(toNative(lmbcs, 9), "a\xC3\xA9\xE6\x97\xA5");
}

TEST(CapiTranslate, NothingToTranslate) {
  char out[8] = "keep";
  // Empty input, null input or output, and the unknown mode 2 all return 0, and out keeps "keep"
  // throughout.
  EXPECT_EQ(OSTranslate(OS_TRANSLATE_NATIVE_TO_LMBCS, "", 0, out, 8), 0);
  EXPECT_EQ(OSTranslate(OS_TRANSLATE_LMBCS_TO_NATIVE, "", 0, out, 8), 0);
  EXPECT_EQ(OSTranslate(OS_TRANSLATE_NATIVE_TO_LMBCS, nullptr, 4, out, 8), 0);
  EXPECT_EQ(OSTranslate(OS_TRANSLATE_NATIVE_TO_LMBCS, "text", 4, nullptr, 8), 0);
  EXPECT_EQ(OSTranslate(2, "text", 4, out, 8), 0) << "unknown mode";
  EXPECT_STREQ(out, "keep");
}

TEST(CapiTranslate, MalformedInputIsReplacedNotTrusted) {
  // A lead byte followed by '(' and a lone 0xFF are both invalid UTF-8. The valid 'a' before them
  // still comes out first.
  const std::string badUtf8 = "a\xC3(\xFF";
  std::string lmbcs = toLmbcs(badUtf8);
  EXPECT_FALSE(lmbcs.empty());
  EXPECT_EQ(lmbcs[0], 'a');
  const std::string badLmbcs("\x14\xD8", 2);  // a Unicode group byte cut short
  // Only a clean return is required here; the output for a cut-short group is not checked.
  EXPECT_NO_FATAL_FAILURE(toNative(badLmbcs));
}

}  // namespace
