// Test main for executables that create widgets: one QApplication for the whole run.
#include <gtest/gtest.h>
#include <QApplication>

#include "tests/common/test_sandbox.h"

int main(int argc, char** argv) {
  enterTestSandbox(argc, argv);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
