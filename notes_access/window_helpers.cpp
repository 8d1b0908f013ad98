#include "notes_access/window_helpers.h"

#include <QWidget>
#include <QtGlobal>
#include <cstdint>

#include "notes_access/test_seams.h"
#include "runtime/error_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"

namespace Globals {

namespace {

std::int16_t busyCount = 0;

int pixels(int twips) {
  return qRound(static_cast<double>(twips) / runtime::kTwipsPerPixel);
}

}  // namespace

int CenteredTwips(int screenTwips, int windowTwips) {
  return screenTwips / 2 - windowTwips / 2;
}

void CenterForm(QWidget* form) {
  try {
    SetMousePtr(runtime::vbHourglass);
    if (!form) runtime::raiseError(runtime::err::ObjectNotSet);
    const QRect frame = form->frameGeometry();
    const int top = CenteredTwips(runtime::screenHeightTwips(), frame.height() * runtime::kTwipsPerPixel);
    const int left = CenteredTwips(runtime::screenWidthTwips(), frame.width() * runtime::kTwipsPerPixel);
    form->move(pixels(left), pixels(top));
    SetMousePtr(runtime::vbDefault);
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("CenterForm"));
  }
}

void SetMousePtr(int pointer) {
  try {
    if (pointer == runtime::vbHourglass) {
      if (busyCount == INT16_MAX) runtime::raiseError(runtime::err::Overflow);
      ++busyCount;
    } else if (pointer == runtime::vbDefault) {
      if (busyCount > 0) --busyCount;
    } else {
      runtime::setMousePointer(pointer);
      return;
    }
    runtime::setMousePointer(busyCount >= 1 ? runtime::vbHourglass : runtime::vbDefault);
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("SetMousePtr"));
  }
}

// Test seams (test_seams.h).

int BusyCount() {
  return busyCount;
}

void ResetBusyCount() {
  busyCount = 0;
}

void StayNotOnTop(QWidget* form) {
  try {
    if (!form) runtime::raiseError(runtime::err::ObjectNotSet);
    if (form->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    const bool visible = form->isVisible();
    const QPoint position = form->pos();
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing a window's flags hides it; it comes back where it was.
    if (visible) {
      form->move(position);
      form->show();
    }
  } catch (...) {
    runtime::showModuleErrorBox(runtime::currentError(), QStringLiteral("StayNotOnTop"));
  }
}

}  // namespace Globals
