# Boost.Multiprecision, header-only: the software extended type (graphics/esteso_software.h).
# The toolkit needs it where long double is not the x87's format; on an x87 only the tests that
# check the software type against the x87 use it. Its headers are the same for every CPU, so a
# cross build uses the build machine's, reached through a folder that holds nothing but boost/,
# so that no other header of the build machine can be picked up in place of the target's.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#if !(defined(__x86_64__) || defined(__i386__)) || __LDBL_MANT_DIG__ != 64
#error long double is not the x87 format
#endif
int main() { return 0; }]] GIORNATA_X87_LONG_DOUBLE)

find_path(GIORNATA_BOOST_INCLUDE_DIR boost/multiprecision/cpp_bin_float.hpp
  PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  DOC "Where boost/multiprecision is (Debian's libboost-dev)")
add_library(giornata_boost INTERFACE)
if(GIORNATA_BOOST_INCLUDE_DIR)
  set(giornata_boost_dir ${CMAKE_BINARY_DIR}/boost-include)
  file(MAKE_DIRECTORY ${giornata_boost_dir})
  file(CREATE_LINK ${GIORNATA_BOOST_INCLUDE_DIR}/boost ${giornata_boost_dir}/boost SYMBOLIC)
  target_include_directories(giornata_boost SYSTEM INTERFACE ${giornata_boost_dir})
elseif(NOT GIORNATA_X87_LONG_DOUBLE)
  message(FATAL_ERROR "Boost.Multiprecision not found, and this CPU's long double is not the x87's "
    "format, so the toolkit needs it: apt-get install libboost-dev, or set GIORNATA_BOOST_INCLUDE_DIR "
    "to the folder that holds boost/")
else()
  message(STATUS "Boost.Multiprecision not found: the software extended type's tests are left out "
    "(apt-get install libboost-dev)")
endif()
