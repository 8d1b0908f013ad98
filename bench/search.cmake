# Formula selection (NotesDatabase.Search) and views over 100,000 realistic documents.
brimlode_add_bench(search_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp)
brimlode_add_bench(view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_bench.cpp)
