// Handles: 0-4 the standard ones (0 reads the run's standard input file, 1 and 2 write to
// COM1), 5 on files of the disk, at most one of them open for writing at a time.
#include "platform/dos/loader/loader.h"

using namespace bootdisk;

namespace loader {

namespace {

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

}  // namespace

// Handle 0 on the file the disk's header names, if any.
void stdin_init() {
    if (!g_header.stdin_name[0]) return;
    const int e = find(g_header.stdin_name);
    if (e < 0) fatal("standard input ", g_header.stdin_name, " is not on the disk");
    g_handles[0] = Handle{e, 0, false};
}

// 3Ch (create) and 3Dh (open) on the name at DS:DX.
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
    g_handles[h] = Handle{entry, 0, create, current_psp()};
    ax() = static_cast<std::uint16_t>(h);
    ok();
}

// 3Eh: a standard handle closes as a no-op.
void close_file() {
    if (bx() >= kFirstFile && is_open(bx())) {
        close_handle(bx());
        return ok();
    }
    if (bx() < kFirstFile) return ok();
    error(6);
}

// 3Fh.
void read_handle() {
    const int h = bx();
    if (!is_open(h)) return error(6);
    Handle& hd = g_handles[h];
    const unsigned got = file_read(g_dir[hd.entry], hd.pos, g_frame.ds, dx(), cx());
    hd.pos += got;
    ax() = static_cast<std::uint16_t>(got);
    ok();
}

// 40h.
void write_handle() {
    const int h = bx();
    if (h == 1 || h == 2) {
        serial_far(g_frame.ds, dx(), cx());
    } else if (h >= kFirstFile && is_open(h) && g_handles[h].writing) {
        file_write(g_dir[g_handles[h].entry], g_handles[h].pos, g_frame.ds, dx(), cx());
        g_handles[h].pos += cx();
    } else {
        return error(is_open(h) ? 5 : 6);
    }
    ax() = cx();
    ok();
}

// 07h: a key from standard input; at its end, 0.
void key() {
    Handle& in = g_handles[0];
    if (in.entry < 0) fatal("the program waits for a key (int 21h 07h) and the run has no standard input");
    std::uint8_t c = 0;
    if (file_read(g_dir[in.entry], in.pos, 0, near_offset(&c), 1) == 1) ++in.pos;
    ax() = static_cast<std::uint16_t>((ax() & 0xFF00) | c);
}

// A process's files, at its end.
void close_files_of(std::uint16_t psp) {
    for (int h = kFirstFile; h < kHandles; ++h)
        if (g_handles[h].entry >= 0 && g_handles[h].owner == psp) close_handle(h);
}

}  // namespace loader
