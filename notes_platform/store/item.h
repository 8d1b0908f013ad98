#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/value_codec.h"

namespace notes::store {

// One item of a note: its name, its flags (ITEM_*) and its value in canonical form, data type word
// included. Item names compare without regard to case.
struct Item {
  QString name;
  WORD flags = 0;
  QByteArray value;

  WORD dataType() const { return dataTypeOf(value); }
  bool hasFlags(WORD mask) const { return (flags & mask) == mask; }
  // Names of different lengths never match: case is compared one UTF-16 unit with another.
  bool isNamed(QStringView other) const {
    return name.size() == other.size() && name.compare(other, Qt::CaseInsensitive) == 0;
  }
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

}  // namespace notes::store
