# The database operations window's own handlers: bulk copy of a view and full-text search over many
# databases, driven through the window as a user drives it.
brimlode_add_bench(replic_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/replic_bench.cpp LIBS db_operations Qt6::Widgets)
