# The main window's design listing and its collection batch, through the program's own code.
brimlode_add_bench(collection_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/collection_bench.cpp
                   LIBS main_window notes_access Qt6::Widgets)
