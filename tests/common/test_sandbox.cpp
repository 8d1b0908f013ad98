#include "tests/common/test_sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// The tests the arguments ask for, as a folder name: one case (Suite.Case) or one suite (Suite.*), as
// CTest runs them; empty when they ask for all, or for several patterns or exclusions.
std::string askedFor(int argc, char** argv) {
  const std::string_view option = "--gtest_filter=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with(option)) continue;
    std::string name(arg.substr(option.size()));
    if (name.empty() || name.find_first_of(":-") != std::string::npos) return {};
    // A parameterised test's name holds slashes; a suite's filter ends in a star.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '*' || c == '?'; }, '_');
    return name;
  }
  return {};
}

}  // namespace

void enterTestSandbox(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The program lies in <build>/bin/; its sandbox is <build>/test-sandbox/<program>/.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  fs::path sandbox = program.parent_path().parent_path() / "test-sandbox" / program.filename();
  if (const std::string name = askedFor(argc, argv); !name.empty()) sandbox /= name;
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
