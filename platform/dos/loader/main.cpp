// The boot loader that stands in for DOS on QEMU and Bochs: it runs the programs the disk's
// header names, one after another, with what our .COM programs use of DOS and no more: a PSP,
// int 20h and these int 21h functions:
//   07h key from standard input       09h text to standard output    25h/35h set/get a vector
//   3Ch/3Dh/3Eh/3Fh/40h create, open, close, read, write a file  (handles 1 and 2: COM1)
//   48h/49h/4Ah memory blocks         4Bh load and run a .COM child  4Ch exit   4Dh its status
// Anything else ends the run with a message naming the function. Standard output and error go
// to COM1; the loader's own messages go there too, each line starting "LOADER:". When the last
// program ends, its status goes to port E9h ("EXIT n": QEMU's debug console, Bochs's E9 hack),
// to QEMU's isa-debug-exit device at F4h and through Bochs's shutdown port 8900h, whichever the
// machine has. This file starts it and reports the CPU's exceptions; loader.h names the rest.
#include "platform/dos/boot.h"
#include "platform/dos/loader/loader.h"

using namespace loader;

extern "C" {
Frame g_frame;
std::uint32_t g_bios_vector_0c, g_bios_vector_0d;
}

extern "C" void exception_report() {
    char where[10];
    hex(g_frame.cs, 4, where);
    where[4] = ':';
    hex(g_frame.ip, 4, where + 5);
    const char* what = g_exception == 0x0D   ? "general protection fault (int 0Dh: an offset past FFFFh?) at "
                       : g_exception == 0x0C ? "stack fault (int 0Ch: an offset past FFFFh?) at "
                       : g_exception == 0x06 ? "invalid opcode (int 06h) at "
                                             : "divide error (int 00h) at ";
    fatal(what, where, "; the run ends");
}

extern "C" void loader_main() {
    serial_init();
    disk_init();

    std::uint16_t kib;
    asm volatile("int $0x12" : "=a"(kib));  // conventional memory in KiB
    memory_init(static_cast<std::uint16_t>(kib * 64));

    stdin_init();

    dos::cli();
    g_bios_vector_0c = get_vector(0x0C);
    g_bios_vector_0d = get_vector(0x0D);
    set_vector(0x21, near_offset(reinterpret_cast<const void*>(int21_entry)));
    set_vector(0x20, near_offset(reinterpret_cast<const void*>(int20_entry)));
    set_vector(0x00, near_offset(reinterpret_cast<const void*>(exception_00)));
    set_vector(0x06, near_offset(reinterpret_cast<const void*>(exception_06)));
    set_vector(0x0C, near_offset(reinterpret_cast<const void*>(exception_0c)));
    set_vector(0x0D, near_offset(reinterpret_cast<const void*>(exception_0d)));
    dos::sti();
    run_next();
}
