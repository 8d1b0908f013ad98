#pragma once

#include <QSize>

namespace runtime {

// Window geometry is kept in twips, as the forms were laid out; one pixel is 15 twips.
inline constexpr int kTwipsPerPixel = 15;

// Mouse pointer values as the forms use them.
enum : int {
  vbDefault = 0,
  vbArrow = 1,
  vbCrosshair = 2,
  vbIbeam = 3,
  vbIconPointer = 4,
  vbSizePointer = 5,
  vbSizeNESW = 6,
  vbSizeNS = 7,
  vbSizeNWSE = 8,
  vbSizeWE = 9,
  vbUpArrow = 10,
  vbHourglass = 11,
  vbNoDrop = 12,
  vbArrowHourglass = 13,
  vbArrowQuestion = 14,
  vbSizeAll = 15
};

// The screen the windows are placed on and the program-wide mouse pointer.
class ScreenService {
 public:
  virtual ~ScreenService() = default;
  virtual QSize sizePixels() const = 0;
  virtual int mousePointer() const = 0;
  // Called with a value already checked by setMousePointer().
  virtual void setMousePointer(int value) = 0;
};

int screenWidthTwips();
int screenHeightTwips();
inline int twipsPerPixel() {
  return kTwipsPerPixel;
}
int mousePointer();
// Values 0 to 15; any other value raises error 380 and leaves the pointer as it was.
void setMousePointer(int value);

// Puts a screen in place of the desktop's (nullptr restores the desktop's) and returns the one it
// replaces; tests install a recorder to set the screen's size and see the pointer's history.
ScreenService* installScreenService(ScreenService* service);

}  // namespace runtime
