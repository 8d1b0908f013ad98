# brimlode_add_test(<name> SOURCES <files...> LIBS <targets...> [QT])
# Builds one GoogleTest executable and registers it with CTest. Every test runs offscreen with a
# pinned locale and time zone, and with HOME, XDG folders, TEMP and TMPDIR inside the build tree, so
# that no test ever touches the real home folder or the shared temporary folder. Every test links the
# test support library (the recorders). QT gives the executable a main that creates a QApplication.
function(brimlode_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${name} PRIVATE brimlode_test_main_qt)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock brimlode_test_support ${T_LIBS})
  set(sandbox ${CMAKE_BINARY_DIR}/test-sandbox/${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=en_US.UTF-8;LC_ALL=en_US.UTF-8;TZ=UTC;HOME=${sandbox}/home;XDG_DATA_HOME=${sandbox}/data;XDG_CONFIG_HOME=${sandbox}/config;XDG_RUNTIME_DIR=${sandbox}/run;TEMP=${sandbox}/temp;TMPDIR=${sandbox}/temp;BRIMLODE_TEST_SANDBOX=${sandbox}"
    TIMEOUT 600)
  file(MAKE_DIRECTORY ${sandbox}/home ${sandbox}/data ${sandbox}/config ${sandbox}/run ${sandbox}/temp)
endfunction()
