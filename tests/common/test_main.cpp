// Test main for executables without widgets.
#include <gtest/gtest.h>

#include "tests/common/test_sandbox.h"

int main(int argc, char** argv) {
  enterTestSandbox(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
