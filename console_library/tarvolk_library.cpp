// libTarvolk.so: one console command to a server through five functions of the Notes C API.
#include "console_library/tarvolk.h"

#include <cstring>

#include "notes_platform/capi/notes_capi.h"

namespace {

constexpr WORD kCanonicalNameSize = 256;

}  // namespace

extern "C" uint16_t RemoteCommand(const char* server, const char* command, char* reply) {
  DHANDLE hServerResponse = NULLHANDLE;

  char szCanonServerName[kCanonicalNameSize];
  if (DNCanonicalize(0, nullptr, server, szCanonServerName, kCanonicalNameSize, nullptr) != NOERROR)
    return 0;  // nothing sent, nothing allocated

  if (NSFRemoteConsole(szCanonServerName, command, &hServerResponse) != NOERROR) {
    // A failing console call may still hand back memory; it is ours to free.
    if (hServerResponse != NULLHANDLE) OSMemFree(hServerResponse);
    return 0;
  }

  const auto* text = static_cast<const char*>(OSLockObject(hServerResponse));
  std::size_t length = 0;
  if (text) {
    // The reply is NUL-terminated; only its first TARVOLK_REPLY_CHARS bytes fit the caller's buffer.
    const void* end = std::memchr(text, '\0', TARVOLK_REPLY_CHARS);
    length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : TARVOLK_REPLY_CHARS;
    std::memcpy(reply, text, length);
    reply[length] = '\0';
    OSUnlockObject(hServerResponse);
  }
  OSMemFree(hServerResponse);
  return static_cast<uint16_t>(length);
}
