#pragma once

#include "notes_platform/capi/notes_capi.h"

// The Notes C API as the program calls it: every function of libnnotes.so's C face, under its own
// name, bound by name at its first call. A library that cannot be found fails that call with run-time
// error 53, one that lacks the function with 453 (48 for a file that is no library). The program never
// links the library, so it starts and shows its windows without it.
//
// Call these, not the C declarations of notes_capi.h (which only lend their types): those are not
// linked into the program. Called from the main thread.
namespace Globals::capi {

// The export of that name in the library the functions are bound from (libnnotes.so, found as the
// runtime's library binding finds libraries: the program's folder first), loading it first; raises 53,
// 48 or 453 as above. The automation factory and the sample installation's builder are bound through it
// too, so the program loads the platform's library in this one place.
void* libraryExport(const char* exportName);

// Start and end (counted: every NotesInitExtended needs its NotesTerm).
STATUS NotesInitExtended(int argc, char** argv);
STATUS NotesTerm();

// Memory
void* OSLockObject(DHANDLE handle);
BOOL OSUnlockObject(DHANDLE handle);
STATUS OSMemFree(DHANDLE handle);

// Text, statuses, time and on-disk structures
WORD OSTranslate(WORD mode, const char* in, WORD inLength, char* out, WORD outLength);
WORD OSLoadString(HMODULE module, STATUS code, char* buffer, WORD bufferLength);
STATUS ODSReadMemory(void** source, WORD type, void* dest, WORD iterations);
STATUS ConvertTIMEDATEToText(const INTLFORMAT* intlFormat, const TFMT* textFormat, const TIMEDATE* time,
                             char* buffer, WORD bufferLength, WORD* textLength);
WORD ListGetNumEntries(const void* list, BOOL prefixDataType);
STATUS ListGetText(const void* list, BOOL prefixDataType, WORD entry, char** text, WORD* textLength);

// Databases, notes and items
STATUS OSPathNetConstruct(const char* portName, const char* serverName, const char* fileName, char* pathName);
STATUS NSFDbOpen(const char* pathName, DBHANDLE* db);
STATUS NSFDbClose(DBHANDLE db);
STATUS NSFDbCreate(const char* pathName, USHORT dbClass, BOOL force);
STATUS NSFNoteOpen(DBHANDLE db, NOTEID noteId, WORD openFlags, NOTEHANDLE* note);
STATUS NSFNoteClose(NOTEHANDLE note);
STATUS NSFNoteDelete(DBHANDLE db, NOTEID noteId, WORD updateFlags);
STATUS NSFItemInfo(NOTEHANDLE note, const char* itemName, WORD nameLength, BLOCKID* item, WORD* dataType,
                   BLOCKID* value, DWORD* valueLength);
STATUS NIFFindDesignNote(DBHANDLE db, const char* name, WORD noteClass, NOTEID* noteId);

// Formulas
STATUS NSFFormulaCompile(const char* formulaName, WORD formulaNameLength, const char* formulaText,
                         WORD formulaTextLength, FORMULAHANDLE* formula, WORD* formulaLength,
                         STATUS* compileError, WORD* compileErrorLine, WORD* compileErrorColumn,
                         WORD* compileErrorOffset, WORD* compileErrorLength);
STATUS NSFComputeStart(WORD flags, void* compiledFormula, HCOMPUTE* compute);
STATUS NSFComputeEvaluate(HCOMPUTE compute, NOTEHANDLE note, DHANDLE* result, WORD* resultLength,
                          BOOL* noteMatchesFormula, BOOL* noteShouldBeDeleted, BOOL* noteModified);
STATUS NSFComputeStop(HCOMPUTE compute);

// Servers and names
STATUS NSGetServerList(const char* portName, DHANDLE* serverList);
STATUS DNCanonicalize(DWORD flags, const char* templateName, const char* inName, char* outName, WORD outSize,
                      WORD* outLength);
STATUS NSFRemoteConsole(const char* serverName, const char* command, DHANDLE* response);

}  // namespace Globals::capi
