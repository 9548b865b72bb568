# Where `cmake --install` puts the programs and their assets (bin/ and share/gallop/assets), and
# the paths a program needs to find its assets from where it runs: the installed layout relative
# to the program, and the build tree's source assets.
include(GNUInstallDirs)

set(GALLOP_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/gallop/assets)
file(RELATIVE_PATH GALLOP_ASSETS_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/gallop/assets)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_paths.h.in
               ${PROJECT_BINARY_DIR}/generated/gallop/build_paths.h @ONLY)
add_library(gallop_build_paths INTERFACE)
target_include_directories(gallop_build_paths INTERFACE ${PROJECT_BINARY_DIR}/generated)

# The programs and the data they read; libraries, tests and benchmarks stay in the build tree.
function(gallop_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${GALLOP_ASSETS_INSTALL_DIR})
endfunction()
