// The field viewer and the content box of the main window: the selected item shown by its type, the
// search hits in red, the content history and the caret's place in the status bar.
// Controls served: fldList, txtFieldContent, cmdScroll, cmdDelRT, the status-bar panels.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>

#include "main_window/field_list_line.h"
#include "main_window/form1.h"
#include "notes_access/agent_info.h"
#include "notes_access/assist_action.h"
#include "notes_access/content_history.h"
#include "notes_access/create_object.h"
#include "notes_access/item_size.h"
#include "notes_access/required.h"
#include "notes_access/shared_state.h"
#include "notes_access/string_helpers.h"
#include "notes_access/window_helpers.h"
#include "notes_platform/automation/notes_document.h"
#include "notes_platform/automation/notes_item.h"
#include "notes_platform/automation/notes_mime_entity.h"
#include "notes_platform/automation/notes_session.h"
#include "runtime/handler.h"
#include "runtime/list_click.h"
#include "runtime/rich_text_box.h"
#include "runtime/screen.h"
#include "runtime/text_search.h"
#include "runtime/vb_text.h"
#include "runtime/vb_value.h"
#include "ui_form1.h"

namespace na = notes::automation;
using Globals::Required;
using runtime::skipErrors;

namespace {

// The description the type table holds for the type of the document's first item of that name; the
// type box keeps its text when the table has none.
void showTypeDescription(QComboBox* box, const std::shared_ptr<na::NotesDocument>& doc, const QString& name) {
  const QString code = QString::number(Required(Required(doc)->GetFirstItem(name))->Type());
  auto& types = Globals::state().gDocTypes;
  if (types.Exists(code)) box->setEditText(types.Item(code).toString());
}

// The text of the MIME parts of the document: a multipart entity's children one after the other, or
// the entity's own text.
QString mimeText(na::NotesDocument& doc) {
  auto& g = Globals::state();
  if (!g.gSession) g.gSession = Globals::CreateObject<na::NotesSession>(QStringLiteral("Notes.NotesSession"));
  const auto session = g.gSession;
  session->setConvertMime(false);
  QString text;
  try {
    if (const auto entity = doc.GetMIMEEntity()) {
      if (entity->ContentType() == QLatin1String("multipart")) {
        for (auto child = entity->GetFirstChildEntity(); child; child = child->GetNextSibling())
          text += child->ContentAsText();
      } else {
        text = entity->ContentAsText();
      }
    }
  } catch (...) {
    session->setConvertMime(true);
    throw;
  }
  session->setConvertMime(true);
  return text;
}

// The item's four flags and its size, each read as a step of its own.
void showItemFlags(Ui::Form1& ui, const QString& name) {
  auto& g = Globals::state();
  const std::pair<QCheckBox*, bool (na::NotesItem::*)()> flags[] = {
      {ui.chkSummary, &na::NotesItem::IsSummary},
      {ui.chkEncrypted, &na::NotesItem::IsEncrypted},
      {ui.chkSigned, &na::NotesItem::IsSigned},
      {ui.chkProtected, &na::NotesItem::IsProtected}};
  for (const auto& [check, read] : flags) {
    skipErrors([&] {
      const auto item = Required(Required(g.gDoc)->GetFirstItem(name));
      check->setCheckState(((*item).*read)() ? Qt::Checked : Qt::Unchecked);
    });
  }
  skipErrors(
      [&] { ui.lblSize->setText(QString::number(Globals::GetItemSize(name)) + QStringLiteral(" bytes")); });
}

// An agent's action is not readable as a value: its text comes from the agent-action reader.
void showAssistAction(Ui::Form1& ui, const QString& name) {
  auto& g = Globals::state();
  runtime::skipEachStep({[&] { ui.txtFieldName->setText(name); },
                         [&] { ui.txtFieldContent->setText(Globals::GetAssistAction(name)); },
                         [&] { showTypeDescription(ui.cmbFieldType, g.gDoc, name); }});
}

// The agent of the document list's entry (its label before " # ", up to a "|"), described in a box.
void showAgentInfo(const QString& entryText) {
  skipErrors([&] {
    QString agent = entryText;
    if (entryText.indexOf(QLatin1String(" # "), 1) > 0) {
      agent = runtime::Trim(Globals::LeftFrom(entryText, QStringLiteral(" # ")));
      if (agent.contains(u'|')) agent = Globals::LeftFrom(agent, QStringLiteral("|"));
    }
    Globals::ShowAgentInfo(Globals::state().gDb, agent);
  });
}

// The item's values, one per line when it holds several; a rich-text item gives its formatted text, a
// MIME item without values the text of its parts, and $File and $Formula the text of their field-list
// line.
QString itemContent(const QString& name, const QString& line) {
  auto& g = Globals::state();
  QString content;
  int type = 0;
  runtime::skipEachStep({[&] {
                           const QVariantList values = g.gDoc->GetItemValue(name);
                           if (values.size() > 1) {
                             for (const QVariant& value : values)
                               content += runtime::generalText(value) + QStringLiteral("\r\n");
                           } else {
                             content = runtime::generalText(values.value(0));
                           }
                         },
                         [&] { type = Required(g.gDoc->GetFirstItem(name))->Type(); }});
  if (type == 1) {
    skipErrors([&] {
      auto richText = std::dynamic_pointer_cast<na::NotesRichTextItem>(Required(g.gDoc->GetFirstItem(name)));
      content = Required(richText)->GetFormattedText(true, 1000);
    });
  } else if (content.isEmpty() && type == 25) {
    skipErrors([&] { content = mimeText(*g.gDoc); });
  }
  const QString upper = name.toUpper();
  if (upper == QLatin1String("$FILE") || upper == QLatin1String("$FORMULA"))
    content = main_window::fieldTextOf(line);
  return content;
}

// Colours each hit of the search box's text in the content box red.
void markSearchHits(Ui::Form1& ui) {
  const QString search = ui.txtSearch->text();
  if (search.isEmpty()) return;
  // Read once; without "Case sensitive" the texts are compared character by character in upper case,
  // so that each hit is coloured where it stands in the box.
  const bool exact = ui.chkCase->checkState() == Qt::Checked;
  runtime::RichTextBox* box = ui.txtFieldContent;
  const std::vector<qsizetype> hits = runtime::occurrencesOf(box->text(), search, exact);
  box->setColorOfRuns(hits, search.size(), QColor(255, 0, 0));
}

// The item's name, its content with the hits marked, and its type, each shown as a step of its own.
void showItemContent(Form1& window, Ui::Form1& ui, const QString& name, const QString& content) {
  auto& g = Globals::state();
  runtime::skipEachStep({[&] { ui.txtFieldName->setText(name); },
                         [&] {
                           ui.txtFieldContent->setText(
                               Globals::ReplaceAll(content, QStringLiteral("\n"), QStringLiteral("\r\n")));
                         },
                         [&] {
                           if (window.width() * runtime::twipsPerPixel() >= runtime::screenWidthTwips())
                             window.SetControlLocation(&window, QStringLiteral("txtFieldContent"));
                         },
                         [&] { markSearchHits(ui); },
                         [&] { showTypeDescription(ui.cmbFieldType, g.gDoc, name); }});
}

}  // namespace

void Form1::connectViewerHandlers() {
  // The editor writes the content box into the selected line's item: no input may select a line
  // without showing it.
  runtime::onListClick(ui_->fldList, [this] { fldList_Click(); });
  runtime::connectHandler(ui_->txtFieldContent, &runtime::RichTextBox::textChanged, this,
                          &Form1::txtFieldContent_Change);
  runtime::connectHandler(ui_->txtFieldContent, &runtime::RichTextBox::keyDown, this,
                          &Form1::txtFieldContent_KeyDown);
  runtime::connectHandler(ui_->txtFieldContent, &runtime::RichTextBox::selChange, this,
                          &Form1::txtFieldContent_SelChange);
  runtime::connectHandler(ui_->cmdScroll, &QPushButton::clicked, this, &Form1::cmdScroll_Click);
  runtime::connectHandler(ui_->cmdDelRT, &QPushButton::clicked, this, &Form1::cmdDelRT_Click);
}

// Each step of the click runs under the skip rule: what cannot be read keeps its previous display.
void Form1::fldList_Click() {
  auto& g = Globals::state();
  runtime::RichTextBox* box = ui_->txtFieldContent;
  skipErrors([&] { box->setText(QString()); });
  Globals::SetMousePtr(runtime::vbHourglass);
  // Every way out ends the hourglass request made above.
  struct EndHourglass {
    ~EndHourglass() { Globals::SetMousePtr(runtime::vbDefault); }
  } endHourglass;

  const QListWidgetItem* selected = ui_->fldList->currentItem();
  const QString line = selected ? selected->text() : QString();
  const QString name = selected ? main_window::fieldNameOf(*selected) : QString();
  showItemFlags(*ui_, name);

  // The agent's information and the attachment data are found through the document list's entry:
  // without one the click ends here.
  const QListWidgetItem* entry = ui_->idList->currentItem();
  const QString entryText = entry ? entry->text() : QString();
  if (name == QLatin1String("$AssistAction")) {
    showAssistAction(*ui_, name);
  } else if (name == QLatin1String("$AssistInfo")) {
    if (entryText.isEmpty()) return;
    showAgentInfo(entryText);
  } else if (name == QLatin1String("$FileData")) {
    if (entryText.isEmpty()) return;
  } else if (g.gDoc) {
    showItemContent(*this, *ui_, name, itemContent(name, line));
  }
  skipErrors([&] {
    box->setSelStart(1);
    box->setSelLength(0);
  });
  g.gRTItem.reset();
}

void Form1::txtFieldContent_Change() {
  auto& history = Globals::state().gContentHistory;
  const QString text = runtime::Trim(ui_->txtFieldContent->text());
  if (text.isEmpty()) return;
  // The running number is 16-bit: once it has reached its end, no further texts are recorded.
  if (!Globals::ContentHistoryHolds(history, text) &&
      contentHistoryCount_ < std::numeric_limits<std::int16_t>::max()) {
    ++contentHistoryCount_;
    Globals::AddToContentHistory(history, text, contentHistoryCount_);
  }
  if (history.Count() > 1) ui_->cmdScroll->setVisible(true);
  if (history.Count() >= 1) ui_->cmdDelRT->setVisible(true);
}

void Form1::cmdScroll_Click() {
  auto& history = Globals::state().gContentHistory;
  const int count = history.Count();
  const QString shown = ui_->txtFieldContent->text();
  int i = count;
  for (int k = 1; k <= count; ++k) {
    if (history.Item(k).toString() == runtime::Trim(shown)) {
      i = k;
      break;
    }
  }
  if (i == count) i = 0;
  while (true) {
    if (i > count) return;
    ++i;
    if (i > count) return;
    if (history.Item(i).toString() != shown) break;
  }
  ui_->txtFieldContent->setText(history.Item(i).toString());
  if (width() * runtime::twipsPerPixel() >= runtime::screenWidthTwips())
    SetControlLocation(this, QStringLiteral("txtFieldContent"));
}

void Form1::cmdDelRT_Click() {
  auto& history = Globals::state().gContentHistory;
  while (history.Count() >= 1) history.Remove(history.Count());
  ui_->txtFieldContent->setText(QString());
  ui_->cmdScroll->setVisible(false);
  ui_->cmdDelRT->setVisible(false);
}

void Form1::txtFieldContent_KeyDown(int keyCode, int /*shift*/) {
  if (keyCode != 45) return;
  statusOverwrite_->setEnabled(!statusOverwrite_->isEnabled());
}

void Form1::txtFieldContent_SelChange() {
  runtime::RichTextBox* box = ui_->txtFieldContent;
  const int pos = box->selStart();
  const int line = box->lineFromChar(pos);
  const int col = GetColumn(box, line, pos);
  statusMainText_->setText(QStringLiteral("Line %1     Pos %2").arg(line + 1).arg(col + 1));
  QString text = QStringLiteral("Font: ");
  if (const auto family = box->selFontName()) text += *family;
  if (const auto size = box->selFontSize()) text += QLatin1Char(' ') + runtime::generalText(*size);
  statusFontInfo_->setText(text);
}

qint32 Form1::GetColumn(runtime::RichTextBox* box, qint32 line, qint32 pos) {
  if (line == 0) return pos;
  // The first position before the caret that lies on an earlier line ends the caret's line.
  for (qint32 i = pos; i >= 0; --i)
    if (box->lineFromChar(i) < line) return pos - i - 1;
  return 0;
}
