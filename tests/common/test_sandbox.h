#pragma once

// Puts the running test program into its own sandbox, before anything reads the environment: HOME,
// XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR, TEMP and TMPDIR inside
// <build>/test-sandbox/<program>/ (BRIMLODE_TEST_SANDBOX names that folder), the locale en_US.UTF-8
// and the time zone UTC, and the offscreen platform unless another is asked for. A program asked for
// one suite or one case (--gtest_filter=Suite.* or Suite.Case, as CTest runs them) takes a sandbox of
// its own below that folder (Suite._, Suite.Case), so that the suites of one program can run side by
// side.
// Both test mains call it first, so a test program run by CTest or by hand meets the same surroundings.
void enterTestSandbox(int argc, char** argv);
