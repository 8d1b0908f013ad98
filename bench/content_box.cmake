# The main window's content box on large texts: search hits coloured by the field viewer, and a
# formula result of many values appended through the box and its history.
brimlode_add_bench(content_box_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/content_box_bench.cpp
                   LIBS main_window notes_access Qt6::Widgets)
