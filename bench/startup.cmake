# Start-up: the main window loaded on the sample installation until it shows the client's document.
brimlode_add_bench(startup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp LIBS main_window)
