#include "notes_platform/automation/mime_format.h"

#include <QList>
#include <QStringDecoder>

#include "notes_platform/capi/notes_capi.h"
#include "notes_platform/store/byte_io.h"
#include "notes_platform/store/value_codec.h"

namespace notes::automation {
namespace {

constexpr WORD kMimeFormatVersion = 1;

// A header value's parameter ("charset" of "text/plain; charset=utf-8"), without quotes.
QByteArray parameter(const QByteArray& value, QByteArrayView name) {
  const QList<QByteArray> parts = value.split(';');
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QByteArray part = parts[i].trimmed();
    const qsizetype eq = part.indexOf('=');
    if (eq < 0 || part.left(eq).trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
    QByteArray v = part.mid(eq + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
    return v;
  }
  return {};
}

QByteArray decodeQuotedPrintable(const QByteArray& in) {
  QByteArray out;
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c != '=') {
      out += c;
      continue;
    }
    if (i + 1 < in.size() && (in[i + 1] == '\r' || in[i + 1] == '\n')) {  // a soft line break
      i += (i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') ? 2 : 1;
      continue;
    }
    bool ok = false;
    const int byte = i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
    if (ok) {
      out += static_cast<char>(byte);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<MimePart> MimePart::decode(QByteArrayView value) {
  if (store::dataTypeOf(value) != TYPE_MIME_PART) return std::nullopt;
  store::ByteReader in(store::dataOf(value));
  if (in.word() != kMimeFormatVersion) return std::nullopt;
  MimePart part;
  part.depth = in.word();
  in.dword();
  const DWORD headerLength = in.dword();
  const DWORD bodyLength = in.dword();
  part.headers = in.bytes(static_cast<qsizetype>(headerLength)).toByteArray();
  part.body = in.bytes(static_cast<qsizetype>(bodyLength)).toByteArray();
  if (!in.ok()) return std::nullopt;
  return part;
}

QByteArray MimePart::encode() const {
  store::ByteWriter out;
  out.word(TYPE_MIME_PART);
  out.word(kMimeFormatVersion);
  out.word(depth);
  out.dword(0);
  out.dword(static_cast<DWORD>(headers.size()));
  out.dword(static_cast<DWORD>(body.size()));
  out.bytes(headers);
  out.bytes(body);
  return out.take();
}

QByteArray MimePart::header(QByteArrayView name) const {
  QByteArray value;
  bool inHeader = false;
  for (const QByteArray& rawLine : headers.split('\n')) {
    const QByteArray line = rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine;
    if (inHeader && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {  // folded
      value += ' ' + line.trimmed();
      continue;
    }
    if (inHeader) return value;
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
      value = line.mid(colon + 1).trimmed();
      inHeader = true;
    }
  }
  return value;
}

QString MimePart::contentType() const {
  const QByteArray type = header("Content-Type");
  if (type.isEmpty()) return QStringLiteral("text");
  const QByteArray media = type.split(';').first().trimmed();
  return QString::fromLatin1(media.split('/').first().trimmed()).toLower();
}

QString MimePart::contentAsText() const {
  const QByteArray encoding = header("Content-Transfer-Encoding").trimmed().toLower();
  QByteArray bytes = body;
  if (encoding == "base64") {
    bytes = QByteArray::fromBase64(body);
  } else if (encoding == "quoted-printable") {
    bytes = decodeQuotedPrintable(body);
  }
  const QByteArray charset = parameter(header("Content-Type"), "charset");
  if (!charset.isEmpty()) {
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  return QString::fromUtf8(bytes);
}

MimeLinks linkMimeParts(const std::vector<MimePart>& parts) {
  const auto n = static_cast<qsizetype>(parts.size());
  MimeLinks links{std::vector<qsizetype>(parts.size(), -1), std::vector<qsizetype>(parts.size(), -1)};
  // The last part seen at each depth, for the sibling links; deeper ones end when a shallower part comes.
  std::vector<qsizetype> lastAt;
  for (qsizetype i = 0; i < n; ++i) {
    const auto depth = static_cast<std::size_t>(parts[static_cast<std::size_t>(i)].depth);
    if (depth > lastAt.size()) continue;  // a part that skips a level belongs to no tree
    if (depth > 0) {
      const qsizetype parent = lastAt[depth - 1];
      if (links.firstChild[static_cast<std::size_t>(parent)] < 0)
        links.firstChild[static_cast<std::size_t>(parent)] = i;
    }
    if (depth < lastAt.size()) {
      links.nextSibling[static_cast<std::size_t>(lastAt[depth])] = i;
      lastAt.resize(depth + 1);
      lastAt[depth] = i;
    } else {
      lastAt.push_back(i);
    }
  }
  return links;
}

}  // namespace notes::automation
