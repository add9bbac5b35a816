// Same pixels on both machines: each scene drawn on the VGA, read back from video memory plane by
// plane, and compared index for index with what the desktop's framebuffer held for the same
// scene (NAME.EXP, written by expect_pixels). What each index shows is read back from the
// attribute registers and the DAC. A scene that differs leaves its read-back in NAME.VGA, which
// giornata_dos_vga_png turns into a picture.
#include <cstdint>

#include "platform/dos/boot.h"
#include "platform/graphics.h"
#include "platform/library/library.h"
#include "tests/dos/check.h"
#include "tests/dos/dosfile.h"
#include "tests/dos/frame.h"
#include "tests/dos/scenes.h"
#include "tests/dos/vga_frame.h"

namespace {

constexpr unsigned kChunk = 512;  // byte offsets compared at a time: the buffers share 64 KiB with the program
std::uint8_t g_expected[kChunk * 4];
std::uint8_t g_vga[kChunk * 4];

// What each index shows: attribute register (int 10h AX=1007h), then that DAC register.
void read_palette(std::uint8_t* out) {
    for (int index = 0; index < 16; ++index) {
        REGPACK r = dos::initregs();
        r.r_ax = 0x1007;
        r.r_bx = static_cast<std::uint16_t>(index);
        dos::intcall(0x10, &r);
        const std::uint8_t reg = static_cast<std::uint8_t>(r.r_bx >> 8) & 0x3F;
        dos::outb(0x3C7, reg);
        for (int k = 0; k < 3; ++k) out[index * 3 + k] = scale6to8(dos::inb(0x3C9) & 0x3F);
    }
}

void name_file(char* out, const char* name, const char* extension) {
    int n = 0;
    while (*name) out[n++] = *name++;
    out[n++] = '.';
    while (*extension) out[n++] = *extension++;
    out[n] = 0;
}

void dump(const Scene& scene) {
    char file[13];
    name_file(file, scene.name, "VGA");
    const int h = dosfile::create(file);
    if (h < 0) {
        printf("FAIL dump %s: cannot create %s\n", scene.name, file);
        ++check::failures;
        return;
    }
    for (unsigned first = 0; first < kFrameOffsets; first += kChunk) {
        const unsigned n = kFrameOffsets - first < kChunk ? kFrameOffsets - first : kChunk;
        vga_frame::read_planes(first, n, g_vga);
        dosfile::write(h, g_vga, n * 4);
    }
    read_palette(g_vga);
    dosfile::write(h, g_vga, kFramePaletteBytes);
    dosfile::close(h);
}

// Compares the screen with NAME.EXP; true when every pixel and every index's colour agree.
bool compare(const Scene& scene) {
    char file[13];
    name_file(file, scene.name, "EXP");
    const int h = dosfile::open_read(file);
    if (h < 0) {
        printf("FAIL scene %s: cannot open %s\n", scene.name, file);
        ++check::failures;
        return false;
    }
    long differing = 0;
    int first_x = 0, first_y = 0, first_vga = 0, first_desktop = 0;
    bool ok = true;
    for (unsigned first = 0; first < kFrameOffsets; first += kChunk) {
        const unsigned n = kFrameOffsets - first < kChunk ? kFrameOffsets - first : kChunk;
        if (!dosfile::read_all(h, g_expected, n * 4)) {
            ok = false;
            break;
        }
        vga_frame::read_planes(first, n, g_vga);
        for (unsigned i = 0; i < n; ++i) {
            const std::uint8_t* e = g_expected + i * 4;
            const std::uint8_t* v = g_vga + i * 4;
            if (e[0] == v[0] && e[1] == v[1] && e[2] == v[2] && e[3] == v[3]) continue;
            for (int bit = 0; bit < 8; ++bit) {
                const int want = frame_pixel(e, bit), got = frame_pixel(v, bit);
                if (want == got) continue;
                if (differing++ == 0) {
                    const unsigned at = first + i;
                    first_x = static_cast<int>(at % 80) * 8 + bit;
                    first_y = static_cast<int>(at / 80);
                    first_vga = got;
                    first_desktop = want;
                }
            }
        }
    }
    std::uint8_t want_palette[kFramePaletteBytes];
    if (!ok || !dosfile::read_all(h, want_palette, kFramePaletteBytes)) {
        dosfile::close(h);
        printf("FAIL scene %s: %s is short\n", scene.name, file);
        ++check::failures;
        return false;
    }
    dosfile::close(h);

    if (differing != 0) {
        printf("FAIL scene %s: %d pixels differ, the first at (%d, %d): VGA %d, desktop %d\n", scene.name,
               static_cast<int>(differing), first_x, first_y, first_vga, first_desktop);
        ++check::failures;
    } else {
        printf("PASS scene %s\n", scene.name);
    }

    std::uint8_t got_palette[kFramePaletteBytes];
    read_palette(got_palette);
    bool same_palette = true;
    for (int index = 0; index < 16; ++index) {
        const std::uint8_t* g = got_palette + index * 3;
        const std::uint8_t* w = want_palette + index * 3;
        if (g[0] == w[0] && g[1] == w[1] && g[2] == w[2]) continue;
        printf("FAIL palette %s: index %d shows %d,%d,%d on the VGA, %d,%d,%d on the desktop\n", scene.name, index,
               g[0], g[1], g[2], w[0], w[1], w[2]);
        same_palette = false;
    }
    if (same_palette) printf("PASS palette %s\n", scene.name);
    else ++check::failures;
    return differing == 0 && same_palette;
}

}  // namespace

int main() {
    for (int i = 0; i < kSceneCount; ++i) {
        std::int16_t driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        if (graphresult() != grOk) {
            closegraph();
            check::result(false, "initgraph opens the VGA");
            return check::finish();
        }
        kScenes[i].draw();
        const bool same = compare(kScenes[i]);
        if (!same) dump(kScenes[i]);
        closegraph();
    }
    return check::finish();
}
