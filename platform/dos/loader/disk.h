// The boot disk's layout, shared by the loader (real mode) and tools/bootdisk (the host): a
// raw hard-disk image, read and written by LBA through int 13h's extensions. A floppy's 1.44 MB
// would not hold the larger expectation files the tests read.
//   LBA 0            the boot sector, which loads the rest of the loader
//   LBA 1..62        the loader
//   LBA 63           the header: what to run, what standard input is
//   LBA 64..67       the directory, 64 entries of 32 bytes
//   LBA 68..         the files, each from a whole sector on; then free space for files the
//                    programs create, which the loader adds to the directory as they close
#pragma once

#include <cstdint>

namespace bootdisk {

constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kLoaderSectors = 63;
constexpr std::uint32_t kHeaderLba = 63;
constexpr std::uint32_t kDirLba = 64;
constexpr std::uint32_t kDirSectors = 4;
constexpr std::uint32_t kDataLba = kDirLba + kDirSectors;
constexpr int kEntries = static_cast<int>(kDirSectors * kSector / 32);
constexpr int kNameBytes = 13;  // 8.3 and its NUL
constexpr int kMaxRun = 4;

constexpr std::uint8_t kUsed = 1;
constexpr std::uint8_t kWritten = 2;  // created or written by a program during the run

struct Entry {
    char name[kNameBytes];  // upper case, NUL-padded
    std::uint8_t flags;
    std::uint16_t reserved;
    std::uint32_t lba;
    std::uint32_t size;
    std::uint32_t spare[2];
};
static_assert(sizeof(Entry) == 32, "a directory entry is 32 bytes");

constexpr char kMagic[8] = {'G', 'I', 'O', 'R', 'N', 'D', 'S', 'K'};

struct Header {
    char magic[8];
    std::uint32_t free_lba;  // first sector no file holds
    std::uint32_t end_lba;   // sectors in the image
    char stdin_name[kNameBytes];  // empty: no standard input
    char run[kMaxRun][kNameBytes];  // the programs, run one after another from the same segment
};
static_assert(sizeof(Header) <= kSector, "the header fits its sector");

}  // namespace bootdisk
