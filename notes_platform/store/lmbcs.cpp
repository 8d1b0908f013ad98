#include "notes_platform/store/lmbcs.h"

#include <unicode/ucnv.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace notes::store {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Converters keep state between calls, so each thread has its own; opening one costs more than a
// short conversion, so they are kept.
UConverter* lmbcs() {
  thread_local Converter converter = [] {
    UErrorCode error = U_ZERO_ERROR;
    Converter c(ucnv_open("LMBCS-1", &error));
    if (U_FAILURE(error) || !c) throw std::runtime_error("The LMBCS converter is not available");
    return c;
  }();
  ucnv_reset(converter.get());
  return converter.get();
}

// Bytes that LMBCS and ASCII share: printable ASCII, tab, line feed and carriage return. Other control
// bytes are group prefixes in LMBCS and need the converter.
bool sharedWithAscii(unsigned char c) {
  return (c >= 0x20 && c < 0x80) || c == '\t' || c == '\n' || c == '\r';
}

bool plainAscii(QByteArrayView bytes) {
  for (char c : bytes)
    if (!sharedWithAscii(static_cast<unsigned char>(c))) return false;
  return true;
}

bool plainAscii(QStringView text) {
  for (QChar c : text)
    if (c.unicode() >= 0x80 || !sharedWithAscii(static_cast<unsigned char>(c.unicode()))) return false;
  return true;
}

// Most texts are plain ASCII: they are widened into out (which has room for them) in the same pass
// that checks them. Gives how many bytes were widened before the first one that needs the converter.
qsizetype widenAscii(QByteArrayView lmbcs, QString& out) {
  char16_t* wide = reinterpret_cast<char16_t*>(out.data());
  const char* bytes = lmbcs.data();
  qsizetype n = 0;
  // Eight bytes at a time while all of them are printable ASCII (no high bit, none below 0x20); a
  // block with a tab or line break, and the tail, go byte by byte.
  constexpr quint64 kOnes = 0x0101010101010101ULL;
  for (; n + 8 <= lmbcs.size(); n += 8) {
    quint64 block;
    std::memcpy(&block, bytes + n, sizeof block);
    if (((block | ((block - 0x20 * kOnes) & ~block)) & (0x80 * kOnes)) != 0) break;
    for (int i = 0; i < 8; ++i) wide[n + i] = static_cast<unsigned char>(bytes[n + i]);
  }
  while (n < lmbcs.size() && sharedWithAscii(static_cast<unsigned char>(lmbcs[n]))) {
    wide[n] = static_cast<unsigned char>(lmbcs[n]);
    ++n;
  }
  return n;
}

// Converts a text that is not plain ASCII into out, which has room for it.
QString convertedFromLmbcs(QByteArrayView lmbcs, QString out) {
  UConverter* converter = notes::store::lmbcs();
  UErrorCode error = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                            lmbcs.data(), static_cast<int32_t>(lmbcs.size()), &error);
  if (U_FAILURE(error)) throw std::runtime_error("LMBCS text cannot be converted");
  out.truncate(n);
  return out;
}

}  // namespace

QByteArray toLmbcs(QStringView text) {
  if (plainAscii(text)) return text.toLatin1();
  UConverter* converter = lmbcs();
  // One UTF-16 unit never takes more than three LMBCS bytes (a group byte and two).
  QByteArray out(text.size() * 3 + 4, Qt::Uninitialized);
  UErrorCode error = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()),
                              &error);
  if (U_FAILURE(error)) throw std::runtime_error("Text cannot be converted to LMBCS");
  out.truncate(n);
  return out;
}

QString fromLmbcs(QByteArrayView lmbcs) {
  if (lmbcs.isEmpty()) return QString::fromLatin1(lmbcs);
  // Every LMBCS byte sequence gives at most one UTF-16 unit per byte, plus a surrogate pair's second.
  QString out(lmbcs.size() + 2, Qt::Uninitialized);
  const qsizetype n = widenAscii(lmbcs, out);
  if (n < lmbcs.size()) return convertedFromLmbcs(lmbcs, std::move(out));
  out.truncate(n);
  return out;
}

void fromLmbcsInto(QByteArrayView lmbcs, QString& out) {
  if (lmbcs.isEmpty()) {
    out = QString::fromLatin1(lmbcs);
    return;
  }
  out.resize(lmbcs.size());
  if (widenAscii(lmbcs, out) < lmbcs.size())
    out = convertedFromLmbcs(lmbcs, QString(lmbcs.size() + 2, Qt::Uninitialized));
}

QByteArray lmbcsFromUtf8(QByteArrayView utf8) {
  if (plainAscii(utf8)) return utf8.toByteArray();
  return toLmbcs(QString::fromUtf8(utf8));
}

QByteArray utf8FromLmbcs(QByteArrayView lmbcs) {
  if (plainAscii(lmbcs)) return lmbcs.toByteArray();
  return fromLmbcs(lmbcs).toUtf8();
}

}  // namespace notes::store
