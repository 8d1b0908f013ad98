#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// LMBCS is the platform's character set: stored texts, item names and the texts inside item values
// are LMBCS, native text is UTF-8. The conversion is ICU's "LMBCS-1" converter, so both directions
// round-trip every Unicode text exactly.
namespace notes::store {

QByteArray toLmbcs(QStringView text);
QString fromLmbcs(QByteArrayView lmbcs);
// The same text as fromLmbcs, written into out, whose storage is used again where it is large enough
// and held by out alone (a scan decodes the same items note after note).
void fromLmbcsInto(QByteArrayView lmbcs, QString& out);

// Native (UTF-8) bytes to LMBCS and back, for the C face's OSTranslate. Malformed input bytes become
// the replacement character rather than failing.
QByteArray lmbcsFromUtf8(QByteArrayView utf8);
QByteArray utf8FromLmbcs(QByteArrayView lmbcs);

}  // namespace notes::store
