// The main window's notification-area icon and its "Options" menu.
// Controls served: mnuBarShow, mnuBarHide, mnuBarExit, Picture1 (the icon's notifications).
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

#include "main_window/form1.h"
#include "main_window/program_art.h"
#include "notes_access/shared_state.h"
#include "runtime/error_box.h"
#include "runtime/handler.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"
#include "ui_form1.h"

namespace {

// The mouse messages the icon reports that the window acts upon.
constexpr int kLeftButtonDown = 513;
constexpr int kRightButtonUp = 517;

const char kTip[] = "Rechte Maustaste f\xfcr Men\xfc";  // Latin-1, as the record holds it

void fillTrayRecord(Globals::NotifyIconData& record, const QWidget* receiver) {
  record.cbSize = 88;
  record.hWnd = reinterpret_cast<std::uintptr_t>(receiver);
  record.uID = 1;
  record.uFlags = 7;
  record.uCallbackMessage = 512;
  record.hIcon = main_window::programIcon();
  record.szTip.fill(' ');
  const std::size_t length = sizeof kTip - 1;
  std::copy(kTip, kTip + length, record.szTip.begin());
  record.szTip[length] = '\0';
}

// The tip as the shell shows it: the record's text up to its NUL.
QString tipOf(const Globals::NotifyIconData& record) {
  const auto end = std::find(record.szTip.begin(), record.szTip.end(), '\0');
  return QString::fromLatin1(record.szTip.data(), end - record.szTip.begin());
}

void showTrayError(const char* procedure) {
  runtime::showFormErrorBox(runtime::currentError(), QLatin1String(procedure), Form1::kForm);
}

}  // namespace

void Form1::mnuBarHide_Click() {
  try {
    hide();
    auto& record = Globals::state().gTrayIcon;
    fillTrayRecord(record, ui_->Picture1);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
      // A desktop without a notification area could never give the window back: it goes to the task
      // bar instead.
      showMinimized();
      return;
    }
    if (!trayIcon_) {
      trayIcon_ = new QSystemTrayIcon(this);
      connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The icon tells its reason directly; only the picture box's mouse move carries it in a coordinate.
        const int message = reason == QSystemTrayIcon::Trigger   ? kLeftButtonDown
                            : reason == QSystemTrayIcon::Context ? kRightButtonUp
                                                                 : 0;
        runtime::runHandler([&] { trayNotification(message); });
      });
    }
    trayIcon_->setIcon(record.hIcon);
    trayIcon_->setToolTip(tipOf(record));
    trayIcon_->show();
    trayIconShown_ = true;
  } catch (...) {
    showTrayError("mnuBarHide_Click");
  }
}

void Form1::mnuBarShow_Click() {
  try {
    showNormal();
    removeTrayIcon();
  } catch (...) {
    showTrayError("mnuBarShow_Click");
  }
}

void Form1::mnuBarExit_Click() {
  try {
    Form_Unload();
  } catch (...) {
    showTrayError("mnuBarExit_Click");
  }
}

void Form1::Picture1_MouseMove(int /*button*/, int /*shift*/, float x, float /*y*/) {
  // The notification code travels in the horizontal coordinate, in twips.
  trayNotification(static_cast<int>(x / runtime::twipsPerPixel()));
}

void Form1::trayNotification(int message) {
  try {
    if (message == kLeftButtonDown) {
      showNormal();
      removeTrayIcon();
    } else if (message == kRightButtonUp) {
      activateWindow();
      mnuBar_->popup(QCursor::pos());
    }
  } catch (...) {
    showTrayError("Picture1_MouseMove");
  }
}

void Form1::removeTrayIcon() {
  if (trayIcon_) trayIcon_->hide();
  trayIconShown_ = false;
}
