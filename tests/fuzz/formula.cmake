# The formula engine: its compiler and evaluator over any text.
file(GLOB FUZZ_FORMULA_SOURCES ${BRIMLODE_SOURCE_DIR}/notes_platform/formula/*.cpp)
# The adapters to the store (store_*.cpp) need the store; the engine does not.
list(FILTER FUZZ_FORMULA_SOURCES EXCLUDE REGEX "/store_[a-z_]*\\.cpp$")
brimlode_add_fuzzer(fuzz_formula
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_formula.cpp
    ${FUZZ_FORMULA_SOURCES}
  LIBS Qt6::Core ICU::uc ICU::data)
