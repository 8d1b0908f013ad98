#include "notes_platform/formula/text_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "notes_platform/formula/evaluator.h"

namespace formula {
namespace {

// Comparisons are paid for in batches, so a short search costs no more than a counter.
constexpr qint64 kBatch = 64 * 1024;
constexpr qint64 kCharactersPerUnit = 64;
// Searches whose text times key is at most this many characters.
constexpr qsizetype kShortSearch = 4096;

// The first place of sub in text at or after from, comparing UTF-16 units as the library's search
// does; the text may be given as bytes of plain ASCII, each one unit. For the short texts a formula
// mostly searches, this plain loop costs far less than setting up the library's general search.
template <typename Unit>
qsizetype shortIndexOf(const Unit* t, qsizetype textSize, QStringView sub, qsizetype from) {
  const char16_t* s = sub.utf16();
  const qsizetype n = sub.size();
  const char16_t first = s[0];
  const auto unit = [t](qsizetype pos) {
    return static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(t[pos]));
  };
  const auto matchesAt = [&](qsizetype pos) {
    qsizetype k = 1;
    while (k < n && unit(pos + k) == s[k]) ++k;
    return k == n;
  };
  const qsizetype last = textSize - n;
  qsizetype pos = from;
  if constexpr (sizeof(Unit) == 1) {
    // The library's byte search finds each place of the first unit.
    if (first > 0xff) return -1;
    while (pos <= last) {
      const void* at =
          std::memchr(t + pos, static_cast<int>(first), static_cast<std::size_t>(last - pos + 1));
      if (!at) return -1;
      pos = static_cast<const Unit*>(at) - t;
      if (matchesAt(pos)) return pos;
      ++pos;
    }
    return -1;
  }
#if defined(__SSE2__)
  if constexpr (sizeof(Unit) == 2) {
    // Eight places at a time are looked at for the first unit, while all eight may begin a match.
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(first));
    for (; pos + 8 <= last + 1; pos += 8) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + pos));
      // Two bits for each unit that is the first one, in the order of the places.
      for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted)));
           mask != 0; mask &= mask - 1, mask &= mask - 1) {
        const qsizetype at = pos + std::countr_zero(mask) / 2;
        if (matchesAt(at)) return at;
      }
    }
  }
#endif
  for (; pos <= last; ++pos)
    if (unit(pos) == first && matchesAt(pos)) return pos;
  return -1;
}

}  // namespace

bool SearchMeter::settle() {
  if (exhausted_) return false;
  const qint64 units = pending_ / kCharactersPerUnit;
  pending_ %= kCharactersPerUnit;
  if ((units > 0 && !evaluator_.charge(units)) || evaluator_.stopped()) exhausted_ = true;
  return !exhausted_;
}

bool SearchMeter::spend(qint64 characters) {
  pending_ += characters;
  return pending_ < kBatch ? !exhausted_ : settle();
}

bool SearchMeter::usable() {
  return settle();
}

qsizetype SearchMeter::indexOf(QStringView text, QStringView sub, qsizetype from) {
  if (exhausted_ || from < 0) return -1;
  if (sub.isEmpty()) return from <= text.size() ? from : -1;
  // Where even the worst case compares little, a plain search does it and the whole text is paid.
  if ((text.size() - std::min(from, text.size())) * sub.size() <= kShortSearch) {
    spend(text.size() - std::min(from, text.size()) + sub.size());
    return exhausted_ ? -1 : shortIndexOf(text.utf16(), text.size(), sub, from);
  }
  const qsizetype last = text.size() - sub.size();
  const QChar first = sub.front();
  for (qsizetype pos = from; pos <= last;) {
    const qsizetype at = text.indexOf(first, pos);
    if (at < 0 || at > last) {
      spend(text.size() - pos);
      return -1;
    }
    qsizetype k = 1;
    while (k < sub.size() && text.at(at + k) == sub.at(k)) ++k;
    if (!spend(at - pos + k)) return -1;
    if (k == sub.size()) return at;
    pos = at + 1;
  }
  return -1;
}

bool SearchMeter::containsInAscii(QByteArrayView text, QStringView sub) {
  if (exhausted_) return false;
  if (sub.isEmpty()) return true;
  // A long search goes as contains() goes, on the text made units.
  if (text.size() * sub.size() > kShortSearch) return contains(QString::fromLatin1(text), sub);
  spend(text.size() + sub.size());
  return !exhausted_ && shortIndexOf(text.data(), text.size(), sub, 0) >= 0;
}

qsizetype SearchMeter::lastIndexOf(QStringView text, QStringView sub) {
  if (exhausted_) return -1;
  if (sub.isEmpty()) return text.size();
  const QChar first = sub.front();
  for (qsizetype pos = text.size() - sub.size(); pos >= 0;) {
    const qsizetype at = text.lastIndexOf(first, pos);
    if (at < 0) {
      spend(pos + 1);
      return -1;
    }
    qsizetype k = 1;
    while (k < sub.size() && text.at(at + k) == sub.at(k)) ++k;
    if (!spend(pos - at + k)) return -1;
    if (k == sub.size()) return at;
    pos = at - 1;
  }
  return -1;
}

bool SearchMeter::matchesAt(QStringView text, qsizetype pos, QStringView sub) {
  if (exhausted_ || pos < 0 || sub.size() > text.size() - pos) return false;
  qsizetype k = 0;
  while (k < sub.size() && text.at(pos + k) == sub.at(k)) ++k;
  return spend(k + 1) && k == sub.size();
}

}  // namespace formula
