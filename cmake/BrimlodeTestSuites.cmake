# Run by CTest, before the tests (see brimlode_add_test): lists the suites of a GoogleTest executable and
# writes one CTest test for each into a file that CTest then reads.
function(brimlode_write_suite_tests executable prefix out)
  execute_process(COMMAND "${executable}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                  TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${executable} --gtest_list_tests failed (${result}):\n${listing}")
  endif()
  # A suite is a line of its own, "Suite." (parameterised: "Prefix/Suite." or "Suite/0."), followed by
  # its cases indented; the comments after " #" name parameters, which may hold list brackets.
  string(REGEX REPLACE " +#[^\n]*" "" listing "${listing}")
  string(REGEX REPLACE "[][;]" "_" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND script "add_test([==[${prefix}.${suite}]==] [==[${executable}]==] [==[--gtest_filter=${suite}.*]==])\n"
                           "set_tests_properties([==[${prefix}.${suite}]==] PROPERTIES TIMEOUT 600)\n")
    endif()
  endforeach()
  file(WRITE "${out}" "${script}")
endfunction()
