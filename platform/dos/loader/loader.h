// The boot loader's parts, shared: the program's registers at its INT, what entry.S keeps and
// offers, and each file's calls. A file per job: serial.cpp (COM1 and the loader's messages),
// exit.cpp (ending the machine), far.cpp (memory of other segments), disk.cpp (the disk and its
// files), files.cpp (handles), memory.cpp (memory blocks), process.cpp (programs and EXEC),
// dos_call.cpp (int 21h's dispatch), main.cpp (start-up and CPU exceptions).
#pragma once

#include <cstdint>

#include "platform/dos/loader/disk.h"

// The program's registers at its INT (entry.S keeps them in this layout).
union Reg {
    std::uint32_t e;
    std::uint16_t x;
};
struct Frame {
    Reg eax, ebx, ecx, edx, esi, edi, ebp, esp;
    std::uint16_t ds, es, fs, gs, ss, ip, cs, flags;
};
static_assert(sizeof(Frame) == 48, "entry.S's offsets");

extern "C" {
extern Frame g_frame;  // the program that made the INT, or the one resume() goes to
extern std::uint32_t g_bios_vector_0c, g_bios_vector_0d;
extern std::uint16_t g_exception;
extern std::uint8_t boot_drive;
void int21_entry();
void int20_entry();
void exception_00();
void exception_06();
void exception_0c();
void exception_0d();
[[noreturn]] void resume();
void far_copy(unsigned dst_seg, unsigned dst_off, unsigned src_seg, unsigned src_off, unsigned n);
[[noreturn]] void loader_main();
void dos_call();
[[noreturn]] void exception_report();
}

namespace loader {

constexpr std::uint16_t kFirstSegment = 0x1000;  // above the loader, which ends below 64 KiB
constexpr std::uint16_t kCarry = 0x0001;
constexpr std::uint8_t kLoaderFailure = 255;

// The program's registers, as int 21h reads and answers them.
inline std::uint16_t& ax() { return g_frame.eax.x; }
inline std::uint16_t& bx() { return g_frame.ebx.x; }
inline std::uint16_t& cx() { return g_frame.ecx.x; }
inline std::uint16_t& dx() { return g_frame.edx.x; }
inline void ok() { g_frame.flags &= static_cast<std::uint16_t>(~kCarry); }
inline void error(std::uint16_t code) {
    ax() = code;
    g_frame.flags |= kCarry;
}

// serial.cpp
void serial_init();
void serial_put(char c);
void serial_far(std::uint16_t seg, std::uint16_t off, unsigned n);
void serial_drain();
void hex(unsigned v, int digits, char* out);
void say(const char* a, const char* b = "", const char* c = "");

// exit.cpp
[[noreturn]] void end_machine(std::uint8_t status);
[[noreturn]] void fatal(const char* a, const char* b = "", const char* c = "");

// far.cpp
inline std::uint16_t near_offset(const void* p) { return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p)); }
void to_far(std::uint16_t seg, std::uint16_t off, const void* src, unsigned n);
void from_far(void* dst, std::uint16_t seg, std::uint16_t off, unsigned n);
bool far_name(std::uint16_t seg, std::uint16_t off, char* out);
void set_vector(int n, std::uint32_t seg_off);
std::uint32_t get_vector(int n);

// disk.cpp
extern bootdisk::Header g_header;
extern bootdisk::Entry g_dir[bootdisk::kEntries];
void disk_init();
void save_directory();
int find(const char* name);
unsigned file_read(const bootdisk::Entry& e, std::uint32_t pos, std::uint16_t seg, std::uint16_t off, unsigned n);
void file_write(bootdisk::Entry& e, std::uint32_t pos, std::uint16_t seg, std::uint16_t off, unsigned n);

// files.cpp
void stdin_init();
void open_file(bool create);
void close_file();
void read_handle();
void write_handle();
void key();
void close_files_of(std::uint16_t psp);

// memory.cpp
void memory_init(std::uint16_t top);
std::uint16_t largest_gap(std::uint16_t* where);
bool add_block(std::uint16_t seg, std::uint16_t paras, std::uint16_t owner);
void free_blocks_of(std::uint16_t owner);
void allocate_memory();
void free_memory();
void resize_memory();

// process.cpp
std::uint16_t current_psp();
[[noreturn]] void run_next();
[[noreturn]] void end_process(std::uint8_t status);
void exec();
void child_status();

}  // namespace loader
