# Every target of the project compiles with the same strict warnings, as errors.
function(gallop_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion
                                           -Wno-sign-conversion -Werror)
endfunction()

# A project library: sources listed by the caller, headers found through src/.
function(gallop_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  gallop_target_warnings(${name})
endfunction()

# One test binary per folder; ctest sees every test case on its own.
function(gallop_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gallop_target_warnings(${name})
  # Parameterised cases are named by their suites' name generators; CMake's value printing
  # would append the raw bytes of a parameter struct to the name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "GALLOP_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()
