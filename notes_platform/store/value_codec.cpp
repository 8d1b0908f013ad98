#include "notes_platform/store/value_codec.h"

#include <limits>

#include "notes_platform/store/byte_io.h"
#include "notes_platform/store/lmbcs.h"
#include "notes_platform/store/store_error.h"

namespace notes::store {
namespace {

constexpr qsizetype kMaxWord = std::numeric_limits<WORD>::max();

void checkCount(qsizetype n, const char* what) {
  if (n > kMaxWord)
    fail(ERR_BAD_PARAM, QStringLiteral("A value holds at most 65535 %1").arg(QLatin1String(what)));
}

ByteWriter start(WORD dataType) {
  ByteWriter w;
  w.word(dataType);
  return w;
}

// A reader positioned behind the type word, when the value is of the type.
std::optional<ByteReader> body(QByteArrayView value, WORD dataType) {
  if (dataTypeOf(value) != dataType) return std::nullopt;
  return ByteReader(dataOf(value));
}

std::optional<NumberRange> readNumberRange(ByteReader r) {
  WORD count = r.word();
  WORD pairs = r.word();
  if (!r.ok() || r.remaining() != qsizetype(count) * 8 + qsizetype(pairs) * 16) return std::nullopt;
  NumberRange range;
  range.numbers.reserve(count);
  for (WORD i = 0; i < count; ++i) range.numbers.push_back(r.number());
  for (WORD i = 0; i < pairs; ++i) {
    NUMBER lower = r.number();
    range.ranges.emplace_back(lower, r.number());
  }
  return range;
}

std::optional<TimeRange> readTimeRange(ByteReader r) {
  WORD count = r.word();
  WORD pairs = r.word();
  if (!r.ok() || r.remaining() != qsizetype(count) * 8 + qsizetype(pairs) * 16) return std::nullopt;
  TimeRange range;
  range.times.reserve(count);
  for (WORD i = 0; i < count; ++i) range.times.push_back(r.timeDate());
  for (WORD i = 0; i < pairs; ++i) {
    TIMEDATE lower = r.timeDate();
    range.ranges.push_back(TIMEDATE_PAIR{lower, r.timeDate()});
  }
  return range;
}

}  // namespace

WORD dataTypeOf(QByteArrayView value) {
  if (value.size() < 2) return TYPE_INVALID_OR_UNKNOWN;
  return ByteReader(value).word();
}

QByteArrayView dataOf(QByteArrayView value) {
  return value.size() < 2 ? QByteArrayView() : value.sliced(2);
}

QByteArray encodeText(QStringView text) {
  ByteWriter w = start(TYPE_TEXT);
  w.bytes(toLmbcs(text));
  return w.take();
}

QByteArray encodeTextList(const QStringList& texts) {
  checkCount(texts.size(), "list entries");
  std::vector<QByteArray> entries;
  entries.reserve(texts.size());
  for (const QString& text : texts) {
    entries.push_back(toLmbcs(text));
    checkCount(entries.back().size(), "bytes in a list entry");
  }
  ByteWriter w = start(TYPE_TEXT_LIST);
  w.word(static_cast<WORD>(entries.size()));
  for (const QByteArray& entry : entries) w.word(static_cast<WORD>(entry.size()));
  for (const QByteArray& entry : entries) w.bytes(entry);
  return w.take();
}

QByteArray encodeTexts(const QStringList& texts) {
  return texts.size() == 1 ? encodeText(texts.first()) : encodeTextList(texts);
}

QByteArray encodeNumber(NUMBER number) {
  ByteWriter w = start(TYPE_NUMBER);
  w.number(number);
  return w.take();
}

QByteArray encodeNumberRange(const NumberRange& range) {
  checkCount(static_cast<qsizetype>(range.numbers.size()), "numbers");
  checkCount(static_cast<qsizetype>(range.ranges.size()), "number pairs");
  ByteWriter w = start(TYPE_NUMBER_RANGE);
  w.word(static_cast<WORD>(range.numbers.size()));
  w.word(static_cast<WORD>(range.ranges.size()));
  for (NUMBER n : range.numbers) w.number(n);
  for (const auto& [lower, upper] : range.ranges) {
    w.number(lower);
    w.number(upper);
  }
  return w.take();
}

QByteArray encodeNumbers(const std::vector<NUMBER>& numbers) {
  return numbers.size() == 1 ? encodeNumber(numbers.front()) : encodeNumberRange({numbers, {}});
}

QByteArray encodeTime(const TIMEDATE& time) {
  ByteWriter w = start(TYPE_TIME);
  w.timeDate(time);
  return w.take();
}

QByteArray encodeTimeRange(const TimeRange& range) {
  checkCount(static_cast<qsizetype>(range.times.size()), "times");
  checkCount(static_cast<qsizetype>(range.ranges.size()), "time pairs");
  ByteWriter w = start(TYPE_TIME_RANGE);
  w.word(static_cast<WORD>(range.times.size()));
  w.word(static_cast<WORD>(range.ranges.size()));
  for (const TIMEDATE& t : range.times) w.timeDate(t);
  for (const TIMEDATE_PAIR& pair : range.ranges) {
    w.timeDate(pair.Lower);
    w.timeDate(pair.Upper);
  }
  return w.take();
}

QByteArray encodeTimes(const std::vector<TIMEDATE>& times) {
  return times.size() == 1 ? encodeTime(times.front()) : encodeTimeRange({times, {}});
}

QByteArray encodeNoteRefList(const std::vector<Unid>& refs) {
  checkCount(static_cast<qsizetype>(refs.size()), "note references");
  ByteWriter w = start(TYPE_NOTEREF_LIST);
  w.word(static_cast<WORD>(refs.size()));
  for (const Unid& ref : refs) {
    w.timeDate(ref.file);
    w.timeDate(ref.note);
  }
  return w.take();
}

QByteArray encodeFileObject(const FileObject& file) {
  QByteArray name = toLmbcs(file.fileName);
  checkCount(name.size(), "bytes in a file name");
  ByteWriter w = start(TYPE_OBJECT);
  w.word(kObjectFile);
  w.dword(file.objectId);
  w.word(static_cast<WORD>(name.size()));
  w.word(file.hostType);
  w.word(file.compression);
  w.word(file.fileAttributes);
  w.word(file.flags);
  w.dword(file.fileSize);
  w.timeDate(file.created);
  w.timeDate(file.modified);
  w.bytes(name);
  return w.take();
}

QByteArray encodeRaw(WORD dataType, QByteArrayView data) {
  ByteWriter w = start(dataType);
  w.bytes(data);
  return w.take();
}

std::optional<QStringList> decodeTexts(QByteArrayView value) {
  QStringList texts;
  if (!decodeTextsInto(value, texts)) return std::nullopt;
  return texts;
}

bool decodeTextsInto(QByteArrayView value, QStringList& texts) {
  WORD type = dataTypeOf(value);
  if (type == TYPE_TEXT) {
    texts.resize(1);
    fromLmbcsInto(dataOf(value), texts.first());
    return true;
  }
  if (type != TYPE_TEXT_LIST) return false;
  ByteReader r(dataOf(value));
  const WORD count = r.word();
  // The lengths are read twice, once to check that the entries fill the value and once to cut them
  // out, which spares a list of them for every value read.
  ByteReader lengths = r;
  qsizetype total = 0;
  for (WORD i = 0; i < count; ++i) total += r.word();
  if (!r.ok() || r.remaining() != total) return false;
  texts.resize(count);
  for (WORD i = 0; i < count; ++i) fromLmbcsInto(r.bytes(lengths.word()), texts[i]);
  return true;
}

std::optional<NumberRange> decodeNumbers(QByteArrayView value) {
  if (auto r = body(value, TYPE_NUMBER)) {
    NUMBER n = r->number();
    if (!r->ok() || !r->atEnd()) return std::nullopt;
    return NumberRange{{n}, {}};
  }
  if (auto r = body(value, TYPE_NUMBER_RANGE)) return readNumberRange(*r);
  return std::nullopt;
}

std::optional<TimeRange> decodeTimes(QByteArrayView value) {
  if (auto r = body(value, TYPE_TIME)) {
    TIMEDATE t = r->timeDate();
    if (!r->ok() || !r->atEnd()) return std::nullopt;
    return TimeRange{{t}, {}};
  }
  if (auto r = body(value, TYPE_TIME_RANGE)) return readTimeRange(*r);
  return std::nullopt;
}

std::optional<std::vector<Unid>> decodeNoteRefList(QByteArrayView value) {
  auto r = body(value, TYPE_NOTEREF_LIST);
  if (!r) return std::nullopt;
  WORD count = r->word();
  if (!r->ok() || r->remaining() != qsizetype(count) * 16) return std::nullopt;
  std::vector<Unid> refs;
  refs.reserve(count);
  for (WORD i = 0; i < count; ++i) {
    TIMEDATE file = r->timeDate();
    refs.push_back(Unid{file, r->timeDate()});
  }
  return refs;
}

std::optional<FileObject> decodeFileObject(QByteArrayView value) {
  auto r = body(value, TYPE_OBJECT);
  if (!r || r->word() != kObjectFile) return std::nullopt;
  FileObject file;
  file.objectId = r->dword();
  WORD nameLength = r->word();
  file.hostType = r->word();
  file.compression = r->word();
  file.fileAttributes = r->word();
  file.flags = r->word();
  file.fileSize = r->dword();
  file.created = r->timeDate();
  file.modified = r->timeDate();
  QByteArrayView name = r->bytes(nameLength);
  if (!r->ok() || !r->atEnd()) return std::nullopt;
  file.fileName = fromLmbcs(name);
  return file;
}

bool isWellFormed(QByteArrayView value) {
  switch (dataTypeOf(value)) {
    case TYPE_INVALID_OR_UNKNOWN:
      return value.size() >= 2;
    case TYPE_TEXT:
    case TYPE_TEXT_LIST:
      return decodeTexts(value).has_value();
    case TYPE_NUMBER:
    case TYPE_NUMBER_RANGE:
      return decodeNumbers(value).has_value();
    case TYPE_TIME:
    case TYPE_TIME_RANGE:
      return decodeTimes(value).has_value();
    case TYPE_NOTEREF_LIST:
      return decodeNoteRefList(value).has_value();
    case TYPE_OBJECT: {
      // Objects other than files are kept as they are.
      ByteReader r(dataOf(value));
      WORD objectType = r.word();
      return r.ok() && (objectType != kObjectFile || decodeFileObject(value).has_value());
    }
    default:
      return true;
  }
}

}  // namespace notes::store
