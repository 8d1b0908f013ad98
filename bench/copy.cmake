# Bulk copy as the operations window does it, through the automation classes.
brimlode_add_bench(copy_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/copy_bench.cpp)
