# Full-text search over fifty indexed databases.
brimlode_add_bench(fulltext_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/fulltext_bench.cpp)
