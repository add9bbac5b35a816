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
// machine has.
#include <cstdint>

#include "platform/dos/boot.h"
#include "platform/dos/loader/disk.h"

using namespace bootdisk;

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
Frame g_frame;
std::uint32_t g_bios_vector_0c, g_bios_vector_0d;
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

namespace {

constexpr std::uint16_t kFirstSegment = 0x1000;  // above the loader, which ends below 64 KiB
constexpr std::uint16_t kCarry = 0x0001;

// --- ports ------------------------------------------------------------------------------------

constexpr std::uint16_t kCom1 = 0x3F8;

void serial_init() {
    dos::outb(kCom1 + 1, 0x00);  // no interrupts
    dos::outb(kCom1 + 3, 0x80);  // divisor latch
    dos::outb(kCom1 + 0, 0x01);  // 115200 baud
    dos::outb(kCom1 + 1, 0x00);
    dos::outb(kCom1 + 3, 0x03);  // 8N1
    dos::outb(kCom1 + 4, 0x03);  // DTR, RTS
}

void serial_put(char c) {
    for (long i = 0; i < 1000000 && !(dos::inb(kCom1 + 5) & 0x20); ++i) {
    }
    dos::outb(kCom1, static_cast<std::uint8_t>(c));
}

void serial_text(const char* s) {
    while (*s) serial_put(*s++);
}

void hex(unsigned v, int digits, char* out) {
    for (int i = digits - 1; i >= 0; --i, v >>= 4) out[i] = "0123456789ABCDEF"[v & 15];
    out[digits] = 0;
}

void say(const char* a, const char* b = "", const char* c = "") {
    serial_text("LOADER: ");
    serial_text(a);
    serial_text(b);
    serial_text(c);
    serial_text("\r\n");
}

[[noreturn]] void end_machine(std::uint8_t status) {
    // Every byte out of the UART first: an emulator that paces COM1 at its baud rate would lose
    // what is still in the transmitter.
    for (long i = 0; i < 1000000 && !(dos::inb(kCom1 + 5) & 0x40); ++i) {
    }
    char digits[4] = {static_cast<char>('0' + status / 100), static_cast<char>('0' + status / 10 % 10),
                      static_cast<char>('0' + status % 10), 0};
    const char* text = digits;
    while (*text == '0' && text[1]) ++text;
    for (const char* p = "EXIT "; *p; ++p) dos::outb(0xE9, static_cast<std::uint8_t>(*p));
    for (const char* p = text; *p; ++p) dos::outb(0xE9, static_cast<std::uint8_t>(*p));
    dos::outb(0xE9, '\n');
    dos::outb(0xF4, status);  // QEMU ends here, with (status << 1) | 1
    for (const char* p = "Shutdown"; *p; ++p) dos::outb(0x8900, static_cast<std::uint8_t>(*p));
    for (;;) asm volatile("cli; hlt");
}

constexpr std::uint8_t kLoaderFailure = 255;

[[noreturn]] void fatal(const char* a, const char* b = "", const char* c = "") {
    say(a, b, c);
    end_machine(kLoaderFailure);
}

// --- memory of other segments -------------------------------------------------------------

std::uint16_t near_offset(const void* p) { return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p)); }

void to_far(std::uint16_t seg, std::uint16_t off, const void* src, unsigned n) { far_copy(seg, off, 0, near_offset(src), n); }
void from_far(void* dst, std::uint16_t seg, std::uint16_t off, unsigned n) { far_copy(0, near_offset(dst), seg, off, n); }

// A NUL-terminated name at seg:off, upper case, or false when it is longer than 8.3 allows.
bool far_name(std::uint16_t seg, std::uint16_t off, char* out) {
    char raw[kNameBytes + 1];
    from_far(raw, seg, off, sizeof raw);
    for (int i = 0; i < kNameBytes; ++i) {
        char c = raw[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out[i] = c;
        if (c == 0) return i > 0;
    }
    return false;
}

// --- the disk -------------------------------------------------------------------------------

struct Dap {
    std::uint8_t size, zero;
    std::uint16_t count, offset, segment;
    std::uint32_t lba, lba_high;
};

std::uint8_t g_sector[kSector];
std::uint32_t g_sector_lba = 0xFFFFFFFF;  // which sector g_sector holds
Header g_header;
Entry g_dir[kEntries];

bool disk(std::uint8_t function, std::uint32_t lba, void* buf, unsigned sectors) {
    Dap dap{16, 0, static_cast<std::uint16_t>(sectors), near_offset(buf), 0, lba, 0};
    std::uint16_t ax = static_cast<std::uint16_t>(function << 8);
    std::uint16_t dx = boot_drive;
    std::uint16_t si = near_offset(&dap);
    std::uint8_t failed;
    asm volatile("int $0x13; setc %0"
                 : "=qm"(failed), "+a"(ax), "+d"(dx), "+S"(si)
                 : "m"(dap)
                 : "ebx", "ecx", "edi", "memory", "cc");
    return !failed;
}

void read_sectors(std::uint32_t lba, void* buf, unsigned sectors) {
    if (!disk(0x42, lba, buf, sectors)) fatal("the disk cannot be read");
}

void write_sectors(std::uint32_t lba, const void* buf, unsigned sectors) {
    if (!disk(0x43, lba, const_cast<void*>(buf), sectors)) fatal("the disk cannot be written");
}

void cache(std::uint32_t lba) {
    if (g_sector_lba == lba) return;
    read_sectors(lba, g_sector, 1);
    g_sector_lba = lba;
}

void save_directory() {
    static std::uint8_t header_sector[kSector];
    for (auto& b : header_sector) b = 0;
    auto* src = reinterpret_cast<const std::uint8_t*>(&g_header);
    for (unsigned i = 0; i < sizeof g_header; ++i) header_sector[i] = src[i];
    write_sectors(kHeaderLba, header_sector, 1);
    write_sectors(kDirLba, g_dir, kDirSectors);
}

bool same_name(const char* a, const char* b) {
    for (int i = 0; i < kNameBytes; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

int find(const char* name) {
    for (int i = 0; i < kEntries; ++i)
        if ((g_dir[i].flags & kUsed) && same_name(g_dir[i].name, name)) return i;
    return -1;
}

// Bytes of a file from pos on, to seg:off; how many there were.
unsigned file_read(const Entry& e, std::uint32_t pos, std::uint16_t seg, std::uint16_t off, unsigned n) {
    unsigned done = 0;
    while (done < n && pos < e.size) {
        const std::uint32_t within = pos % kSector;
        unsigned chunk = kSector - within;
        if (chunk > n - done) chunk = n - done;
        if (chunk > e.size - pos) chunk = e.size - pos;
        cache(e.lba + pos / kSector);
        to_far(seg, static_cast<std::uint16_t>(off + done), g_sector + within, chunk);
        done += chunk;
        pos += chunk;
    }
    return done;
}

// --- handles ----------------------------------------------------------------------------------

constexpr int kHandles = 20;
constexpr int kFirstFile = 5;  // 0-4 are the standard handles

struct Handle {
    int entry = -1;  // -1: closed
    std::uint32_t pos = 0;
    bool writing = false;
    std::uint16_t owner = 0;  // the PSP of the process that opened it, which closes it at its exit
};
Handle g_handles[kHandles];
int g_writer = -1;  // the one handle open for writing, whose file grows at the free space

void close_handle(int h) {
    if (g_handles[h].writing) {
        const Entry& e = g_dir[g_handles[h].entry];
        g_header.free_lba = e.lba + (e.size + kSector - 1) / kSector;
        save_directory();
        g_writer = -1;
    }
    g_handles[h] = Handle{};
}

bool is_open(int h) { return h >= 0 && h < kHandles && g_handles[h].entry >= 0; }

int free_handle() {
    for (int h = kFirstFile; h < kHandles; ++h)
        if (g_handles[h].entry < 0) return h;
    return -1;
}

// --- memory blocks ----------------------------------------------------------------------------

struct Block {
    std::uint16_t seg, paras, owner;
};
constexpr int kBlocks = 16;
Block g_blocks[kBlocks];
int g_block_count = 0;
std::uint16_t g_memory_top;  // first paragraph past conventional memory

// The gap that starts at or after the block before index i: [start, end).
void gap_before(int i, std::uint16_t* start, std::uint16_t* end) {
    *start = i == 0 ? kFirstSegment : static_cast<std::uint16_t>(g_blocks[i - 1].seg + g_blocks[i - 1].paras);
    *end = i == g_block_count ? g_memory_top : g_blocks[i].seg;
}

// The largest free gap: its size, and where it starts.
std::uint16_t largest_gap(std::uint16_t* where) {
    std::uint16_t best = 0;
    *where = kFirstSegment;
    for (int i = 0; i <= g_block_count; ++i) {
        std::uint16_t s, e;
        gap_before(i, &s, &e);
        if (e > s && static_cast<std::uint16_t>(e - s) > best) {
            best = static_cast<std::uint16_t>(e - s);
            *where = s;
        }
    }
    return best;
}

bool add_block(std::uint16_t seg, std::uint16_t paras, std::uint16_t owner) {
    if (g_block_count == kBlocks) return false;
    int i = g_block_count;
    while (i > 0 && g_blocks[i - 1].seg > seg) {
        g_blocks[i] = g_blocks[i - 1];
        --i;
    }
    g_blocks[i] = Block{seg, paras, owner};
    ++g_block_count;
    return true;
}

int block_at(std::uint16_t seg) {
    for (int i = 0; i < g_block_count; ++i)
        if (g_blocks[i].seg == seg) return i;
    return -1;
}

void remove_block(int i) {
    for (; i + 1 < g_block_count; ++i) g_blocks[i] = g_blocks[i + 1];
    --g_block_count;
}

// First fit, as DOS allocates by default.
int allocate(std::uint16_t paras, std::uint16_t owner, std::uint16_t* seg) {
    for (int i = 0; i <= g_block_count; ++i) {
        std::uint16_t s, e;
        gap_before(i, &s, &e);
        if (e > s && static_cast<std::uint16_t>(e - s) >= paras) {
            *seg = s;
            return add_block(s, paras, owner) ? 0 : 8;
        }
    }
    return 8;
}

// --- processes --------------------------------------------------------------------------------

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

[[noreturn]] void run_next() {
    while (more_to_run()) {
        const char* name = g_header.run[g_next_run++];
        const int error = start_program(name, 0, 0);
        if (error == 0) resume();
        fatal(name, error == 2 ? " is not on the disk" : " does not fit in memory");
    }
    fatal("nothing to run");
}

[[noreturn]] void end_process(std::uint8_t status) {
    const Process p = g_process[--g_depth];
    for (int i = g_block_count - 1; i >= 0; --i)
        if (g_blocks[i].owner == p.psp) remove_block(i);
    for (int h = kFirstFile; h < kHandles; ++h)
        if (g_handles[h].entry >= 0 && g_handles[h].owner == p.psp) close_handle(h);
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

// --- int 21h ------------------------------------------------------------------------------------

std::uint16_t& ax() { return g_frame.eax.x; }
std::uint16_t& bx() { return g_frame.ebx.x; }
std::uint16_t& cx() { return g_frame.ecx.x; }
std::uint16_t& dx() { return g_frame.edx.x; }

void ok() { g_frame.flags &= static_cast<std::uint16_t>(~kCarry); }
void error(std::uint16_t code) {
    ax() = code;
    g_frame.flags |= kCarry;
}

void set_vector(int n, std::uint32_t seg_off) {
    dos::set_fs(0);
    dos::wrfs32(static_cast<std::uint16_t>(n * 4), seg_off);
}
std::uint32_t get_vector(int n) {
    dos::set_fs(0);
    return dos::rdfs32(static_cast<std::uint16_t>(n * 4));
}

void write_out(std::uint16_t seg, std::uint16_t off, unsigned n) {
    static char chunk[128];
    while (n > 0) {
        const unsigned k = n < sizeof chunk ? n : sizeof chunk;
        from_far(chunk, seg, off, k);
        for (unsigned i = 0; i < k; ++i) serial_put(chunk[i]);
        off = static_cast<std::uint16_t>(off + k);
        n -= k;
    }
}

void write_file(Handle& h, std::uint16_t seg, std::uint16_t off, unsigned n) {
    Entry& e = g_dir[h.entry];
    unsigned done = 0;
    while (done < n) {
        const std::uint32_t lba = e.lba + h.pos / kSector;
        if (lba >= g_header.end_lba) fatal("the disk is full");
        const std::uint32_t within = h.pos % kSector;
        unsigned chunk = kSector - within;
        if (chunk > n - done) chunk = n - done;
        if (within == 0 && h.pos >= e.size) {  // a fresh sector: nothing of it to keep
            for (auto& b : g_sector) b = 0;
            g_sector_lba = lba;
        } else {
            cache(lba);
        }
        from_far(g_sector + within, seg, static_cast<std::uint16_t>(off + done), chunk);
        write_sectors(lba, g_sector, 1);
        done += chunk;
        h.pos += chunk;
        if (h.pos > e.size) e.size = h.pos;
    }
}

void open_file(bool create) {
    char name[kNameBytes];
    if (!far_name(g_frame.ds, dx(), name)) return error(3);
    const int h = free_handle();
    if (h < 0) return error(4);
    int entry = find(name);
    if (create) {
        if (g_writer >= 0) fatal("a second file created while ", g_dir[g_handles[g_writer].entry].name, " is open");
        if (entry < 0) {
            for (int i = 0; i < kEntries && entry < 0; ++i)
                if (!(g_dir[i].flags & kUsed)) entry = i;
            if (entry < 0) fatal("the directory is full");
            for (int i = 0; i < kNameBytes; ++i) g_dir[entry].name[i] = name[i];
        }
        g_dir[entry].flags = kUsed | kWritten;
        g_dir[entry].lba = g_header.free_lba;
        g_dir[entry].size = 0;
        g_writer = h;
    } else if (entry < 0) {
        return error(2);
    }
    g_handles[h] = Handle{entry, 0, create, g_process[g_depth - 1].psp};
    ax() = static_cast<std::uint16_t>(h);
    ok();
}

void read_handle() {
    const int h = bx();
    if (!is_open(h)) return error(6);
    Handle& hd = g_handles[h];
    const unsigned got = file_read(g_dir[hd.entry], hd.pos, g_frame.ds, dx(), cx());
    hd.pos += got;
    ax() = static_cast<std::uint16_t>(got);
    ok();
}

void write_handle() {
    const int h = bx();
    if (h == 1 || h == 2) {
        write_out(g_frame.ds, dx(), cx());
    } else if (h >= kFirstFile && is_open(h) && g_handles[h].writing) {
        write_file(g_handles[h], g_frame.ds, dx(), cx());
    } else {
        return error(is_open(h) ? 5 : 6);
    }
    ax() = cx();
    ok();
}

void key() {
    Handle& in = g_handles[0];
    if (in.entry < 0) fatal("the program waits for a key (int 21h 07h) and the run has no standard input");
    std::uint8_t c = 0;
    if (file_read(g_dir[in.entry], in.pos, 0, near_offset(&c), 1) == 1) ++in.pos;
    ax() = static_cast<std::uint16_t>((ax() & 0xFF00) | c);
}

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

void memory_call(std::uint8_t function) {
    const std::uint16_t owner = g_process[g_depth - 1].psp;
    if (function == 0x48) {
        std::uint16_t seg;
        if (allocate(bx(), owner, &seg) == 0) {
            ax() = seg;
            return ok();
        }
        bx() = largest_gap(&seg);
        return error(8);
    }
    const int i = block_at(g_frame.es);
    if (i < 0) return error(9);
    if (function == 0x49) {
        remove_block(i);
        return ok();
    }
    std::uint16_t start, end;  // the gap after the block: it may grow to that gap's end
    gap_before(i + 1, &start, &end);
    const std::uint16_t most = static_cast<std::uint16_t>(end - g_blocks[i].seg);
    if (bx() > most) {
        bx() = most;
        return error(8);
    }
    g_blocks[i].paras = bx();
    ok();
}

}  // namespace

extern "C" void dos_call() {
    const std::uint8_t function = static_cast<std::uint8_t>(ax() >> 8);
    switch (function) {
        case 0x07: return key();
        case 0x09: {
            char c;
            for (std::uint16_t off = dx();; ++off) {
                from_far(&c, g_frame.ds, off, 1);
                if (c == '$') break;
                serial_put(c);
            }
            ax() = static_cast<std::uint16_t>((ax() & 0xFF00) | '$');
            return;
        }
        case 0x25:
            return set_vector(ax() & 0xFF, static_cast<std::uint32_t>(g_frame.ds) << 16 | dx());
        case 0x35: {
            const std::uint32_t v = get_vector(ax() & 0xFF);
            g_frame.es = static_cast<std::uint16_t>(v >> 16);
            bx() = static_cast<std::uint16_t>(v);
            return;
        }
        case 0x3C: return open_file(true);
        case 0x3D: return open_file(false);
        case 0x3E:
            if (bx() >= kFirstFile && is_open(bx())) {
                close_handle(bx());
                return ok();
            }
            if (bx() < kFirstFile) return ok();
            return error(6);
        case 0x3F: return read_handle();
        case 0x40: return write_handle();
        case 0x48:
        case 0x49:
        case 0x4A: return memory_call(function);
        case 0x4B: return exec();
        case 0x4C: end_process(static_cast<std::uint8_t>(ax()));
        case 0x4D:
            ax() = g_child_status;
            g_child_status = 0;
            return;
        default: {
            char text[] = "int 21h function XXh (at CCCC:IIII)";
            hex(function, 2, text + 17);
            text[19] = 'h';
            hex(g_frame.cs, 4, text + 25);
            text[29] = ':';
            hex(g_frame.ip - 2u, 4, text + 30);
            text[34] = ')';
            fatal(text, " is not served by this loader; the run ends");
        }
    }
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
    read_sectors(kHeaderLba, g_sector, 1);
    g_sector_lba = kHeaderLba;
    auto* dst = reinterpret_cast<std::uint8_t*>(&g_header);
    for (unsigned i = 0; i < sizeof g_header; ++i) dst[i] = g_sector[i];
    for (int i = 0; i < 8; ++i)
        if (g_header.magic[i] != kMagic[i]) fatal("the disk has no header of tools/bootdisk");
    read_sectors(kDirLba, g_dir, kDirSectors);

    std::uint16_t kib;
    asm volatile("int $0x12" : "=a"(kib));  // conventional memory in KiB
    g_memory_top = static_cast<std::uint16_t>(kib * 64);

    if (g_header.stdin_name[0]) {
        const int e = find(g_header.stdin_name);
        if (e < 0) fatal("standard input ", g_header.stdin_name, " is not on the disk");
        g_handles[0] = Handle{e, 0, false};
    }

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
