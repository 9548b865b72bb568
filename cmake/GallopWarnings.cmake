# Every target of the project compiles with the same strict warnings. They stop the build only
# where the project's own presets and CI ask for it (GALLOP_WARNINGS_AS_ERRORS): a packager's
# build or a newer compiler's new warning (GCC 12 at -O3 raises a false -Wrestrict inside
# std::string) must not stop everyone else's.
option(GALLOP_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (on in every preset)" OFF)

function(gallop_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion
                                           -Wno-sign-conversion
                                           $<$<BOOL:${GALLOP_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()

# Compiles a target's files in batches of eight, one compiler run per batch: the standard
# library, JSON, GoogleTest and the project's headers are then parsed and instantiated once per
# batch instead of once per file (docs/performance.md). The files of such a target must not
# reuse each other's file-local names (a clash shows as a "redefinition" error). A file with a
# coroutine keeps a compile command of its own for scripts/check-coroutines.
function(gallop_unity_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  foreach(source IN LISTS ARGN)
    file(READ ${source} text)
    if(text MATCHES "co_(await|yield|return)")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# A project library: sources listed by the caller, headers found through src/, compiled in
# unity batches.
function(gallop_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  gallop_target_warnings(${name})
  gallop_unity_batches(${name} ${ARGN})
endfunction()

# One test binary per folder; ctest sees every test case on its own.
#   gallop_test(name [UNITY] [COST seconds] [SLOW_E2E gtest-filter] sources...)
# UNITY compiles its files in batches of eight, one compiler run per batch: GoogleTest and the
# project's headers are then parsed and instantiated once per batch instead of once per file,
# which halves the binary's compile time (docs/performance.md). The files of such a binary must
# not reuse each other's file-local names (a clash shows as a "redefinition" error).
# COST is about how long one of its cases runs: ctest starts the costliest first, so on a
# small machine the long ones do not end up alone at the tail of the run.
# SLOW_E2E names the cases (a GoogleTest filter, patterns joined by ':') that play whole
# matches beyond the one the sanitizer build keeps: they carry the ctest label slow_e2e, which
# the sanitizer build's test preset leaves out (at -O0 under the sanitizers one such match
# takes minutes).
function(gallop_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "UNITY" "COST;SLOW_E2E" "")
  if(NOT arg_COST)
    set(arg_COST 0)
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  if(arg_UNITY)
    gallop_unity_batches(${name} ${arg_UNPARSED_ARGUMENTS})
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gallop_target_warnings(${name})
  # Parameterised cases are named by their suites' name generators; CMake's value printing
  # would append the raw bytes of a parameter struct to the name.
  set(discovery DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  set(properties ENVIRONMENT "GALLOP_BUILD_DIR=${PROJECT_BINARY_DIR}" COST ${arg_COST})
  if(arg_SLOW_E2E)
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "-${arg_SLOW_E2E}"
                         PROPERTIES ${properties})
    gtest_discover_tests(${name} ${discovery} TEST_FILTER "${arg_SLOW_E2E}"
                         PROPERTIES ${properties} LABELS slow_e2e)
  else()
    gtest_discover_tests(${name} ${discovery} PROPERTIES ${properties})
  endif()
endfunction()

# A test that needs a display: ctest runs it under an Xvfb server of its own
# (tests/support/xvfb-test), side by side with the others.
#   gallop_gl_test(name WIDTHxHEIGHT command [args...])
# Under the sanitizers, Mesa, the X client libraries and libdbus keep allocations until exit;
# the suppressions name only those libraries, so leaks in our own code are still reported (a
# test keeps the GL driver loaded until exit, so their stacks name the driver's module).
# GL tests draw many frames: they start early (COST) so they do not end the run alone.
function(gallop_gl_test name screen)
  find_program(XVFB Xvfb REQUIRED)
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/xvfb-test ${screen} ${ARGN})
  set_tests_properties(${name} PROPERTIES COST 20)
  if(GALLOP_SANITIZE)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/engine/gl/lsan.supp:print_suppressions=0")
  endif()
endfunction()
