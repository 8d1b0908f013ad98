# The libraries that the library binding tests load: libbinding_fixture.so beside the test program, and
# a second one of the same name with another answer in bin/binding_fixture_other/.
add_library(binding_fixture SHARED ${CMAKE_CURRENT_LIST_DIR}/binding_fixture.c)
set_target_properties(binding_fixture PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_library(binding_fixture_other SHARED ${CMAKE_CURRENT_LIST_DIR}/binding_fixture.c)
target_compile_definitions(binding_fixture_other PRIVATE FIXTURE_ANSWER=7)
set_target_properties(binding_fixture_other PROPERTIES OUTPUT_NAME binding_fixture
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/binding_fixture_other)

add_dependencies(runtime_tests binding_fixture binding_fixture_other)
target_compile_definitions(runtime_tests PRIVATE BRIMLODE_BINDING_FIXTURE)
