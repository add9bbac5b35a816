# Debian's mingw-w64 GCC as the compiler of a 64-bit Windows program. The posix thread model,
# because the win32 one has no std::thread or std::mutex; everything linked statically, so the
# .exe needs no DLL beyond Windows' own. Tests run under Wine, through wine.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(giornata_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${giornata_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${giornata_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${giornata_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${giornata_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh)
