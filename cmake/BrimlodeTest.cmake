# brimlode_add_test(<name> SOURCES <files...> LIBS <targets...> [QT])
# Builds one GoogleTest executable and registers each of its test suites with CTest as a test of its
# own, named <name>.<Suite>, so that a failure names its suite (and the output its case), `ctest -R
# <name>` still runs the whole executable and `ctest --rerun-failed` runs only the suites that failed.
# The suites are listed when CTest starts, from the executable as built. One test per case would name
# the case itself, but every case would then pay a process's start and its suite's set-up: about
# eight times the CPU time of the whole run, with 900 cases. The executable's main (tests/common/) puts
# it into its sandbox before anything else: HOME, XDG folders, TEMP and TMPDIR inside
# build/test-sandbox/<name>/ (one folder further down for each suite CTest runs, so that the suites of
# one executable run side by side), a pinned locale and time zone, offscreen, so that no test ever
# touches the real home folder or the shared temporary folder, run by CTest or by hand. Every test
# links the test support library (the recorders). QT gives the executable a main that creates a
# QApplication.
set(BRIMLODE_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/BrimlodeTestSuites.cmake)

function(brimlode_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE brimlode_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE brimlode_test_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock Qt6::Test brimlode_test_support ${T_LIBS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-sandbox/${name})

  # CTest reads this file first: it lists the suites anew when the executable is newer than the list.
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include} CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
  if(NOT EXISTS [==[${suites}]==] OR NOT [==[${suites}]==] IS_NEWER_THAN [==[$<TARGET_FILE:${name}>]==])
    include([==[${BRIMLODE_TEST_SUITES_SCRIPT}]==])
    brimlode_write_suite_tests([==[$<TARGET_FILE:${name}>]==] ${name} [==[${suites}]==])
  endif()
  include([==[${suites}]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
