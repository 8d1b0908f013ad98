#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/unid.h"

// Item values in the C API's canonical form: the 16-bit data type word, then the data, little-endian.
// Texts inside values are LMBCS. The encoders fail with a StoreError (ERR_BAD_PARAM) for what the form
// cannot hold (more than 65,535 list entries, a list entry of more than 65,535 bytes); the decoders
// never read outside the value and answer nothing for a value that is damaged or of another type.
namespace notes::store {

struct NumberRange {
  std::vector<NUMBER> numbers;
  std::vector<std::pair<NUMBER, NUMBER>> ranges;
};

struct TimeRange {
  std::vector<TIMEDATE> times;
  std::vector<TIMEDATE_PAIR> ranges;
};

// The body of a file attachment, described by a "$FILE" item of TYPE_OBJECT. The object ID names the
// attachment's bytes in the database's object store.
struct FileObject {
  DWORD objectId = 0;
  QString fileName;
  DWORD fileSize = 0;
  WORD hostType = 0;
  WORD compression = 0;
  WORD fileAttributes = 0;
  WORD flags = 0;
  TIMEDATE created{{ALLDAY, ANYDAY}};
  TIMEDATE modified{{ALLDAY, ANYDAY}};
};

inline constexpr WORD kObjectFile = 0;  // the object type of a file attachment

// The data type word; TYPE_INVALID_OR_UNKNOWN for a value shorter than the word.
WORD dataTypeOf(QByteArrayView value);
// The value without its data type word.
QByteArrayView dataOf(QByteArrayView value);

QByteArray encodeText(QStringView text);
QByteArray encodeTextList(const QStringList& texts);
// TYPE_TEXT for exactly one text, TYPE_TEXT_LIST otherwise: the form the platform stores.
QByteArray encodeTexts(const QStringList& texts);
QByteArray encodeNumber(NUMBER number);
QByteArray encodeNumberRange(const NumberRange& range);
// TYPE_NUMBER for exactly one number, TYPE_NUMBER_RANGE otherwise.
QByteArray encodeNumbers(const std::vector<NUMBER>& numbers);
QByteArray encodeTime(const TIMEDATE& time);
QByteArray encodeTimeRange(const TimeRange& range);
// TYPE_TIME for exactly one time, TYPE_TIME_RANGE otherwise.
QByteArray encodeTimes(const std::vector<TIMEDATE>& times);
QByteArray encodeNoteRefList(const std::vector<Unid>& refs);
QByteArray encodeFileObject(const FileObject& file);
// Any other type: the data as it stands behind the type word.
QByteArray encodeRaw(WORD dataType, QByteArrayView data);

// TYPE_TEXT gives one text, TYPE_TEXT_LIST its entries.
std::optional<QStringList> decodeTexts(QByteArrayView value);
// The same entries as decodeTexts, written into texts, whose storage and entries are used again where
// texts alone holds them; false (texts then unspecified) when the value is not a well-formed text.
bool decodeTextsInto(QByteArrayView value, QStringList& texts);
// TYPE_NUMBER gives one number, TYPE_NUMBER_RANGE its numbers and pairs.
std::optional<NumberRange> decodeNumbers(QByteArrayView value);
// TYPE_TIME gives one time, TYPE_TIME_RANGE its times and pairs.
std::optional<TimeRange> decodeTimes(QByteArrayView value);
std::optional<std::vector<Unid>> decodeNoteRefList(QByteArrayView value);
// A TYPE_OBJECT value that describes a file.
std::optional<FileObject> decodeFileObject(QByteArrayView value);

// Checks a value of any type as far as its type has a structure the store knows (texts, numbers,
// times, note references, file objects); values of other types only need their type word. This is
// the entry point that fuzzing drives.
bool isWellFormed(QByteArrayView value);

}  // namespace notes::store
