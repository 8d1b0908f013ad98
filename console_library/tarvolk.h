/* libTarvolk.so: sends one console command to a server and hands the reply back.
 *
 * The caller initialises the Notes C API (NotesInitExtended) before the call and terminates it
 * (NotesTerm) after; the library never does either and keeps no state between calls. */
#ifndef TARVOLK_H
#define TARVOLK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The most reply characters written into the caller's buffer, which holds one byte more for the NUL. */
#define TARVOLK_REPLY_CHARS 32767

/* Sends command to server (both NUL-terminated, passed as they stand) and copies the server's reply,
 * at most TARVOLK_REPLY_CHARS bytes, byte for byte into reply, followed by a NUL. Returns the number
 * of bytes copied: 0 for an empty reply and for any failure, in which case reply is left untouched.
 * The reply memory the server's answer arrived in is freed before the call returns. */
__attribute__((visibility("default"))) uint16_t RemoteCommand(const char* server, const char* command,
                                                              char* reply);

#ifdef __cplusplus
}
#endif

#endif
