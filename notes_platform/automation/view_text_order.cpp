#include "notes_platform/automation/view_text_order.h"

#include <QChar>
#include <algorithm>
#include <cstring>

namespace notes::automation {
namespace {

// A unit as QString::compare(..., Qt::CaseInsensitive) folds it (outside surrogate pairs). Units of the
// basic plane fold to units of the basic plane.
inline char32_t foldedUnit(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
  return QChar::toCaseFolded(static_cast<char32_t>(c));
}

// The sort goes through the texts a few units at a time: three folded units, each one more than its
// value in 21 bits and 0 past the text's end, make a number that orders as the three units do.
constexpr int kUnitsPerStep = 3;
constexpr int kUnitBits = 21;
constexpr quint64 kLastUnit = (quint64{1} << kUnitBits) - 1;
// Texts that still agree after this many steps are compared whole, which bounds the recursion.
constexpr int kDeepest = 64;

quint64 stepOf(QStringView text, qsizetype from) {
  quint64 step = 0;
  for (int j = 0; j < kUnitsPerStep; ++j) {
    step <<= kUnitBits;
    if (from + j < text.size()) step |= foldedUnit(text[from + j].unicode()) + 1;
  }
  return step;
}

struct Position {
  quint64 step;  // as the sort orders it: complemented when descending
  QStringView text;
  std::uint32_t index;
};

class TextSort {
 public:
  TextSort(bool descending, const std::function<bool(std::uint32_t, std::uint32_t)>& tie)
      : descending_(descending), tie_(tie) {}

  void sort(Position* begin, Position* end, qsizetype from, int depth = 0) const {
    if (end - begin < 2) return;
    // What every text of the range shares is passed over without sorting: first the units they all hold
    // alike, then steps that fold alike.
    for (from += sharedUnits(begin, end, from);; from += kUnitsPerStep, ++depth) {
      if (depth > kDeepest) {
        std::sort(begin, end, [&](const Position& a, const Position& b) { return whole(a, b); });
        return;
      }
      for (Position* p = begin; p != end; ++p) {
        const quint64 step = stepOf(p->text, from);
        p->step = descending_ ? ~step : step;
      }
      if (std::any_of(begin, end, [&](const Position& p) { return p.step != begin->step; })) break;
      if (ended(begin->step)) {
        sortTies(begin, end);
        return;
      }
    }
    std::sort(begin, end, [](const Position& a, const Position& b) { return a.step < b.step; });
    for (Position* run = begin; run != end;) {
      Position* next = run + 1;
      while (next != end && next->step == run->step) ++next;
      if (next - run > 1) {
        if (ended(run->step))
          sortTies(run, next);
        else
          sort(run, next, from + kUnitsPerStep, depth + 1);
      }
      run = next;
    }
  }

 private:
  // Whether the texts of a step end in it: their last unit is past the end.
  bool ended(quint64 step) const { return ((descending_ ? ~step : step) & kLastUnit) == 0; }

  bool whole(const Position& a, const Position& b) const {
    int c = compareTexts(a.text, b.text);
    if (descending_) c = -c;
    return c != 0 ? c < 0 : tie_(a.index, b.index);
  }

  // How many units from a position on every text of the range holds as the first one does.
  static qsizetype sharedUnits(const Position* begin, const Position* end, qsizetype from) {
    const QStringView first = begin->text;
    qsizetype shared = std::max<qsizetype>(first.size() - from, 0);
    for (const Position* p = begin + 1; p != end && shared > 0; ++p) {
      const qsizetype n = std::min(shared, p->text.size() - from);
      qsizetype i = 0;
      while (i < n && p->text[from + i] == first[from + i]) ++i;
      shared = i;
    }
    return shared;
  }

  void sortTies(Position* begin, Position* end) const {
    std::sort(begin, end, [&](const Position& a, const Position& b) { return tie_(a.index, b.index); });
  }

  bool descending_;
  const std::function<bool(std::uint32_t, std::uint32_t)>& tie_;
};

}  // namespace

bool hasSurrogates(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

int compareTexts(QStringView a, QStringView b) {
  // The stretches where both texts hold the same units are passed over a word at a time; only units
  // that differ are folded.
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  const qsizetype n = std::min(a.size(), b.size());
  qsizetype i = 0;
  for (;;) {
    while (i + 4 <= n && std::memcmp(x + i, y + i, 4 * sizeof(char16_t)) == 0) i += 4;
    while (i < n && x[i] == y[i]) ++i;
    if (i == n) break;
    const char32_t p = foldedUnit(x[i]);
    const char32_t q = foldedUnit(y[i]);
    if (p != q) return p < q ? -1 : 1;
    ++i;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void sortByText(std::vector<std::uint32_t>::iterator begin, std::vector<std::uint32_t>::iterator end,
                const std::function<QStringView(std::uint32_t)>& textOf, bool descending,
                const std::function<bool(std::uint32_t, std::uint32_t)>& tie) {
  std::vector<Position> positions;
  positions.reserve(static_cast<std::size_t>(end - begin));
  for (auto p = begin; p != end; ++p) positions.push_back(Position{0, textOf(*p), *p});
  TextSort(descending, tie).sort(positions.data(), positions.data() + positions.size(), 0);
  for (const Position& p : positions) *begin++ = p.index;
}

}  // namespace notes::automation
