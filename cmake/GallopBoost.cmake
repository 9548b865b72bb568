# Boost.Asio and Boost.Beast compiled once, in gallop_boost_src, instead of inline in every file
# that includes them: their non-template code took a third of the compile time of each of those
# files (docs/performance.md). Every target that links Boost::boost gets the switch, so no file
# sees both forms.
find_package(Boost REQUIRED)

set(_gallop_boost_src ${PROJECT_BINARY_DIR}/generated/boost_src.cpp)
file(GENERATE OUTPUT ${_gallop_boost_src} CONTENT
     "// Written by CMake: the compiled part of Asio and Beast (cmake/GallopBoost.cmake).\n#include <boost/asio/impl/src.hpp>\n#include <boost/beast/src.hpp>\n")
add_library(gallop_boost_src STATIC ${_gallop_boost_src})
set(_gallop_boost_switches BOOST_ASIO_SEPARATE_COMPILATION BOOST_BEAST_SEPARATE_COMPILATION)
target_compile_definitions(gallop_boost_src PRIVATE ${_gallop_boost_switches})
target_include_directories(gallop_boost_src SYSTEM PRIVATE
                           $<TARGET_PROPERTY:Boost::headers,INTERFACE_INCLUDE_DIRECTORIES>)
set_property(TARGET Boost::headers APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS
             ${_gallop_boost_switches})
set_property(TARGET Boost::headers APPEND PROPERTY INTERFACE_LINK_LIBRARIES gallop_boost_src)
