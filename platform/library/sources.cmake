# The graphics library's own sources: one list for every build that compiles the library (the
# desktop build, the DOS build and the clipping fuzz target). Each adds the triplex table that
# tools/hershey generates, GIORNATA_TRIPLEX_SOURCE.
set(GIORNATA_LIBRARY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/disc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/floodfill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font8x8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp)
