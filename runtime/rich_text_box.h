#pragma once

#include <QColor>
#include <QString>
#include <QTextEdit>
#include <optional>
#include <vector>

namespace runtime {

// The windows' rich-text box: a text box whose text comes back exactly as it was given. Each line keeps
// its own line end (CR LF, CR alone, LF alone or a paragraph separator), and every position counts
// characters of that text, so a CR LF takes two. Typed Enter writes CR LF. Colour and font are set on
// the selection, as the program's content box does it.
//
// Use setText()/text() and the selection members below, never QTextEdit's plain-text members: those
// count a line end as one character and give every line end back as LF.
class RichTextBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // The whole text, line ends as given. Setting it drops all formatting, puts the caret at 0 and fires
  // textChanged once. A text that only adds to the end of the box's unformatted text is appended, so
  // that a text built up line by line costs time in what is added, not in the whole.
  QString text() const;
  void setText(const QString& text);
  int length() const { return static_cast<int>(text().size()); }

  // The selection in positions of text(): SelStart is where it begins (the caret when nothing is
  // selected), SelLength how many characters it holds. Setting SelStart moves the caret there and
  // selects nothing; setting SelLength selects that many characters from SelStart. Both are clamped to
  // the text. A position between the CR and the LF of a CR LF counts as the one before the CR.
  int selStart() const;
  void setSelStart(int position);
  int selLength() const;
  void setSelLength(int length);
  QString selText() const;
  // Replaces the selection (or inserts at the caret) and leaves the caret after the new text.
  void setSelText(const QString& text);

  // Formatting of the selection (of the caret's insertion point when nothing is selected). The readers
  // give nothing when the selection mixes several values.
  std::optional<QColor> selColor() const;
  void setSelColor(const QColor& colour);
  std::optional<QString> selFontName() const;
  void setSelFontName(const QString& family);
  std::optional<double> selFontSize() const;
  // A size of 0 or less is refused with run-time error 380 and changes nothing.
  void setSelFontSize(double pointSize);
  void setSelBold(bool on);
  void setSelItalic(bool on);
  void setSelUnderline(bool on);
  void setSelStrikethru(bool on);

  // Colours the runs of length characters that begin at each of the positions (ascending), as selecting
  // each run and setting its colour would, in one pass over the text: the caret and the selection stay
  // where they are, and no selection change is signalled.
  void setColorOfRuns(const std::vector<qsizetype>& starts, qsizetype length, const QColor& colour);

  // The colour and font of the character at a position of text(). A line end has none of its own: it
  // gives the box's text colour and font.
  QColor colorAt(int position) const;
  QFont fontAt(int position) const;

  // The line (from 0) that holds the character at the position; a line ends after its line end.
  int lineFromChar(int position) const;

 signals:
  // The text changed, by typing or by the program; formatting alone does not fire it. It hides
  // QTextEdit's signal of that name, which fires for every change of format too.
  void textChanged();
  // The caret moved or the selection changed.
  void selChange();
  // A key went down in the box, before the box handles it: the key code as the forms know it (Qt's
  // key code for letters and digits, the Windows virtual-key code for the keys of keyCode()) and the
  // shift state (1 Shift, 2 Ctrl, 4 Alt).
  void keyDown(int keyCode, int shift);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void onContentsChange(int position, int removed, int added);
  void rebuildPositions() const;
  int toDocument(int textPosition) const;
  int toText(int documentPosition) const;
  bool isLineEnd(int documentPosition) const;
  QTextCursor selectionCursor() const;
  void mergeSelectionFormat(const QTextCharFormat& format);
  void insertPlain(const QString& text);
  bool appendInPlace(const QString& text);

  // The line end of each block but the last, which has none: "\r\n", "\r", "\n", or a character that
  // the document takes as a block break (paragraph separator, frame marks).
  std::vector<QString> lineEnds_;
  // The line ends of the text the box is inserting itself, for the blocks that insertion creates.
  std::vector<QString> pendingEnds_;
  // A change of the text is waiting for its textChanged.
  bool textDirty_ = false;
  // Set while the box itself changes its document: such changes are accounted for by the code that
  // makes them.
  bool ownChange_ = false;
  // Set while the box changes only formatting, which leaves the text and its positions as they are.
  bool formatting_ = false;
  // No formatting has been set since the last setText(), so the text can grow at its end without
  // being set anew.
  bool plain_ = true;
  // Derived from the document and lineEnds_, rebuilt when a change has made them stale.
  mutable bool stale_ = true;
  mutable QString text_;
  mutable std::vector<int> blockTextStarts_;
};

// The key code the forms use for a Qt key: Windows virtual-key codes for Enter (13), Escape (27),
// Insert (45), Delete (46), the arrows, Home, End and the page keys; Qt's own code (upper-case letters
// and digits are the same in both) for the others.
int keyCode(int qtKey);

}  // namespace runtime
