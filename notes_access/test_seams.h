#pragma once

#include <QString>
#include <functional>

// Seams for tests and benchmarks: they reset or look into the shared module's private state, or point
// the C API binding somewhere else. Only tests and benchmarks include this header; the program never
// calls what it declares, so nothing here may be needed for the program to run.
namespace Globals {

// Puts every entry of the program-wide state back to its initial value and closes every open hourglass
// request, as at program start.
void resetState();

// The open hourglass requests of SetMousePtr, and a fresh start with none open.
int BusyCount();
void ResetBusyCount();

}  // namespace Globals

namespace Globals::capi {

// The file the C API functions are bound from: "libnnotes.so" by default, found as the runtime's
// library binding finds libraries (the program's folder first). A name with a folder in it is loaded
// from there alone. Changing it forgets every function bound so far; a library once loaded stays
// loaded.
void setLibraryFileName(const QString& fileName);
QString libraryFileName();

// Where a function's address comes from: the export of that name, or nullptr when there is none (which
// the caller raises as error 453). By default the library above answers. A resolver put in front may
// count or fail calls, and ask libraryExport for the real functions behind it; an empty resolver
// restores the default. Changing it forgets every function bound so far.
using ExportResolver = std::function<void*(const char* exportName)>;
void setExportResolver(ExportResolver resolver);

}  // namespace Globals::capi
