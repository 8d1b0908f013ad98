#include "runtime/text_search.h"

namespace runtime {

QString upperByCharacter(const QString& text) {
  QString upper(text.size(), Qt::Uninitialized);
  QChar* out = upper.data();
  const QChar* in = text.constData();
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    if (in[i].isHighSurrogate() && i + 1 < size && in[i + 1].isLowSurrogate()) {
      // A character beyond the first plane: its simple upper case lies beyond it too, so it keeps
      // its two units.
      const char32_t code = QChar::toUpper(QChar::surrogateToUcs4(in[i], in[i + 1]));
      if (QChar::requiresSurrogates(code)) {
        out[i] = QChar(QChar::highSurrogate(code));
        out[i + 1] = QChar(QChar::lowSurrogate(code));
      } else {
        out[i] = in[i];
        out[i + 1] = in[i + 1];
      }
      ++i;
      continue;
    }
    out[i] = in[i].toUpper();
  }
  return upper;
}

qsizetype indexOfText(const QString& text, const QString& wanted, qsizetype from, bool caseSensitive) {
  if (wanted.isEmpty() || from < 0) return -1;
  if (caseSensitive) return text.indexOf(wanted, from, Qt::CaseSensitive);
  return upperByCharacter(text).indexOf(upperByCharacter(wanted), from, Qt::CaseSensitive);
}

bool containsText(const QString& text, const QString& wanted, bool caseSensitive) {
  if (wanted.isEmpty()) return true;
  return indexOfText(text, wanted, 0, caseSensitive) >= 0;
}

std::vector<qsizetype> occurrencesOf(const QString& text, const QString& wanted, bool caseSensitive) {
  std::vector<qsizetype> hits;
  if (wanted.isEmpty()) return hits;
  // Upper-cased once, not once a hit.
  const QString haystack = caseSensitive ? text : upperByCharacter(text);
  const QString needle = caseSensitive ? wanted : upperByCharacter(wanted);
  for (qsizetype p = haystack.indexOf(needle); p >= 0; p = haystack.indexOf(needle, p + needle.size()))
    hits.push_back(p);
  return hits;
}

}  // namespace runtime
