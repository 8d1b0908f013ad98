#pragma once

#include <gtest/gtest.h>
#include <functional>

#include "runtime/run_time_error.h"

// The run-time error that f raises, as the program's error traps see it; a test failure (and error 0)
// when it raises none.
inline runtime::RunTimeError failureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    return runtime::currentError();
  }
  ADD_FAILURE() << "no run-time error";
  return runtime::RunTimeError(0);
}

// The number of the run-time error that f raises, 0 when it raises none: for tables whose rows may or
// may not fail.
inline int errorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (...) {
    return runtime::currentError().number();
  }
  return 0;
}
