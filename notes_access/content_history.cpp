#include "notes_access/content_history.h"

namespace Globals {

bool ContentHistoryHolds(const runtime::Collection& history, const QString& text) {
  for (int i = 1; i <= history.Count(); ++i)
    if (history.Item(i).toString() == text) return true;
  return false;
}

void AddToContentHistory(runtime::Collection& history, const QString& text, std::int16_t number) {
  history.Add(text, QString::number(number));
  qsizetype total = 0;
  for (int i = 1; i <= history.Count(); ++i) total += history.Item(i).toString().size();
  while (total > kContentHistoryMaxCharacters && history.Count() > 1) {
    total -= history.Item(1).toString().size();
    history.Remove(1);
  }
}

}  // namespace Globals
