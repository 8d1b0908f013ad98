// The main window's start-up, resize, end, clock, status-bar colour and proportional layout.
// Controls served: the window itself, Timer2, cmdEnd, cmdCMRcoll, Label6, sbrMain.
#include "main_window/form1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

#include "db_operations/frm_replic.h"
#include "main_window/about.h"
#include "main_window/field_list_line.h"
#include "main_window/note_id_panel.h"
#include "main_window/program_art.h"
#include "main_window/program_version.h"
#include "main_window/server_console_panel.h"
#include "notes_access/item_types.h"
#include "notes_access/server_lists.h"
#include "notes_access/session.h"
#include "notes_access/shared_state.h"
#include "runtime/error_box.h"
#include "runtime/event_hook.h"
#include "runtime/fixed_font.h"
#include "runtime/handler.h"
#include "runtime/library_binding.h"
#include "runtime/long_entry_combo.h"
#include "runtime/message_box.h"
#include "runtime/program_end.h"
#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "runtime/tab_order.h"
#include "runtime/vb_date.h"
#include "ui_form1.h"

Form1::Form1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::Form1>()) {
  ui_->setupUi(this);
  // The panels work on these controls of the window's and on nothing else of it.
  ui_->fraNoteId->setup({ui_->idList, ui_->lblCounter, ui_->txtFieldContent, [this] { idList_DblClick(); }});
  ui_->fraConsole->setup(ui_->lstServerList, ui_->txtFieldContent);
  // form1.ui orders the window's own controls and each panel's .ui its own: Tab goes through them all
  // by their tab indexes.
  runtime::orderTabStops(this);
  setWindowIcon(main_window::programIcon());
  ui_->Picture1->setPixmap(main_window::programIcon().pixmap(32));
  ui_->cmdScroll->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  ui_->cmdDelRT->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  // A field's text may hold several lines; each field keeps to one row of the list.
  ui_->fldList->setItemDelegate(new main_window::OneRowDelegate(ui_->fldList));
  // The item-type descriptions are long sentences: the box shows their start, the open list them whole.
  runtime::fitComboToLongEntries(ui_->cmbFieldType);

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
  connectDialogHandlers();
}

void Form1::connectStartupHandlers() {
  runtime::connectHandler(Timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);
  const std::pair<const char*, void (Form1::*)()> menu[] = {{"mnuBarShow", &Form1::mnuBarShow_Click},
                                                            {"mnuBarHide", &Form1::mnuBarHide_Click},
                                                            {"mnuBarExit", &Form1::mnuBarExit_Click}};
  for (const auto& [name, handler] : menu)
    runtime::connectHandler(mnuBar_->findChild<QAction*>(QLatin1String(name)), &QAction::triggered, this,
                            handler);
  runtime::connectHandler(ui_->cmdEnd, &QPushButton::clicked, this, &Form1::cmdEnd_Click);
  runtime::connectHandler(ui_->cmdCMRcoll, &QPushButton::clicked, this, &Form1::cmdCMRcoll_Click);
  runtime::connectHandler(ui_->Label6, &main_window::ClickableLabel::clicked, this, &Form1::Label6_Click);
  // A mouse button released over the window's free area. Labels and frames leave their mouse events to
  // the window behind them; a release over one of them is theirs, not the free area's.
  runtime::hookEvents(centralWidget(), [this](QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (centralWidget()->childAt(mouse->position().toPoint())) return false;
    const QPointF at = mouse->position() * runtime::twipsPerPixel();
    Form_MouseUp(runtime::mouseButtonOf(*mouse), runtime::shiftStateOf(*mouse), static_cast<float>(at.x()),
                 static_cast<float>(at.y()));
    return false;
  });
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

Form1::~Form1() {
  // The window's end: what its termination does runs once more, harmlessly, when the program ends.
  runtime::runHandler([this] { Form_Terminate(); });
  runtime::detachHandlers(this);
}

void Form1::Form_Load() {
  try {
    Globals::addDocTypes();
    ui_->cmdScroll->setVisible(false);
    ui_->cmdDelRT->setVisible(false);
    ui_->lblVer->setText(main_window::versionLabel(main_window::programVersion()));
    runtime::addLibrarySearchDirectory(QCoreApplication::applicationDirPath());
    Globals::InitNotesSession();
    Globals::state().gDataDir = Globals::GetNotesDataDir();
    Globals::GetServerList2(kForm);
    // Long lines can be scrolled into view: the lists scroll as far as their longest line, which
    // covers the twice-their-width extent the lines are laid out for.
    for (QListWidget* list : {ui_->fldList, ui_->idList})
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    GetLocation(this);
    SetStatusBarColor(ui_->sbrMain, 0xC0FFFF);
    cmdGetDoc_Click();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Form_Load"), kForm);
  }
}

void Form1::Form_MouseUp(int button, int /*shift*/, float /*x*/, float /*y*/) {
  try {
    if (button == 2) mnuBar_->popup(QCursor::pos());
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Form_MouseUp"), kForm);
  }
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  runtime::runHandler([this] { Form_Resize(); });
}

void Form1::Form_Resize() {
  SetLocation(this);
  ui_->txtFieldContent->setSelStart(1);
  ui_->txtFieldContent->setSelLength(0);
}

void Form1::closeEvent(QCloseEvent* event) {
  // Closing is never refused: the window's unload ends the program.
  event->accept();
  runtime::runHandler([this] { Form_Unload(); });
}

namespace {
void releaseSharedNotesObjects() {
  auto& g = Globals::state();
  g.gSession.reset();
  g.gDb.reset();
  g.gUIWorkspace.reset();
  g.gDoc.reset();
}
}  // namespace

void Form1::cmdEnd_Click() {
  try {
    releaseSharedNotesObjects();
    runtime::endProgram();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("cmdEnd_Click"), kForm);
  }
}

void Form1::Form_Unload() {
  try {
    releaseSharedNotesObjects();
    removeTrayIcon();
    runtime::endProgram();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Form_Unload"), kForm);
  }
}

void Form1::Form_Terminate() {
  try {
    releaseSharedNotesObjects();
    removeTrayIcon();
    runtime::endProgram();
  } catch (...) {
    runtime::showErrorBox(runtime::currentError(), QStringLiteral("Form_Terminate of Form1"));
  }
}

void Form1::cmdCMRcoll_Click() {
  // The window is made anew each time and unloads when it closes.
  frmReplic window(this);
  window.exec();
}

void Form1::Timer2_Timer() {
  // The general date text is the short date, a blank and the time; the label shows what follows the
  // date. Cutting at the text's first blank instead would show part of the date in a locale whose short
  // date holds blanks. At exactly midnight the text has no time part: the label shows midnight's time.
  const QDateTime now = QDateTime::currentDateTime();
  const QString text = runtime::dateToText(now);
  const QString date = runtime::dateToText(now.date());
  ui_->lblTime->setText(text.size() > date.size() && text.startsWith(date)
                            ? text.mid(date.size())
                            : QStringLiteral(" ") + runtime::timeToText(now.time()));
}

void Form1::SetStatusBarColor(QWidget* control, qint32 colour) {
  const QColor background(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  QPalette palette = control->palette();
  palette.setColor(QPalette::Window, background);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

void Form1::Label6_Click() {
  try {
    About about(this);
    about.exec();
  } catch (...) {
    runtime::showFormErrorBox(runtime::currentError(), QStringLiteral("Label6_Click"), kForm);
  }
}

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
  // The panels keep their keys as object names.
  const struct {
    QLabel** panel;
    const char* key;
    const char* text;
    int width;  // 0: takes the room the others leave
  } panels[] = {{&statusMainText_, "MainText", "", 0},
                {&statusFontInfo_, "FontInfo", "", 240},
                {&statusOverwrite_, "Overwrite", "Overwrite", 80}};
  for (const auto& panel : panels) {
    auto* label = new QLabel(tr(panel.text), ui_->sbrMain);
    label->setObjectName(QLatin1String(panel.key));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (panel.width > 0) label->setFixedWidth(panel.width);
    ui_->sbrMain->addPermanentWidget(label, panel.width > 0 ? 0 : 1);
    *panel.panel = label;
  }
  // The content box starts in insert mode, so the overwrite indicator starts switched off.
  statusOverwrite_->setEnabled(false);
}
