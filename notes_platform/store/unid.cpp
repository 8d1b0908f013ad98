#include "notes_platform/store/unid.h"

#include <QRandomGenerator>
#include <array>
#include <atomic>
#include <iterator>
#include <optional>

#include <pthread.h>

namespace notes::store {

bool Unid::isNull() const {
  return file.Innards[0] == 0 && file.Innards[1] == 0 && note.Innards[0] == 0 && note.Innards[1] == 0;
}

QString Unid::toText() const {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  QString text(32, Qt::Uninitialized);
  QChar* out = text.data();
  for (DWORD word : {file.Innards[1], file.Innards[0], note.Innards[1], note.Innards[0]})
    for (int shift = 28; shift >= 0; shift -= 4) *out++ = QChar(kDigits[(word >> shift) & 0xF]);
  return text;
}

namespace {

// The value of each character that is a hexadecimal digit, -1 for the others: a scan reads a
// universal ID for every note, and a table lookup per digit costs least.
constexpr std::array<qint8, 128> kHexDigits = [] {
  std::array<qint8, 128> digits{};
  for (auto& digit : digits) digit = -1;
  for (int c = '0'; c <= '9'; ++c) digits[c] = static_cast<qint8>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) digits[c] = static_cast<qint8>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) digits[c] = static_cast<qint8>(c - 'A' + 10);
  return digits;
}();

int hexDigit(char16_t c) {
  return c < kHexDigits.size() ? kHexDigits[c] : -1;
}

char16_t codeOf(QChar c) {
  return c.unicode();
}

char16_t codeOf(char c) {
  return static_cast<unsigned char>(c);
}

template <class Text>
std::optional<Unid> unidOf(const Text& text) {
  if (text.size() != 32) return std::nullopt;
  DWORD words[4] = {};
  for (qsizetype i = 0; i < 32; ++i) {
    const int digit = hexDigit(codeOf(text[i]));
    if (digit < 0) return std::nullopt;
    words[i / 8] = (words[i / 8] << 4) | static_cast<DWORD>(digit);
  }
  return Unid{TIMEDATE{{words[1], words[0]}}, TIMEDATE{{words[3], words[2]}}};
}

}  // namespace

std::optional<Unid> Unid::fromText(QStringView text) {
  return unidOf(text);
}

std::optional<Unid> Unid::fromLatin1(QByteArrayView text) {
  return unidOf(text);
}

namespace {

// Universal IDs must be unique, not secret: a generator seeded from the system's randomness serves
// without a system call for every number. A forked process gets a generator of its own, or parent and
// child would hand out the same IDs: each fork counts a generation, and a thread's generator seeded in
// an earlier one is seeded anew.
std::atomic<quint64> forks{0};

void countFork() {
  forks.fetch_add(1, std::memory_order_relaxed);
}

QRandomGenerator& generator() {
  static const bool counting = pthread_atfork(nullptr, nullptr, countFork) == 0;
  thread_local QRandomGenerator random;
  thread_local std::optional<quint64> seededIn;
  const quint64 generation = forks.load(std::memory_order_relaxed);
  if (!counting || seededIn != generation) {
    quint32 seed[8];
    QRandomGenerator::system()->fillRange(seed);
    random = QRandomGenerator(seed, std::size(seed));
    seededIn = generation;
  }
  return random;
}

}  // namespace

Unid Unid::generate() {
  QRandomGenerator* random = &generator();
  Unid unid;
  do {
    unid = Unid{TIMEDATE{{random->generate(), random->generate()}},
                TIMEDATE{{random->generate(), random->generate()}}};
  } while (unid.isNull());
  return unid;
}

bool Unid::operator==(const Unid& other) const {
  return file.Innards[0] == other.file.Innards[0] && file.Innards[1] == other.file.Innards[1] &&
         note.Innards[0] == other.note.Innards[0] && note.Innards[1] == other.note.Innards[1];
}

}  // namespace notes::store
