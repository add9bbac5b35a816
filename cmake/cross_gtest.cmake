# GoogleTest for a cross build, where no GoogleTest built for the target exists to be found: Debian's
# sources (libgtest-dev puts them in /usr/src/googletest), built here with the cross compiler, as
# the targets find_package(GTest) gives natively.
if(NOT EXISTS ${GIORNATA_GTEST_SOURCE}/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest's sources are not in ${GIORNATA_GTEST_SOURCE}: install Debian's "
    "libgtest-dev (apt-get install libgtest-dev), or set GIORNATA_GTEST_SOURCE.")
endif()
find_package(Threads REQUIRED)
add_library(giornata_gtest STATIC ${GIORNATA_GTEST_SOURCE}/src/gtest-all.cc)
target_include_directories(giornata_gtest SYSTEM PUBLIC ${GIORNATA_GTEST_SOURCE}/include
  PRIVATE ${GIORNATA_GTEST_SOURCE})
target_link_libraries(giornata_gtest PUBLIC Threads::Threads)
add_library(GTest::gtest ALIAS giornata_gtest)

# GoogleTest's own main; GTest::gtest_main is chosen by tests/ (a machine may run the cases on a
# thread of its own instead).
add_library(giornata_gtest_default_main STATIC ${GIORNATA_GTEST_SOURCE}/src/gtest_main.cc)
target_link_libraries(giornata_gtest_default_main PUBLIC giornata_gtest)
