#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "notes_platform/capi/notes_capi.h"

namespace notes::store {

// A note's universal ID: 16 bytes, two TIMEDATE-shaped halves (the file part and the note part). Its
// text is 32 upper-case hexadecimal digits: each half's Innards[1] and then Innards[0].
struct Unid {
  TIMEDATE file{{0, 0}};
  TIMEDATE note{{0, 0}};

  bool isNull() const;
  QString toText() const;
  // Reads exactly 32 hexadecimal digits in either case; nothing for any other text.
  static std::optional<Unid> fromText(QStringView text);
  // The same for the text as single bytes, as the database stores it.
  static std::optional<Unid> fromLatin1(QByteArrayView text);
  // A new random universal ID.
  static Unid generate();

  bool operator==(const Unid& other) const;
};

}  // namespace notes::store
