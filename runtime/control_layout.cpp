#include "runtime/control_layout.h"

#include <QLayout>
#include <QMetaProperty>
#include <QWidget>
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/error_box.h"
#include "runtime/rich_text_box.h"
#include "runtime/run_time_error.h"
#include "runtime/screen.h"

namespace runtime {

namespace {

const char* const kTabIndex = "TabIndex";

// A pixel measure in 16-bit twips; nothing when it does not fit.
std::optional<std::int16_t> twips(int pixels) {
  const long long value = static_cast<long long>(pixels) * kTwipsPerPixel;
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::optional<std::int16_t> tabIndexOf(const QWidget* control) {
  bool ok = false;
  const int value = control->property(kTabIndex).toInt(&ok);
  if (!ok || value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(value);
}

// The control's default value as text: the content box's text, else the widget's user property (a
// line's text, a button's state, a combo box's text), else its text property.
QString defaultText(const QWidget* control) {
  if (auto* box = qobject_cast<const RichTextBox*>(control)) return box->text();
  const QMetaProperty user = control->metaObject()->userProperty();
  if (user.isValid()) return user.read(control).toString();
  return control->property("text").toString();
}

int scaled(std::int16_t recordedTwips, double ratio) {
  return static_cast<int>(std::lround(recordedTwips * ratio / kTwipsPerPixel));
}

}  // namespace

std::vector<QWidget*> layoutControls(QWidget* window) {
  std::vector<QWidget*> controls;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->property(kTabIndex).isValid()) continue;
    // A dialog kept as the window's child is a window of its own: its controls are its own layout's.
    if (w->window() != window) continue;
    const QWidget* parent = w->parentWidget();
    if (parent && parent->layout() && parent->layout()->indexOf(w) >= 0) continue;
    controls.push_back(w);
  }
  return controls;
}

void ControlLayout::record(QWidget* window) {
  records_.clear();
  height_ = width_ = 0;
  for (QWidget* control : layoutControls(window)) {
    const auto index = tabIndexOf(control);
    const QRect g = control->geometry();
    const auto left = twips(g.x()), top = twips(g.y()), width = twips(g.width()), height = twips(g.height());
    if (!index || !left || !top || !width || !height) continue;
    records_.push_back({*index, defaultText(control), *left, *top, *width, *height});
  }
  try {
    const auto height = twips(window->height());
    if (!height) raiseError(err::Overflow);
    height_ = *height;
    const auto width = twips(window->width());
    if (!width) raiseError(err::Overflow);
    width_ = *width;
  } catch (...) {
    showFormErrorBox(currentError(), QStringLiteral("GetLocation"), QStringLiteral("Form1"));
  }
}

void ControlLayout::setFormatter(const QString& controlName, Formatter formatter) {
  formattedName_ = controlName;
  formatter_ = std::move(formatter);
}

std::int16_t ControlLayout::scaledFontSize() const {
  if (height_ == 0 || width_ == 0) return 0;
  if (std::trunc(heightRatio_) <= 0) return 0;
  return static_cast<std::int16_t>(std::floor(8 * heightRatio_));
}

void ControlLayout::apply(QWidget* window, const QString& controlName) {
  if (height_ == 0 || width_ == 0) return;
  heightRatio_ = static_cast<double>(window->height()) * kTwipsPerPixel / height_;
  widthRatio_ = static_cast<double>(window->width()) * kTwipsPerPixel / width_;
  const std::vector<QWidget*> controls = layoutControls(window);
  for (const ControlLocation& record : records_) {
    for (QWidget* control : controls) {
      if (tabIndexOf(control) != record.TabIndex) continue;
      if (!controlName.isEmpty() && control->objectName() != controlName) continue;
      control->setGeometry(scaled(record.Left, widthRatio_), scaled(record.Top, heightRatio_),
                           scaled(record.Width, widthRatio_), scaled(record.Height, heightRatio_));
      const int size = scaledFontSize();
      if (formatter_ && control->objectName() == formattedName_) {
        formatter_(control, size);
      } else if (size > 0) {
        // A size of 0 (the window lower than recorded) is refused, as the controls refuse it.
        QFont font = control->font();
        font.setPointSize(size);
        control->setFont(font);
      }
    }
  }
}

}  // namespace runtime
