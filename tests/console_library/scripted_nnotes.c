/* A C API that answers as a test scripts it, under libnnotes.so's name, with the five functions
 * libTarvolk.so uses. It counts what it hands out and gets back, so a test sees what a call left
 * behind. One memory block at a time is enough for one console call. */
#include <stdlib.h>
#include <string.h>

#include "notes_platform/capi/notes_capi.h"

#define SCRIPT_API __attribute__((visibility("default")))

static STATUS canonicalizeStatus, consoleStatus;
static int memoryOnFailure;
static char* reply;
static int live, locks, consoleCalls;
static char lastServer[256];
static const DHANDLE kReplyHandle = 4242;

SCRIPT_API void ScriptConsole(STATUS canonicalize, STATUS console, int handMemoryOnFailure,
                              const char* replyText) {
  canonicalizeStatus = canonicalize;
  consoleStatus = console;
  memoryOnFailure = handMemoryOnFailure;
  free(reply);
  reply = strdup(replyText);
  live = locks = consoleCalls = 0;
  lastServer[0] = '\0';
}

SCRIPT_API int ScriptLiveBlocks(void) {
  return live;
}
SCRIPT_API int ScriptLocks(void) {
  return locks;
}
SCRIPT_API int ScriptConsoleCalls(void) {
  return consoleCalls;
}
SCRIPT_API const char* ScriptLastServer(void) {
  return lastServer;
}

STATUS DNCanonicalize(DWORD flags, const char* templateName, const char* inName, char* outName, WORD outSize,
                      WORD* outLength) {
  (void)flags;
  (void)templateName;
  (void)outLength;
  if (canonicalizeStatus != NOERROR) return canonicalizeStatus;
  if (strlen(inName) + 4 > outSize) return ERR_BUFFER_TOO_SMALL;
  strcpy(outName, "CN=");
  strcat(outName, inName);
  return NOERROR;
}

STATUS NSFRemoteConsole(const char* serverName, const char* command, DHANDLE* response) {
  (void)command;
  ++consoleCalls;
  strncpy(lastServer, serverName, sizeof lastServer - 1);
  *response = NULLHANDLE;
  if (consoleStatus == NOERROR || memoryOnFailure) {
    ++live;
    *response = kReplyHandle;
  }
  return consoleStatus;
}

void* OSLockObject(DHANDLE handle) {
  if (handle != kReplyHandle || live == 0) return NULL;
  ++locks;
  return reply;
}

BOOL OSUnlockObject(DHANDLE handle) {
  if (handle != kReplyHandle || locks == 0) return FALSE;
  --locks;
  return TRUE;
}

STATUS OSMemFree(DHANDLE handle) {
  if (handle != kReplyHandle || live == 0) return ERR_BAD_PARAM;
  --live;
  return NOERROR;
}
