#include "notes_access/translate_string.h"

#include <QtGlobal>

#include "notes_access/capi_binding.h"
#include "runtime/run_time_error.h"

namespace Globals {

qsizetype NativeCharacters(const QByteArray& native, qsizetype byteCount) {
  byteCount = qBound<qsizetype>(0, byteCount, native.size());
  qsizetype characters = 0;
  for (qsizetype i = 0; i < byteCount; ++i) {
    const auto byte = static_cast<unsigned char>(native[i]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    // A four-byte sequence is a character beyond the first plane: two UTF-16 units.
    characters += byte >= 0xF0 ? 2 : 1;
  }
  return characters;
}

QByteArray TranslateString(std::int16_t mode, const QByteArray& text) {
  if (mode == kNativeToLmbcs && NativeCharacters(text, text.size()) > kMaxTranslatedCharacters)
    runtime::raiseError(runtime::err::Overflow);
  // Lengths are 16-bit words: more bytes than that cannot be passed at all.
  if (text.size() > MAXWORD) runtime::raiseError(runtime::err::Overflow);
  const qsizetype outputLength = qMin<qsizetype>(text.size() * 2, MAXWORD);
  QByteArray output(outputLength, '\0');
  const WORD written =
      capi::OSTranslate(static_cast<WORD>(mode), text.constData(), static_cast<WORD>(text.size()),
                        output.data(), static_cast<WORD>(outputLength));
  output.truncate(qMin<qsizetype>(written, outputLength));
  if (mode == kLmbcsToNative && NativeCharacters(output, output.size()) > kMaxTranslatedCharacters)
    runtime::raiseError(runtime::err::Overflow);
  return output;
}

}  // namespace Globals
