#include "runtime/rich_text_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "runtime/fixed_font.h"
#include "runtime/run_time_error.h"

namespace runtime {

namespace {

// The line end given to blocks the document creates itself, and to any block whose entry lineEnds_
// lacks.
const QString kCrLf = QStringLiteral("\r\n");

// The characters that end a block of a QTextDocument when text is inserted.
bool breaksBlock(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
         c == QChar(0xFDD1);
}

// The text cut into its lines and the line end after each but the last.
struct TextLines {
  QString joined;  // the lines joined by LF, which the document turns into block breaks
  std::vector<QString> ends;
};

// Each break character, or a CR LF pair, becomes one LF in joined and one entry in ends, so block
// i ends with ends[i]: "a\rb\r\nc" gives "a\nb\nc" and {"\r", "\r\n"}.
TextLines splitLines(const QString& text) {
  TextLines lines;
  lines.joined.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (!breaksBlock(c)) {
      lines.joined.append(c);
      continue;
    }
    if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
      lines.ends.push_back(kCrLf);
      ++i;
    } else {
      lines.ends.emplace_back(c);
    }
    lines.joined.append(u'\n');
  }
  return lines;
}

// The value a format property has over a run of the document, or nothing when it changes inside it.
// An empty run asks for the format at the caret.
template <class Get>
auto uniformOver(const QTextDocument* doc, int start, int end, Get get)
    -> std::optional<decltype(get(QTextCharFormat()))> {
  using Value = decltype(get(QTextCharFormat()));
  if (start == end) {
    QTextCursor caret(const_cast<QTextDocument*>(doc));
    caret.setPosition(start);
    return get(caret.charFormat());
  }
  std::optional<Value> value;
  // Only fragments overlapping [start, end) count: those ending at or before start are skipped,
  // and the walk stops at the first one at or past end.
  for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() + fragment.length() <= start) continue;
      if (fragment.position() >= end) break;
      const Value here = get(fragment.charFormat());
      // A second, different value means the property is mixed, so the caller gets nothing; values
      // need only operator==.
      if (value && !(*value == here)) return std::nullopt;
      value = here;
    }
  }
  if (!value) {
    // Only block breaks selected: they carry the format of the text before them.
    QTextCursor caret(const_cast<QTextDocument*>(doc));
    caret.setPosition(start);
    return get(caret.charFormat());
  }
  return value;
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  // Undo would bring back blocks without knowing their line ends.
  setUndoRedoEnabled(false);
  // Every document change passes through onContentsChange, which keeps lineEnds_ in step with the
  // blocks.
  connect(document(), &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
  // QTextEdit's textChanged also fires for format changes; only a change that onContentsChange
  // marked as text is passed on as the box's own textChanged.
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!textDirty_) return;
    textDirty_ = false;
    emit textChanged();
  });
  connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selChange);
  connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selChange);
}

QString RichTextBox::text() const {
  // text_ is rebuilt from the blocks and lineEnds_ only when a change has made it stale.
  if (stale_) rebuildPositions();
  return text_;
}

void RichTextBox::setText(const QString& text) {
  if (appendInPlace(text)) return;
  const TextLines lines = splitLines(text);
  // ownChange_ keeps onContentsChange from splicing lineEnds_, which is replaced whole by the
  // split below.
  ownChange_ = true;
  document()->setPlainText(lines.joined);
  lineEnds_ = lines.ends;
  stale_ = true;
  setTextCursor(QTextCursor(document()));
  // Clears the format the caret would give to typed text, so no formatting outlives the new text.
  setCurrentCharFormat(QTextCharFormat());
  ownChange_ = false;
  plain_ = true;
  textDirty_ = false;
  emit textChanged();
}

// Setting a text that is the box's text and more after it gives what setting it anew would give (the
// same blocks and line ends, no formatting, the caret at 0), so only the rest is added. A CR LF split
// between the old end and the rest would become two line ends here, so that case is set anew.
bool RichTextBox::appendInPlace(const QString& text) {
  // Once formatting was set, appending would keep it, while setting anew must drop it.
  if (!plain_) return false;
  if (stale_) rebuildPositions();
  const qsizetype oldSize = text_.size();
  if (oldSize == 0 || text.size() <= oldSize || !text.startsWith(text_)) return false;
  if (text_.back() == u'\r' && text.at(oldSize) == u'\n') return false;
  // Setting anew puts the caret at 0 with no selection; appending leaves both as they are, so it
  // only matches when they already are so.
  if (textCursor().position() != 0 || textCursor().hasSelection()) return false;
  const TextLines rest = splitLines(text.sliced(oldSize));
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  ownChange_ = true;
  // Under ownChange_ the contents change only marks positions stale; lineEnds_ is extended just
  // below.
  end.insertText(rest.joined, QTextCharFormat());
  ownChange_ = false;
  const int firstNew = static_cast<int>(blockTextStarts_.size());
  lineEnds_.insert(lineEnds_.end(), rest.ends.begin(), rest.ends.end());
  // The positions grow with the text: the old blocks keep their starts.
  text_ = text;
  // Starts at the old last block, which may have grown by the first line of the rest: "ab" with
  // starts {0} plus "\r\ncd" gives lineEnds_ {"\r\n"}, and the loop adds 0 + 2 + 2 = 4, where "c"
  // stands in "ab\r\ncd".
  QTextBlock block = document()->findBlockByNumber(firstNew - 1);
  qsizetype start = blockTextStarts_.back();
  for (int index = firstNew - 1; block.next().isValid(); block = block.next(), ++index) {
    start += block.length() - 1 + lineEnds_[index].size();
    blockTextStarts_.push_back(static_cast<int>(start));
  }
  stale_ = false;
  textDirty_ = false;
  emit textChanged();
  return true;
}

void RichTextBox::onContentsChange(int position, int removed, int added) {
  // Format-only changes leave the text and its positions valid.
  if (formatting_) return;
  stale_ = true;
  if (ownChange_) return;
  textDirty_ = true;
  // The blocks from the one at position on were replaced: those that the change inserted end with the
  // line ends being inserted (CR LF when the document made them itself), and the last of them ends as
  // the last block that the change touched did.
  (void)removed;
  const QTextDocument* doc = document();
  // lineEnds_ holds one entry per block but the last, so this is the block count before the
  // change.
  const int oldCount = static_cast<int>(lineEnds_.size()) + 1;
  const int newCount = doc->blockCount();
  const int first = doc->findBlock(position).blockNumber();
  QTextBlock endBlock = doc->findBlock(position + added);
  if (!endBlock.isValid()) endBlock = doc->lastBlock();
  // The block breaks the change inserted: from the first changed block to the block holding the
  // end of the inserted range.
  const int inserted = endBlock.blockNumber() - first;
  // Old blocks first..lastTouched became new blocks first..first+inserted, so newCount = oldCount
  // - (lastTouched - first) + inserted, solved here for lastTouched.
  const int lastTouched = first + oldCount - newCount + inserted;
  std::vector<QString> ends;
  // Counts that cannot belong to the old blocks keep the known ends and give any new blocks CR LF.
  if (first < 0 || inserted < 0 || lastTouched < first || lastTouched >= oldCount) {
    ends = lineEnds_;
    ends.resize(newCount - 1, kCrLf);
  } else {
    // Enter typed at 1 in "ab\r\ncd" (lineEnds_ {"\r\n"}, pendingEnds_ {"\r\n"}): newCount 3,
    // first 0, inserted 1, lastTouched 0, so ends become {"\r\n", "\r\n"}.
    ends.assign(lineEnds_.begin(), lineEnds_.begin() + first);
    // pendingEnds_ is used only when its count matches the breaks inserted; typed text and any
    // mismatch get CR LF.
    for (int k = 0; k < inserted; ++k)
      ends.push_back(static_cast<int>(pendingEnds_.size()) == inserted ? pendingEnds_[k] : kCrLf);
    ends.insert(ends.end(), lineEnds_.begin() + lastTouched, lineEnds_.end());
  }
  lineEnds_ = std::move(ends);
  // pendingEnds_ serves one change only.
  pendingEnds_.clear();
}

void RichTextBox::rebuildPositions() const {
  const QTextDocument* doc = document();
  text_.clear();
  blockTextStarts_.clear();
  blockTextStarts_.reserve(doc->blockCount());
  int index = 0;
  // Records each block's start in text_, then appends its text and, for every block but the last,
  // its line end.
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++index) {
    blockTextStarts_.push_back(static_cast<int>(text_.size()));
    text_ += block.text();
    if (block.next().isValid())
      text_ += index < static_cast<int>(lineEnds_.size()) ? lineEnds_[index] : kCrLf;
  }
  stale_ = false;
}

int RichTextBox::toDocument(int textPosition) const {
  if (stale_) rebuildPositions();
  textPosition = std::clamp(textPosition, 0, static_cast<int>(text_.size()));
  // The last block whose start is at most the position holds it.
  const auto after = std::upper_bound(blockTextStarts_.begin(), blockTextStarts_.end(), textPosition);
  const int index = static_cast<int>(after - blockTextStarts_.begin()) - 1;
  const QTextBlock block = document()->findBlockByNumber(std::max(index, 0));
  // A position inside a two-character line end is clamped to the block's break: in "ab\r\ncd"
  // position 3 maps to document position 2, the break after "ab".
  const int offset = std::min(textPosition - blockTextStarts_[std::max(index, 0)], block.length() - 1);
  return block.position() + offset;
}

int RichTextBox::toText(int documentPosition) const {
  if (stale_) rebuildPositions();
  const QTextBlock block = document()->findBlock(documentPosition);
  if (!block.isValid()) return static_cast<int>(text_.size());
  // Inside a block the offsets agree; a block's break maps to where its line end starts in the
  // text.
  return blockTextStarts_[block.blockNumber()] + (documentPosition - block.position());
}

int RichTextBox::selStart() const {
  return toText(textCursor().selectionStart());
}

void RichTextBox::setSelStart(int position) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(toDocument(position));
  setTextCursor(cursor);
}

int RichTextBox::selLength() const {
  const QTextCursor cursor = textCursor();
  // Measured in text positions, so a selected CR LF counts two.
  return toText(cursor.selectionEnd()) - toText(cursor.selectionStart());
}

void RichTextBox::setSelLength(int length) {
  if (length < 0) raiseError(err::InvalidPropertyValue);
  const int start = selStart();
  QTextCursor cursor = textCursor();
  cursor.setPosition(toDocument(start));
  cursor.setPosition(toDocument(start + length), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

QString RichTextBox::selText() const {
  return text().mid(selStart(), selLength());
}

void RichTextBox::setSelText(const QString& text) {
  insertPlain(text);
}

void RichTextBox::insertPlain(const QString& text) {
  const TextLines lines = splitLines(text);
  // Set before inserting so that onContentsChange, run inside insertText, gives the new blocks
  // these line ends; cleared after in case no change used them.
  pendingEnds_ = lines.ends;
  QTextCursor cursor = textCursor();
  cursor.insertText(lines.joined);
  pendingEnds_.clear();
  setTextCursor(cursor);
}

QTextCursor RichTextBox::selectionCursor() const {
  QTextCursor cursor(document());
  const QTextCursor selection = textCursor();
  cursor.setPosition(selection.selectionStart());
  cursor.setPosition(selection.selectionEnd(), QTextCursor::KeepAnchor);
  return cursor;
}

void RichTextBox::mergeSelectionFormat(const QTextCharFormat& format) {
  ownChange_ = true;
  // formatting_ makes onContentsChange ignore the change, and clearing plain_ stops later setText
  // calls from appending in place, which would keep this formatting.
  formatting_ = true;
  plain_ = false;
  // Without a selection the format goes to the caret and applies to text typed next.
  if (textCursor().hasSelection())
    selectionCursor().mergeCharFormat(format);
  else
    mergeCurrentCharFormat(format);
  formatting_ = false;
  ownChange_ = false;
}

void RichTextBox::setColorOfRuns(const std::vector<qsizetype>& starts, qsizetype length,
                                 const QColor& colour) {
  if (starts.empty() || length <= 0) return;
  QTextCharFormat format;
  format.setForeground(colour);
  if (stale_) rebuildPositions();
  // The positions ascend, so they are turned into document positions walking the blocks once, as
  // toDocument() does for one position.
  QTextBlock block = document()->begin();
  std::size_t index = 0;
  int blockStart = 0;
  // Only moves forward, summing block lengths into blockStart, so all runs cost one pass over the
  // blocks; each position must be no smaller than the one before.
  const auto toDocumentAscending = [&](qsizetype textPosition) {
    const int position = static_cast<int>(std::clamp<qsizetype>(textPosition, 0, text_.size()));
    while (index + 1 < blockTextStarts_.size() && blockTextStarts_[index + 1] <= position) {
      blockStart += block.length();
      block = block.next();
      ++index;
    }
    return blockStart + std::min(position - blockTextStarts_[index], block.length() - 1);
  };
  // A cursor of its own, so the caret and the selection are left alone.
  QTextCursor cursor(document());
  ownChange_ = true;
  formatting_ = true;
  plain_ = false;
  // One edit block: the document tells of its change, and lays itself out, once at the end.
  cursor.beginEditBlock();
  for (std::size_t k = 0; k < starts.size();) {
    // Runs that touch or overlap are one run.
    const qsizetype from = starts[k];
    qsizetype to = from + length;
    // With length 4 and starts {0, 3, 10}: 3 lies within 0..4, so the first run grows to 0..7, and
    // 10 starts a second run 10..14.
    for (++k; k < starts.size() && starts[k] <= to; ++k) to = std::max(to, starts[k] + length);
    cursor.setPosition(toDocumentAscending(from));
    cursor.setPosition(toDocumentAscending(to), QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
  }
  cursor.endEditBlock();
  formatting_ = false;
  ownChange_ = false;
}

std::optional<QColor> RichTextBox::selColor() const {
  const QTextCursor cursor = textCursor();
  // Text without a foreground of its own shows the palette's text colour, which is what is
  // reported for it.
  const QColor fallback = palette().color(QPalette::Text);
  if (!cursor.hasSelection()) {
    const QTextCharFormat format = currentCharFormat();
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : fallback;
  }
  return uniformOver(document(), cursor.selectionStart(), cursor.selectionEnd(),
                     [&](const QTextCharFormat& f) {
                       return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : fallback;
                     });
}

void RichTextBox::setSelColor(const QColor& colour) {
  QTextCharFormat format;
  format.setForeground(colour);
  mergeSelectionFormat(format);
}

std::optional<QString> RichTextBox::selFontName() const {
  const QTextCursor cursor = textCursor();
  const QFont base = document()->defaultFont();
  // Resolving against the document's default font gives the family shown when the format sets
  // none.
  return uniformOver(document(), cursor.selectionStart(), cursor.selectionEnd(),
                     [&](const QTextCharFormat& f) { return f.font().resolve(base).family(); });
}

void RichTextBox::setSelFontName(const QString& family) {
  QTextCharFormat format;
  // "Consolas", in any case, takes the family list of consolasFont(8) in place of the bare name.
  if (family.compare(QStringLiteral("Consolas"), Qt::CaseInsensitive) == 0)
    format.setFontFamilies(consolasFont(8).families());
  else
    format.setFontFamilies(QStringList{family});
  mergeSelectionFormat(format);
}

std::optional<double> RichTextBox::selFontSize() const {
  const QTextCursor cursor = textCursor();
  const QFont base = document()->defaultFont();
  return uniformOver(document(), cursor.selectionStart(), cursor.selectionEnd(),
                     [&](const QTextCharFormat& f) { return f.font().resolve(base).pointSizeF(); });
}

void RichTextBox::setSelFontSize(double pointSize) {
  // Written as !(x > 0) so that NaN is refused along with zero and negatives.
  if (!(pointSize > 0)) raiseError(err::InvalidPropertyValue);
  QTextCharFormat format;
  format.setFontPointSize(pointSize);
  mergeSelectionFormat(format);
}

void RichTextBox::setSelBold(bool on) {
  QTextCharFormat format;
  format.setFontWeight(on ? QFont::Bold : QFont::Normal);
  mergeSelectionFormat(format);
}

void RichTextBox::setSelItalic(bool on) {
  QTextCharFormat format;
  format.setFontItalic(on);
  mergeSelectionFormat(format);
}

void RichTextBox::setSelUnderline(bool on) {
  QTextCharFormat format;
  format.setFontUnderline(on);
  mergeSelectionFormat(format);
}

void RichTextBox::setSelStrikethru(bool on) {
  QTextCharFormat format;
  format.setFontStrikeOut(on);
  mergeSelectionFormat(format);
}

bool RichTextBox::isLineEnd(int documentPosition) const {
  const QTextBlock block = document()->findBlock(documentPosition);
  // The last position of a block is its break; a position in no block lies past the end.
  return !block.isValid() || documentPosition == block.position() + block.length() - 1;
}

QColor RichTextBox::colorAt(int position) const {
  const int at = toDocument(position);
  const QColor fallback = palette().color(QPalette::Text);
  if (isLineEnd(at)) return fallback;
  // One character outside a line end lies in exactly one fragment, so uniformOver always gives a
  // value here.
  return *uniformOver(document(), at, at + 1, [&](const QTextCharFormat& f) {
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : fallback;
  });
}

QFont RichTextBox::fontAt(int position) const {
  const int at = toDocument(position);
  const QFont base = document()->defaultFont();
  if (isLineEnd(at)) return base;
  return *uniformOver(document(), at, at + 1,
                      [&](const QTextCharFormat& f) { return f.font().resolve(base); });
}

int RichTextBox::lineFromChar(int position) const {
  if (stale_) rebuildPositions();
  position = std::clamp(position, 0, static_cast<int>(text_.size()));
  const auto after = std::upper_bound(blockTextStarts_.begin(), blockTextStarts_.end(), position);
  return std::max(static_cast<int>(after - blockTextStarts_.begin()) - 1, 0);
}

void RichTextBox::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  // Bits 1, 2 and 4 for Shift, Ctrl and Alt, so Ctrl+Shift gives 3.
  const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                    (modifiers & Qt::AltModifier ? 4 : 0);
  // Emitted before any handling, also when the box is read-only.
  emit keyDown(keyCode(event->key()), shift);
  if (isReadOnly()) {
    QTextEdit::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Insert:
      if (modifiers == Qt::NoModifier) {
        // Insert alone toggles overwrite mode; with a modifier it goes to the base class.
        setOverwriteMode(!overwriteMode());
        event->accept();
        return;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        // Enter goes through insertPlain so the new block is recorded with CR LF as its line end.
        insertPlain(kCrLf);
        event->accept();
        return;
      }
      break;
    default:
      break;
  }
  // Other typing reaches onContentsChange with no pendingEnds_, so any block it creates ends with
  // CR LF.
  QTextEdit::keyPressEvent(event);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
  // Pasted or dropped content is inserted as its plain text, keeping its line ends; a null source,
  // content without text or a read-only box inserts nothing.
  if (source && source->hasText() && !isReadOnly()) insertPlain(source->text());
}

int keyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      // F1 to F12 map onto 112 to 123: F5 gives 112 + 4 = 116.
      if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
      return qtKey;
  }
}

}  // namespace runtime
