# The host GCC as a compiler for real-mode DOS: -m16 code (32-bit operands and addresses under
# 16-bit segments), freestanding, linked by GNU ld into a flat binary at offset 100h.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
# No C library to link a test program against.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(giornata_dos_flags
  "-m16 -march=i386 -Os -ffreestanding -fno-pic -fno-pie -fno-stack-protector -fcf-protection=none"
  " -fno-asynchronous-unwind-tables -fno-unwind-tables -mpreferred-stack-boundary=2"
  " -ffunction-sections -fdata-sections -fno-tree-loop-distribute-patterns")
string(CONCAT giornata_dos_flags ${giornata_dos_flags})
set(CMAKE_C_FLAGS_INIT "${giornata_dos_flags}")
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")
# The shared code includes <cstdint>; libstdc++'s would pull in glibc's 32-bit stubs, absent
# without multilib, so the DOS build has a few freestanding headers of its own instead.
set(CMAKE_CXX_FLAGS_INIT
  "${giornata_dos_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit -nostdinc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none -Wl,--no-warn-rwx-segments")
