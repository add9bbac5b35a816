// The boot disk (disk.h's layout), by LBA through int 13h's extensions: its header, its
// directory, and the files' bytes, through a cache of one sector.
#include "platform/dos/boot.h"
#include "platform/dos/loader/loader.h"

using namespace bootdisk;

namespace loader {

Header g_header;
Entry g_dir[kEntries];

namespace {

struct Dap {
    std::uint8_t size, zero;
    std::uint16_t count, offset, segment;
    std::uint32_t lba, lba_high;
};

std::uint8_t g_sector[kSector];
std::uint32_t g_sector_lba = 0xFFFFFFFF;  // which sector g_sector holds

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

bool same_name(const char* a, const char* b) {
    for (int i = 0; i < kNameBytes; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

}  // namespace

// The header and the directory, or the end of the run when the disk is not one of ours.
void disk_init() {
    read_sectors(kHeaderLba, g_sector, 1);
    g_sector_lba = kHeaderLba;
    auto* dst = reinterpret_cast<std::uint8_t*>(&g_header);
    for (unsigned i = 0; i < sizeof g_header; ++i) dst[i] = g_sector[i];
    for (int i = 0; i < 8; ++i)
        if (g_header.magic[i] != kMagic[i]) fatal("the disk has no header of tools/bootdisk");
    read_sectors(kDirLba, g_dir, kDirSectors);
}

void save_directory() {
    static std::uint8_t header_sector[kSector];
    for (auto& b : header_sector) b = 0;
    auto* src = reinterpret_cast<const std::uint8_t*>(&g_header);
    for (unsigned i = 0; i < sizeof g_header; ++i) header_sector[i] = src[i];
    write_sectors(kHeaderLba, header_sector, 1);
    write_sectors(kDirLba, g_dir, kDirSectors);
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

// n bytes from seg:off into the file at pos, which grows as they pass its end.
void file_write(Entry& e, std::uint32_t pos, std::uint16_t seg, std::uint16_t off, unsigned n) {
    unsigned done = 0;
    while (done < n) {
        const std::uint32_t lba = e.lba + pos / kSector;
        if (lba >= g_header.end_lba) fatal("the disk is full");
        const std::uint32_t within = pos % kSector;
        unsigned chunk = kSector - within;
        if (chunk > n - done) chunk = n - done;
        if (within == 0 && pos >= e.size) {  // a fresh sector: nothing of it to keep
            for (auto& b : g_sector) b = 0;
            g_sector_lba = lba;
        } else {
            cache(lba);
        }
        from_far(g_sector + within, seg, static_cast<std::uint16_t>(off + done), chunk);
        write_sectors(lba, g_sector, 1);
        done += chunk;
        pos += chunk;
        if (pos > e.size) e.size = pos;
    }
}

}  // namespace loader
