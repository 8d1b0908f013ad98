#include "notes_platform/automation/rich_text_impl.h"

#include <QFile>
#include <QFileInfo>

#include "notes_platform/automation/embedded_object_impl.h"
#include "notes_platform/automation/error_table.h"
#include "notes_platform/automation/notes_error.h"
#include "notes_platform/automation/session_state.h"
#include "notes_platform/capi/status_texts.h"
#include "notes_platform/capi/timedate.h"
#include "notes_platform/store/value_codec.h"

namespace notes::automation {
namespace {


template <class Element>
bool holds(const RichText& content) {
  for (const Paragraph& paragraph : content.paragraphs())
    for (const RichTextElement& element : paragraph)
      if (std::holds_alternative<Element>(element)) return true;
  return false;
}

}  // namespace

RichTextItemImpl::RichTextItemImpl(std::shared_ptr<DocumentImpl> document, quint64 serial)
    : ItemBase(std::move(document), serial, source::RichTextItem) {}

RichText RichTextItemImpl::content() {
  std::optional<RichText> content = RichText::decode(item().value);
  if (!content) raise(error::NotesError, source::RichTextItem, {QString::fromLatin1(nnotes::statusText(ERR_VALUE_DAMAGED))});
  return std::move(*content);
}

void RichTextItemImpl::store(const RichText& content) {
  item().value = content.encode();
}

std::vector<std::shared_ptr<NotesEmbeddedObject>> RichTextItemImpl::EmbeddedObjects() {
  std::vector<std::shared_ptr<NotesEmbeddedObject>> objects;
  const RichText rich = content();
  for (const Paragraph& paragraph : rich.paragraphs()) {
    for (const RichTextElement& element : paragraph) {
      if (const auto* file = std::get_if<AttachmentRef>(&element)) {
        // A reference whose attachment has left the document shows nothing.
        if (auto attachment = EmbeddedObjectImpl::attachmentNamed(document_, file->fileName))
          objects.push_back(std::move(attachment));
      } else if (const auto* object = std::get_if<EmbeddedObjectRef>(&element)) {
        objects.push_back(std::make_shared<EmbeddedObjectImpl>(object->name, object->className));
      }
    }
  }
  return objects;
}

std::shared_ptr<NotesEmbeddedObject> RichTextItemImpl::EmbedObject(int type, const QString& /*className*/,
                                                                   const QString& source,
                                                                   const QString& name) {
  if (type != constants::EMBED_ATTACHMENT)
    raise(error::NotSupported, source::RichTextItem, {QStringLiteral("embedded objects other than file attachments")});
  const QString path = QString(source).replace(u'\\', u'/');
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    raise(error::FileNotReadable, source::RichTextItem, {source});
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) raise(error::FileNotReadable, source::RichTextItem, {source});
  const QFileInfo info(path);
  const QString fileName = name.isEmpty() ? info.fileName() : name;

  const QDateTime born = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
  const quint64 serial =
      document_->attachFile(fileName, std::move(bytes), nnotes::timedate::fromDateTime(born),
                            nnotes::timedate::fromDateTime(info.lastModified()));
  auto object = std::make_shared<EmbeddedObjectImpl>(document_, serial);
  // The reference names the attachment as the note stored it, which differs from the file's name when
  // the note already held an attachment of that name.
  RichText rich = content();
  rich.appendElement(AttachmentRef{object->Name()});
  store(rich);
  return object;
}

QString RichTextItemImpl::GetFormattedText(bool stripTabs, int lineLength) {
  return content().plainText(stripTabs, lineLength);
}

void RichTextItemImpl::AppendText(const QString& text) {
  RichText rich = content();
  rich.appendText(text);
  store(rich);
}

std::shared_ptr<NotesRichTextNavigator> RichTextItemImpl::CreateNavigator() {
  item();
  return std::make_shared<RichTextNavigatorImpl>(shared_from_this());
}

std::shared_ptr<NotesRichTextRange> RichTextItemImpl::CreateRange() {
  item();
  return std::make_shared<RichTextRangeImpl>(shared_from_this());
}

void RichTextItemImpl::Compact() {
  RichText rich = content();
  rich.compact();
  store(rich);
}

bool RichTextNavigatorImpl::FindFirstElement(int type) {
  const RichText content = item_->content();
  switch (type) {
    case constants::RTELEM_TYPE_TEXTPARAGRAPH:
      return !content.paragraphs().empty();
    case constants::RTELEM_TYPE_TEXTRUN:
      return holds<TextRun>(content);
    case constants::RTELEM_TYPE_FILEATTACHMENT:
      return holds<AttachmentRef>(content);
    case constants::RTELEM_TYPE_OLE:
      return holds<EmbeddedObjectRef>(content);
    case constants::RTELEM_TYPE_TABLE:
    case constants::RTELEM_TYPE_DOCLINK:
    case constants::RTELEM_TYPE_SECTION:
    case constants::RTELEM_TYPE_TABLECELL:
      return false;  // rich text of this platform holds none of these
    default:
      raise(error::InvalidArgument, source::RichTextItem, {QStringLiteral("element type %1").arg(type)});
  }
}

int RichTextRangeImpl::FindAndReplace(const QString& find, const QString& replacement, int options) {
  RichText content = item_->content();
  const int count = content.findAndReplace(find, replacement, options & constants::RT_FIND_CASEINSENSITIVE,
                                           options & constants::RT_REPL_ALL);
  if (count > 0) item_->store(content);
  return count;
}

}  // namespace notes::automation
