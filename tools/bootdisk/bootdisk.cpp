// Writes the boot disk the loader (platform/dos/loader) runs from, and reads back the files the
// programs wrote on it.
//   bootdisk IMAGE LOADER.BIN [--stdin NAME] [--run NAME]... FILE...
//   bootdisk --extract IMAGE DIR
// The first form lays out the loader, the header, the directory and each FILE under its own
// name (upper case, 8.3), then free space for what the programs create, rounded up to whole
// cylinders of 16 heads and 63 sectors, as Bochs wants a flat disk. --run names the programs in
// the order they run (at least one, at most four); --stdin the file that standard input reads.
// The second form writes every file created or written during the run into DIR.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos/loader/disk.h"

using namespace bootdisk;

namespace {

constexpr std::uint32_t kSpare = 4u << 20;  // room for files the programs create
constexpr std::uint32_t kCylinder = 16 * 63 * kSector;

bool read_file(const std::string& path, std::vector<char>* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string base_name(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return name;
}

// 8.3: up to eight characters, a dot and up to three.
bool dos_name(const std::string& name) {
    const auto dot = name.find('.');
    const std::string stem = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    return !stem.empty() && stem.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string::npos;
}

void put_name(char* out, const std::string& name) {
    std::memset(out, 0, kNameBytes);
    std::memcpy(out, name.data(), std::min<std::size_t>(name.size(), kNameBytes - 1));
}

int fail(const std::string& why) {
    std::fprintf(stderr, "bootdisk: %s\n", why.c_str());
    return 1;
}

int make(int argc, char** argv) {
    const std::string image = argv[1];
    std::vector<char> loader;
    if (!read_file(argv[2], &loader)) return fail(std::string("cannot read ") + argv[2]);
    if (loader.size() > kLoaderSectors * kSector) return fail("the loader is larger than its sectors");
    std::vector<std::string> runs, files;
    std::string stdin_name;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--run" || a == "--stdin") && i + 1 < argc) {
            const std::string name = base_name(argv[++i]);
            if (a == "--run") runs.push_back(name);
            else stdin_name = name;
        } else if (a.rfind("--", 0) == 0) {
            return fail("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (runs.empty() || runs.size() > static_cast<std::size_t>(kMaxRun)) return fail("give one to four --run programs");
    if (files.size() > static_cast<std::size_t>(kEntries)) return fail("more files than the directory holds");

    std::vector<char> disk(kDataLba * kSector, 0);
    std::copy(loader.begin(), loader.end(), disk.begin());
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    std::vector<Entry> dir(kEntries, Entry{});
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = base_name(files[i]);
        if (!dos_name(name)) return fail(name + " is not an 8.3 name");
        if (std::find(names.begin(), names.end(), name) != names.end()) return fail(name + " is given twice");
        names.push_back(name);
        std::vector<char> data;
        if (!read_file(files[i], &data)) return fail("cannot read " + files[i]);
        Entry& e = dir[i];
        put_name(e.name, name);
        e.flags = kUsed;
        e.lba = static_cast<std::uint32_t>(disk.size() / kSector);
        e.size = static_cast<std::uint32_t>(data.size());
        disk.insert(disk.end(), data.begin(), data.end());
        disk.resize((disk.size() + kSector - 1) / kSector * kSector, 0);
    }
    for (const std::string& r : runs)
        if (std::find(names.begin(), names.end(), r) == names.end()) return fail("--run " + r + " is not among the files");
    if (!stdin_name.empty() && std::find(names.begin(), names.end(), stdin_name) == names.end())
        return fail("--stdin " + stdin_name + " is not among the files");
    header.free_lba = static_cast<std::uint32_t>(disk.size() / kSector);
    const std::size_t total = (disk.size() + kSpare + kCylinder - 1) / kCylinder * kCylinder;
    header.end_lba = static_cast<std::uint32_t>(total / kSector);
    put_name(header.stdin_name, stdin_name);
    for (std::size_t i = 0; i < runs.size(); ++i) put_name(header.run[i], runs[i]);
    std::memcpy(disk.data() + kHeaderLba * kSector, &header, sizeof header);
    std::memcpy(disk.data() + kDirLba * kSector, dir.data(), dir.size() * sizeof(Entry));

    std::ofstream out(image, std::ios::binary | std::ios::trunc);
    out.write(disk.data(), static_cast<std::streamsize>(disk.size()));
    out.seekp(static_cast<std::streamoff>(total - 1));
    out.put(0);
    return out ? 0 : fail("cannot write " + image);
}

int extract(const std::string& image, const std::string& folder) {
    std::vector<char> disk;
    if (!read_file(image, &disk) || disk.size() < kDataLba * kSector) return fail("cannot read " + image);
    Header header;
    std::memcpy(&header, disk.data() + kHeaderLba * kSector, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return fail(image + " is not a boot disk");
    std::vector<Entry> dir(kEntries);
    std::memcpy(dir.data(), disk.data() + kDirLba * kSector, dir.size() * sizeof(Entry));
    for (const Entry& e : dir) {
        if (!(e.flags & kUsed) || !(e.flags & kWritten)) continue;
        const std::string name(e.name, strnlen(e.name, kNameBytes));
        const std::size_t start = static_cast<std::size_t>(e.lba) * kSector;
        if (!dos_name(name) || start + e.size > disk.size()) return fail("a damaged entry: " + name);
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(disk.data() + start, e.size);
        if (!out) return fail("cannot write " + folder + "/" + name);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--extract") return extract(argv[2], argv[3]);
    if (argc >= 4 && std::string(argv[1]).rfind("--", 0) != 0) return make(argc, argv);
    std::fprintf(stderr,
                 "usage: bootdisk IMAGE LOADER.BIN [--stdin NAME] [--run NAME]... FILE...\n"
                 "       bootdisk --extract IMAGE DIR\n");
    return 2;
}
