#pragma once

#include <QString>

namespace runtime {

// The numbered step a handler has reached. A handler numbers its steps 10, 20, 30 and so on in their
// order and reports the number with the error that breaks it off, so that the message tells where the
// run stopped. The number stays where the failing step set it: nothing resets it while an error unwinds.
class StepLine {
 public:
  explicit StepLine(int first) : number_(first) {}

  // Marks the step that begins now.
  void at(int number) { number_ = number; }
  int number() const { return number_; }

  // The error's description followed by the label and the step's number, as the handler's box shows it.
  QString describe(const QString& description, const QString& label) const {
    return description + label + QString::number(number_);
  }

 private:
  int number_;
};

}  // namespace runtime
