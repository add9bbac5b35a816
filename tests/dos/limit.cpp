// Offsets past FFFFh, as the 32-bit address code of g++ -m16 can form them: a 386 in real mode
// keeps the 64 KiB segment limit and raises a general protection fault (int 0Dh), or a stack
// fault (int 0Ch) through SS, instead of reading. Run only where the emulator enforces the
// limit (Bochs). Each case of the table reads through one segment register with our own fault
// handlers in place, which must see the fault it should raise at the very instruction that
// reads. Last, with the loader's handlers back, the loader must report the same read's fault at
// the address this program names, and end the run; getting past the read is the failure.
#include <cstdint>

#include "platform/dos/boot.h"
#include "platform/runtime.h"
#include "tests/dos/check.h"
#include "tests/dos/dosfile.h"
#include "tests/dos/vectors.h"

extern "C" {
void limit_ds();
void limit_es();
void limit_fs();
void limit_ss();
void limit_word();
extern const char limit_ds_at[], limit_es_at[], limit_fs_at[], limit_ss_at[], limit_word_at[];
void limit_fault_0c();
void limit_fault_0d();
extern std::uint32_t limit_old_0c, limit_old_0d;
extern std::uint16_t limit_fault_ip, limit_fault_cs;
extern std::uint8_t limit_fault_vector;
}

namespace {

struct Case {
    const char* what;
    void (*read)();
    const char* at;        // the instruction that reads
    std::uint8_t vector;   // the fault it must raise
};

constexpr Case kCases[] = {
    {"a byte at DS:10000h", limit_ds, limit_ds_at, 0x0D},
    {"a byte at ES:10000h", limit_es, limit_es_at, 0x0D},
    {"a byte at FS:10000h", limit_fs, limit_fs_at, 0x0D},
    {"a byte at SS:10000h", limit_ss, limit_ss_at, 0x0C},
    {"a word at DS:FFFFh", limit_word, limit_word_at, 0x0D},
};

// seg:off as the loader writes it: four upper-case hex digits each.
void far_text(std::uint16_t seg, std::uint16_t off, char* out) {
    const std::uint16_t words[2] = {seg, off};
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 4; ++i) out[w * 5 + i] = "0123456789ABCDEF"[words[w] >> (12 - 4 * i) & 15];
    out[4] = ':';
    out[9] = 0;
}

bool run(const Case& c) {
    limit_fault_vector = 0;
    c.read();
    const std::uint16_t at = dosfile::offset(c.at);
    char want[10], got[10];
    far_text(dos::ds(), at, want);
    far_text(limit_fault_cs, limit_fault_ip, got);
    if (limit_fault_vector == 0) {
        printf("FAIL %s was read: this CPU does not enforce the segment limit\n", c.what);
        return false;
    }
    if (limit_fault_vector != c.vector || limit_fault_cs != dos::ds() || limit_fault_ip != at) {
        printf("FAIL %s: int %xh at %s, not int %xh at %s\n", c.what, limit_fault_vector, got, c.vector, want);
        return false;
    }
    printf("PASS %s: int %xh at the instruction that reads, %s\n", c.what, c.vector, want);
    return true;
}

}  // namespace

int main() {
    limit_old_0c = vectors::get(0x0C);
    limit_old_0d = vectors::get(0x0D);
    vectors::set(0x0C, vectors::ours(limit_fault_0c));
    vectors::set(0x0D, vectors::ours(limit_fault_0d));
    bool ok = true;
    for (const Case& c : kCases) ok = run(c) && ok;
    vectors::set(0x0C, limit_old_0c);
    vectors::set(0x0D, limit_old_0d);
    if (!ok) return 1;

    char where[10];
    far_text(dos::ds(), dosfile::offset(limit_ds_at), where);
    printf("reading DS:10000h at %s\n", where);
    limit_ds();
    printf("FAIL the byte at DS:10000h was read with the loader's handlers in place\n");
    return 1;
}
