#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace runtime {

// One control's place as recorded: its tab index (which finds the control again), its default value
// as text (kept, not used), and its geometry in twips relative to its container.
struct ControlLocation {
  std::int16_t TabIndex = 0;
  QString Text;
  std::int16_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// Keeps a window's controls in proportion when the window is resized: record() notes every control's
// place and the window's size once; apply() scales the notes by the ratio of the window's present size
// to the recorded one, so repeated resizing never accumulates rounding. Controls are the widgets that
// carry the "TabIndex" property; widgets that a Qt layout places (a main window's status bar) are left
// to it.
class ControlLayout {
 public:
  // Called for each scaled control of the given name after it was moved, in place of the font size
  // that the other controls get (the main window re-formats its content box this way).
  using Formatter = std::function<void(QWidget* control, int fontSize)>;

  // Notes every control's place and the window's height and width. A control whose place cannot be
  // read in 16-bit twips leaves no note. A window too large for 16-bit twips shows the standard error
  // box naming "GetLocation of Formular Form1" (the name every window gives it) and stays unrecorded,
  // so that apply() does nothing for it.
  void record(QWidget* window);

  // Scales every noted control (only those named controlName when it is not empty) and sets its font
  // size to scaledFontSize(), or hands it to the formatter of its name. A step that fails for a
  // control is skipped. Does nothing before record().
  void apply(QWidget* window, const QString& controlName = {});

  void setFormatter(const QString& controlName, Formatter formatter);

  // 8 times the height ratio, rounded down; 0 while unrecorded and when the window is lower than it
  // was at recording.
  std::int16_t scaledFontSize() const;

  double heightRatio() const { return heightRatio_; }
  double widthRatio() const { return widthRatio_; }

 private:
  // Test seam: tests read the notes through it (tests/common/control_layout_probe.h).
  friend class ControlLayoutProbe;

  std::vector<ControlLocation> records_;
  std::int16_t height_ = 0, width_ = 0;
  double heightRatio_ = 0, widthRatio_ = 0;
  QString formattedName_;
  Formatter formatter_;
};

// The widgets of a window that count as its controls, in the window's own order: its own, not those of
// the dialogs it keeps as its children.
std::vector<QWidget*> layoutControls(QWidget* window);

}  // namespace runtime
