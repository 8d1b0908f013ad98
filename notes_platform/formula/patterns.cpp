#include "notes_platform/formula/patterns.h"

#include <vector>

namespace formula {
namespace {

// One element of a compiled pattern: a test for a single character, optionally repeated.
struct Element {
  enum class Kind { Literal, Any, Set } kind = Kind::Literal;
  QChar literal;
  bool ignoreCase = false;
  bool negatedSet = false;
  std::vector<std::pair<QChar, QChar>> ranges;
  bool repeated = false;  // zero or more times

  bool accepts(QChar c) const {
    switch (kind) {
      case Kind::Any:
        return true;
      case Kind::Literal:
        return ignoreCase ? c.toCaseFolded() == literal.toCaseFolded() : c == literal;
      case Kind::Set: {
        bool inSet = false;
        for (const auto& [low, high] : ranges) {
          if (c >= low && c <= high) inSet = true;
        }
        return inSet != negatedSet;
      }
    }
    return false;
  }
};

// Runs the elements as a set of states over the text, so no pattern can take exponential time.
bool run(const std::vector<Element>& elements, QStringView text) {
  const size_t n = elements.size();
  std::vector<char> states(n + 1, 0), next(n + 1, 0);
  auto close = [&](std::vector<char>& s) {
    for (size_t i = 0; i < n; ++i) {
      if (s[i] && elements[i].repeated) s[i + 1] = 1;
    }
  };
  states[0] = 1;
  close(states);
  for (QChar c : text) {
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
      if (!states[i] || !elements[i].accepts(c)) continue;
      next[elements[i].repeated ? i : i + 1] = 1;
      any = true;
    }
    if (!any) return false;
    close(next);
    states.swap(next);
  }
  return states[n] != 0;
}

std::vector<Element> compileMatches(QStringView pattern) {
  std::vector<Element> elements;
  bool repeatNext = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    Element e;
    if (c == QLatin1Char('+')) {
      repeatNext = true;
      continue;
    }
    if (c == QLatin1Char('?')) {
      e.kind = Element::Kind::Any;
    } else if (c == QLatin1Char('*')) {
      e.kind = Element::Kind::Any;
      e.repeated = true;
    } else if (c == QLatin1Char('{')) {
      e.kind = Element::Kind::Set;
      qsizetype j = i + 1;
      if (j < pattern.size() && pattern.at(j) == QLatin1Char('!')) {
        e.negatedSet = true;
        ++j;
      }
      for (; j < pattern.size() && pattern.at(j) != QLatin1Char('}'); ++j) {
        const QChar low = pattern.at(j);
        if (j + 2 < pattern.size() && pattern.at(j + 1) == QLatin1Char('-') &&
            pattern.at(j + 2) != QLatin1Char('}')) {
          e.ranges.emplace_back(low, pattern.at(j + 2));
          j += 2;
        } else {
          e.ranges.emplace_back(low, low);
        }
      }
      i = j;  // at the closing brace, or the end of an unclosed set
    } else {
      QChar literal = c;
      if (c == QLatin1Char('\\') && i + 1 < pattern.size()) literal = pattern.at(++i);
      e.literal = literal;
      e.ignoreCase = true;
    }
    e.repeated = e.repeated || repeatNext;
    repeatNext = false;
    elements.push_back(std::move(e));
  }
  return elements;
}

// Splits at "|" or "&" outside braces and after no "\".
std::vector<QStringView> splitTop(QStringView pattern, QChar separator) {
  std::vector<QStringView> parts;
  qsizetype start = 0;
  bool inSet = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('\\')) {
      ++i;
    } else if (c == QLatin1Char('{')) {
      inSet = true;
    } else if (c == QLatin1Char('}')) {
      inSet = false;
    } else if (c == separator && !inSet) {
      parts.push_back(pattern.mid(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(pattern.mid(start));
  return parts;
}

// Each leading "!" negates the rest; they are counted rather than recursed into, since a pattern may
// hold any number of them.
bool matchesSimple(QStringView text, QStringView pattern) {
  qsizetype negations = 0;
  while (negations < pattern.size() && pattern.at(negations) == QLatin1Char('!')) ++negations;
  return run(compileMatches(pattern.mid(negations)), text) != (negations % 2 == 1);
}

}  // namespace

bool matchesPattern(QStringView text, QStringView pattern) {
  for (QStringView alternative : splitTop(pattern, QLatin1Char('|'))) {
    bool all = true;
    for (QStringView part : splitTop(alternative, QLatin1Char('&'))) {
      if (!matchesSimple(text, part)) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

bool likePattern(QStringView text, QStringView pattern, QChar escape) {
  std::vector<Element> elements;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    QChar c = pattern.at(i);
    Element e;
    if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
      e.literal = pattern.at(++i);
    } else if (c == QLatin1Char('_')) {
      e.kind = Element::Kind::Any;
    } else if (c == QLatin1Char('%')) {
      e.kind = Element::Kind::Any;
      e.repeated = true;
    } else {
      e.literal = c;
    }
    elements.push_back(std::move(e));
  }
  return run(elements, text);
}

}  // namespace formula
