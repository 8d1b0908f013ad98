// The one source of the targets that make the shared precompiled headers
// (cmake/BrimlodePrecompiledHeaders.cmake): it compiles the headers and nothing else.
