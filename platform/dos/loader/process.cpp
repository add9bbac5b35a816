// Processes: the programs the disk's header names, run one after another, and the .COM
// children they start with EXEC, each with a PSP and a block of memory of its own.
#include "platform/dos/loader/loader.h"

using namespace bootdisk;

namespace loader {

namespace {

struct Process {
    std::uint16_t psp;
    Frame parent;  // the parent at its EXEC
};
constexpr int kDepth = 4;
Process g_process[kDepth];
int g_depth = 0;  // processes running; the current one is g_process[g_depth - 1]
int g_next_run = 0;
std::uint16_t g_child_status = 0;  // for 4Dh: AH how it ended (0: normally), AL its status

// Loads NAME as a .COM into a fresh block of all the largest gap's memory and makes it the
// current process, with the command tail given. 0, or a DOS error code.
int start_program(const char* name, std::uint16_t tail_seg, std::uint16_t tail_off) {
    const int file = find(name);
    if (file < 0) return 2;
    if (g_depth == kDepth) return 4;
    std::uint16_t seg;
    const std::uint16_t paras = largest_gap(&seg);
    const std::uint32_t need = (static_cast<std::uint32_t>(g_dir[file].size) + 0x100 + 0x100 + 15) / 16;
    if (g_dir[file].size > 0xFF00 - 0x100 || paras < need) return 8;
    if (!add_block(seg, paras, seg)) return 8;

    // The PSP: INT 20h at 0, the end of our memory at 2, the command tail at 80h.
    static std::uint8_t psp[0x100];
    for (auto& b : psp) b = 0;
    psp[0] = 0xCD;
    psp[1] = 0x20;
    const std::uint16_t top = static_cast<std::uint16_t>(seg + paras);
    psp[2] = static_cast<std::uint8_t>(top);
    psp[3] = static_cast<std::uint8_t>(top >> 8);
    psp[0x80] = 0;
    psp[0x81] = 0x0D;
    if (tail_seg != 0 || tail_off != 0) {
        from_far(psp + 0x80, tail_seg, tail_off, 0x80);
        if (psp[0x80] > 0x7E) psp[0x80] = 0x7E;
        psp[0x81 + psp[0x80]] = 0x0D;
    }
    to_far(seg, 0, psp, sizeof psp);
    file_read(g_dir[file], 0, seg, 0x100, g_dir[file].size);

    Process& p = g_process[g_depth++];
    p.psp = seg;
    p.parent = g_frame;
    Frame f{};
    f.ds = f.es = f.ss = f.cs = seg;
    f.ip = 0x100;
    // The stack as MS-DOS documents it: at the top of the segment, or of the memory given when
    // that is less than 64 KiB (what lies past it need not be RAM), with a word of zero on it.
    // DOSBox leaves SP at FFFEh even then; the DOS tests run there too.
    const std::uint16_t sp = paras >= 0x1000 ? 0xFFFE : static_cast<std::uint16_t>(paras * 16 - 2);
    f.esp.e = sp;
    f.flags = 0x0202;
    static const std::uint16_t zero = 0;
    to_far(seg, sp, &zero, 2);
    g_frame = f;
    return 0;
}

bool more_to_run() { return g_next_run < kMaxRun && g_header.run[g_next_run][0]; }

}  // namespace

std::uint16_t current_psp() { return g_process[g_depth - 1].psp; }

[[noreturn]] void run_next() {
    while (more_to_run()) {
        const char* name = g_header.run[g_next_run++];
        const int error = start_program(name, 0, 0);
        if (error == 0) resume();
        fatal(name, error == 2 ? " is not on the disk" : " does not fit in memory");
    }
    fatal("nothing to run");
}

// 4Ch, and int 20h: back to the parent, or on to the next program, or the end of the run.
[[noreturn]] void end_process(std::uint8_t status) {
    const Process p = g_process[--g_depth];
    free_blocks_of(p.psp);
    close_files_of(p.psp);
    if (g_depth > 0) {
        g_child_status = status;
        g_frame = p.parent;
        g_frame.flags &= static_cast<std::uint16_t>(~kCarry);
        resume();
    }
    const bool more = more_to_run();
    if (more && status == 0) run_next();
    if (more) {
        char text[3];
        hex(status, 2, text);
        say("a program before the last ended with status ", text, "h: the run stops");
    }
    end_machine(status);
}

// 4Bh: load and run the .COM at DS:DX, with the parameter block at ES:BX.
void exec() {
    if ((ax() & 0xFF) != 0) fatal("int 21h 4Bh: only AL=0, load and run, is served");
    char name[kNameBytes];
    if (!far_name(g_frame.ds, dx(), name)) return error(2);
    std::uint16_t block[7];
    from_far(block, g_frame.es, bx(), sizeof block);
    // start_program leaves g_frame, the caller's, as it was unless the child is loaded.
    const int code = start_program(name, block[2], block[1]);
    if (code != 0) return error(static_cast<std::uint16_t>(code));
}

// 4Dh: how the last child ended, once.
void child_status() {
    ax() = g_child_status;
    g_child_status = 0;
}

}  // namespace loader
