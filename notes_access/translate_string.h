#pragma once

#include <QByteArray>
#include <cstdint>

// Character-set translation through the C API, inside the frame of its caller.
namespace Globals {

// The translation modes.
inline constexpr std::int16_t kNativeToLmbcs = 0;
inline constexpr std::int16_t kLmbcsToNative = 1;

// The most characters TranslateString takes: their doubled count must fit a signed 16-bit length.
inline constexpr qsizetype kMaxTranslatedCharacters = 16383;

// Translates text between the native character set (UTF-8) and LMBCS, the character set of the
// platform's stored texts, into a buffer of twice the input's length in bytes (as far as a 16-bit
// length reaches). The limit counts characters, not bytes, as the windows do: a native text of more
// than kMaxTranslatedCharacters characters, or an LMBCS text that gives more, is an overflow (run-time
// error 6), which goes to the caller, as does a C API library that cannot be had. An empty text gives
// an empty text.
QByteArray TranslateString(std::int16_t mode, const QByteArray& text);

// How many characters (UTF-16 units, the positions of the windows' texts) the first byteCount bytes of
// a native (UTF-8) text hold; a character that the count of bytes cuts counts whole.
qsizetype NativeCharacters(const QByteArray& native, qsizetype byteCount);

}  // namespace Globals
