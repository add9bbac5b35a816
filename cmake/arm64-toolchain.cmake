# Debian's cross compiler for 64-bit ARM Linux (g++-aarch64-linux-gnu), the target's libraries
# from /usr/aarch64-linux-gnu. Test programs run under user-mode QEMU (qemu-user-static), which
# finds the target's dynamic loader and libraries there too.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(giornata_target aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${giornata_target}-gcc)
set(CMAKE_CXX_COMPILER ${giornata_target}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${giornata_target})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(GIORNATA_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64
  DOC "User-mode QEMU for arm64 (Debian's qemu-user-static)")
if(GIORNATA_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${GIORNATA_QEMU_AARCH64};-L;/usr/${giornata_target})
endif()
