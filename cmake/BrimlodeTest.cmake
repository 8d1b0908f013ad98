# brimlode_add_test(<name> SOURCES <files...> LIBS <targets...> [QT])
# Builds one GoogleTest executable and registers each of its test cases with CTest as a test of its
# own, named <name>.<Suite>.<Case>, so that a failure names its case and `ctest -R <name>` still runs the
# whole executable. The executable's main (tests/common/) puts it into its sandbox before anything
# else: HOME, XDG folders, TEMP and TMPDIR inside build/test-sandbox/<name>/, a pinned locale and time
# zone, offscreen, so that no test ever touches the real home folder or the shared temporary folder,
# run by CTest or by hand. The cases of one executable share that sandbox, so they run one after the
# other, as they did in one process. Every test links the test support library (the recorders). QT
# gives the executable a main that creates a QApplication.
include(GoogleTest)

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
  brimlode_use_precompiled_headers(${name} TEST)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-sandbox/${name})
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST
                       PROPERTIES TIMEOUT 600 RESOURCE_LOCK ${name})
endfunction()
