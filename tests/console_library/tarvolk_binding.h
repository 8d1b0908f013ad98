#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/library_binding.h"

// RemoteCommand of libTarvolk.so, bound by the library's file name.
using RemoteCommandFn = std::uint16_t(const char* server, const char* command, char* reply);

inline RemoteCommandFn* remoteCommand() {
  static runtime::SharedLibrary tarvolk(QStringLiteral("libTarvolk.so"));
  return tarvolk.bind<RemoteCommandFn>("RemoteCommand");
}

// The caller's reply buffer: 32,767 blanks and a NUL, followed by guard bytes that must stay as they
// are.
struct ReplyBuffer {
  static constexpr std::size_t kChars = 32767;
  static constexpr std::size_t kGuard = 64;
  std::vector<char> bytes;

  ReplyBuffer() : bytes(kChars + 1 + kGuard, '#') {
    std::fill(bytes.begin(), bytes.begin() + kChars, ' ');
    bytes[kChars] = '\0';
  }
  char* data() { return bytes.data(); }
  // The text before the first NUL.
  std::string text() const { return std::string(bytes.data()); }
  bool untouched() const { return bytes == ReplyBuffer().bytes; }
  bool guardIntact() const {
    return std::all_of(bytes.begin() + kChars + 1, bytes.end(), [](char c) { return c == '#'; });
  }
};
