#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/value_codec.h"

namespace notes::store {

// Whether two item names are the same without regard to case. Names of different lengths never match:
// case is compared one UTF-16 unit with another. ASCII letters, which nearly every name is made of, are
// compared here; a name with other letters is compared with full case folding.
inline bool sameItemName(QStringView a, QStringView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].unicode();
    const char16_t y = b[i].unicode();
    if (x == y) continue;
    if ((x | y) >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    const char16_t lower = x | 0x20;
    if (lower != (y | 0x20) || lower < u'a' || lower > u'z') return false;
  }
  return true;
}

// One item of a note: its name, its flags (ITEM_*) and its value in canonical form, data type word
// included. Item names compare without regard to case.
struct Item {
  QString name;
  WORD flags = 0;
  QByteArray value;

  WORD dataType() const { return dataTypeOf(value); }
  bool hasFlags(WORD mask) const { return (flags & mask) == mask; }
  bool isNamed(QStringView other) const { return sameItemName(name, other); }
};

// The flags an item gets when its value is replaced: a new item is a summary item; an existing one
// keeps its flags, except that only text can be names, readers or authors (a Readers item holding a
// number would lock every reader, managers included, out of the document).
inline WORD replacementFlags(const Item* old, const QByteArray& newValue) {
  if (!old) return ITEM_SUMMARY;
  WORD flags = old->flags;
  const WORD type = dataTypeOf(newValue);
  if (type != TYPE_TEXT && type != TYPE_TEXT_LIST)
    flags &= static_cast<WORD>(~(ITEM_NAMES | ITEM_READERS | ITEM_READWRITERS));
  return flags;
}

// The name of the items that describe file attachments.
inline constexpr char16_t kFileItemName[] = u"$FILE";
// The name of the item that tells a profile document apart; the profile index holds these items.
inline constexpr char16_t kProfileNameItem[] = u"$Name";

}  // namespace notes::store
