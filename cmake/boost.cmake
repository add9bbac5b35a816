# Boost.Multiprecision, header-only: the software extended type (graphics/esteso_software.h).
# Its headers are the same for every CPU, so a cross build uses the build machine's; they are
# reached through a folder that holds nothing but boost/, so that no other header of the build
# machine can be picked up in place of the target's.
find_path(GIORNATA_BOOST_INCLUDE_DIR boost/multiprecision/cpp_bin_float.hpp
  PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  DOC "Where boost/multiprecision is (Debian's libboost-dev)")
if(NOT GIORNATA_BOOST_INCLUDE_DIR)
  message(FATAL_ERROR "Boost.Multiprecision not found: apt-get install libboost-dev, "
                      "or set GIORNATA_BOOST_INCLUDE_DIR to the folder that holds boost/")
endif()
set(giornata_boost_dir ${CMAKE_BINARY_DIR}/boost-include)
file(MAKE_DIRECTORY ${giornata_boost_dir})
file(CREATE_LINK ${GIORNATA_BOOST_INCLUDE_DIR}/boost ${giornata_boost_dir}/boost SYMBOLIC)
add_library(giornata_boost INTERFACE)
target_include_directories(giornata_boost SYSTEM INTERFACE ${giornata_boost_dir})
