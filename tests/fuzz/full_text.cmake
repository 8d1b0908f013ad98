# Full-text queries: the parser, the translation to FTS5 and the matcher of the scan.
brimlode_add_fuzzer(fuzz_full_text_query
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_full_text_query.cpp
    ${BRIMLODE_SOURCE_DIR}/notes_platform/automation/full_text_query.cpp
  LIBS Qt6::Core SQLite::SQLite3)
