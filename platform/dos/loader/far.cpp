// Memory of other segments than the loader's own: the programs', and the interrupt vectors.
#include "platform/dos/boot.h"
#include "platform/dos/loader/loader.h"

namespace loader {

void to_far(std::uint16_t seg, std::uint16_t off, const void* src, unsigned n) { far_copy(seg, off, 0, near_offset(src), n); }
void from_far(void* dst, std::uint16_t seg, std::uint16_t off, unsigned n) { far_copy(0, near_offset(dst), seg, off, n); }

// A NUL-terminated name at seg:off, upper case, or false when it is longer than 8.3 allows.
bool far_name(std::uint16_t seg, std::uint16_t off, char* out) {
    char raw[bootdisk::kNameBytes + 1];
    from_far(raw, seg, off, sizeof raw);
    for (int i = 0; i < bootdisk::kNameBytes; ++i) {
        char c = raw[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out[i] = c;
        if (c == 0) return i > 0;
    }
    return false;
}

void set_vector(int n, std::uint32_t seg_off) {
    dos::set_fs(0);
    dos::wrfs32(static_cast<std::uint16_t>(n * 4), seg_off);
}

std::uint32_t get_vector(int n) {
    dos::set_fs(0);
    return dos::rdfs32(static_cast<std::uint16_t>(n * 4));
}

}  // namespace loader
