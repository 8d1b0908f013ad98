#include "runtime/screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "runtime/run_time_error.h"

namespace runtime {

namespace {

Qt::CursorShape cursorShape(int value) {
  switch (value) {
    case vbCrosshair:
      return Qt::CrossCursor;
    case vbIbeam:
      return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll:
      return Qt::SizeAllCursor;
    case vbSizeNESW:
      return Qt::SizeBDiagCursor;
    case vbSizeNS:
      return Qt::SizeVerCursor;
    case vbSizeNWSE:
      return Qt::SizeFDiagCursor;
    case vbSizeWE:
      return Qt::SizeHorCursor;
    case vbUpArrow:
      return Qt::UpArrowCursor;
    case vbHourglass:
      return Qt::WaitCursor;
    case vbNoDrop:
      return Qt::ForbiddenCursor;
    case vbArrowHourglass:
      return Qt::BusyCursor;
    case vbArrowQuestion:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The desktop's primary screen; the pointer is one application-wide override cursor of ours, so
// every window shows it, and the default value removes it again.
class DesktopScreen : public ScreenService {
 public:
  QSize sizePixels() const override {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().size() : QSize(0, 0);
  }
  int mousePointer() const override { return pointer_; }
  void setMousePointer(int value) override {
    pointer_ = value;
    if (!qGuiApp) return;
    if (value == vbDefault) {
      if (overridden_) QGuiApplication::restoreOverrideCursor();
      overridden_ = false;
    } else if (overridden_) {
      QGuiApplication::changeOverrideCursor(QCursor(cursorShape(value)));
    } else {
      QGuiApplication::setOverrideCursor(QCursor(cursorShape(value)));
      overridden_ = true;
    }
  }

 private:
  int pointer_ = vbDefault;
  bool overridden_ = false;
};

ScreenService* installedScreen = nullptr;

ScreenService& screen() {
  static DesktopScreen desktop;
  return installedScreen ? *installedScreen : desktop;
}

}  // namespace

int screenWidthTwips() {
  return screen().sizePixels().width() * kTwipsPerPixel;
}

int screenHeightTwips() {
  return screen().sizePixels().height() * kTwipsPerPixel;
}

int mousePointer() {
  return screen().mousePointer();
}

void setMousePointer(int value) {
  if (value < vbDefault || value > vbSizeAll) raiseError(err::InvalidPropertyValue);
  screen().setMousePointer(value);
}

ScreenService* installScreenService(ScreenService* service) {
  return std::exchange(installedScreen, service);
}

}  // namespace runtime
