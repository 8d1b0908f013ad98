#include "main_window/form1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include "main_window/program_art.h"
#include "runtime/fixed_font.h"
#include "runtime/handler.h"
#include "runtime/rich_text_box.h"
#include "ui_form1.h"

Form1::Form1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::Form1>()) {
  ui_->setupUi(this);
  setWindowIcon(main_window::programIcon());
  ui_->Picture1->setPixmap(main_window::programIcon().pixmap(32));
  ui_->cmdScroll->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ui_->cmdDelRT->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  // The item-type descriptions are long sentences; the open list shows them whole.
  ui_->cmbFieldType->view()->setMinimumWidth(560);

  createOptionsMenu();
  createStatusPanels();

  // The clock ticks from the window's creation on.
  Timer2_ = new QTimer(this);
  Timer2_->setObjectName(QStringLiteral("Timer2"));
  Timer2_->setInterval(1000);
  Timer2_->start();

  runtime::applyFixedPitchFallback(this);

  connectStartupHandlers();
  connectLoaderHandlers();
  connectViewerHandlers();
  connectEditorHandlers();
  connectAttachmentHandlers();
  connectCollectionHandlers();
  connectDesignListHandlers();
  connectToolHandlers();
  connectWorkstationHandlers();
  connectConsoleHandlers();
}

void Form1::connectStartupHandlers() {
  // With text in it, the content box is re-formatted whenever it is scaled: all of it in "Consolas" at
  // the scaled size, black, without character styles. An empty box keeps its formatting.
  layout_.setFormatter(QStringLiteral("txtFieldContent"), [](QWidget* control, int fontSize) {
    auto* box = qobject_cast<runtime::RichTextBox*>(control);
    if (!box || box->text().isEmpty()) return;
    runtime::skipErrors([&] {
      box->setSelStart(0);
      box->setSelLength(box->length());
    });
    runtime::skipErrors([&] { box->setSelFontName(QStringLiteral("Consolas")); });
    runtime::skipErrors([&] { box->setSelFontSize(fontSize); });
    runtime::skipErrors([&] { box->setSelBold(false); });
    runtime::skipErrors([&] { box->setSelItalic(false); });
    runtime::skipErrors([&] { box->setSelStrikethru(false); });
    runtime::skipErrors([&] { box->setSelUnderline(false); });
    runtime::skipErrors([&] { box->setSelColor(QColor(0, 0, 0)); });
  });
}

void Form1::GetLocation(QWidget* form) {
  layout_.record(form);
}

void Form1::SetLocation(QWidget* form) {
  layout_.apply(form);
}

void Form1::SetControlLocation(QWidget* form, const QString& controlName) {
  layout_.apply(form, controlName);
}

std::int16_t Form1::ScaledFontSize() const {
  return layout_.scaledFontSize();
}

Form1::~Form1() = default;

void Form1::createOptionsMenu() {
  // A popup only: it opens on a right click in the window or on the notification-area icon.
  mnuBar_ = new QMenu(tr("Options"), this);
  mnuBar_->setObjectName(QStringLiteral("mnuBar"));
  const struct {
    const char* name;
    const char* text;
  } items[] = {{"mnuBarShow", "Show"}, {"mnuBarHide", "Hide"}, {"mnuBarExit", "Exit"}};
  for (const auto& item : items) {
    QAction* action = mnuBar_->addAction(tr(item.text));
    action->setObjectName(QLatin1String(item.name));
  }
}

void Form1::createStatusPanels() {
  // The panels are found by their keys, which are their object names.
  const struct {
    const char* key;
    const char* text;
    int width;  // 0: takes the room the others leave
  } panels[] = {{"MainText", "", 0}, {"FontInfo", "", 240}, {"Overwrite", "Overwrite", 80}};
  for (const auto& panel : panels) {
    auto* label = new QLabel(tr(panel.text), ui_->sbrMain);
    label->setObjectName(QLatin1String(panel.key));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (panel.width > 0) label->setFixedWidth(panel.width);
    ui_->sbrMain->addPermanentWidget(label, panel.width > 0 ? 0 : 1);
  }
  // The content box starts in insert mode, so the overwrite indicator starts switched off.
  ui_->sbrMain->findChild<QLabel*>(QStringLiteral("Overwrite"))->setEnabled(false);
}
