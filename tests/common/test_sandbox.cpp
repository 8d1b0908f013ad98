#include "tests/common/test_sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <string>

void enterTestSandbox() {
  namespace fs = std::filesystem;
  // The program lies in <build>/bin/; its sandbox is <build>/test-sandbox/<program>/.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  const fs::path sandbox = program.parent_path().parent_path() / "test-sandbox" / program.filename();
  const std::pair<const char*, const char*> folders[] = {
      {"HOME", "home"},           {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"},
      {"XDG_RUNTIME_DIR", "run"}, {"TEMP", "temp"},          {"TMPDIR", "temp"}};
  for (const auto& [name, folder] : folders) {
    const fs::path path = sandbox / folder;
    fs::create_directories(path);
    setenv(name, path.c_str(), 1);
  }
  // Qt wants the runtime folder to be the user's alone.
  fs::permissions(sandbox / "run", fs::perms::owner_all, fs::perm_options::replace);
  setenv("BRIMLODE_TEST_SANDBOX", sandbox.c_str(), 1);
  setenv("LANG", "en_US.UTF-8", 1);
  setenv("LC_ALL", "en_US.UTF-8", 1);
  setenv("TZ", "UTC", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}
