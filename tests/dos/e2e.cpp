// GIORNATA.COM itself, unchanged, end to end inside DOS: this launcher runs it as a child (int 21h
// EXEC) with a scripted hand behind int 33h and a watch on int 10h. The hand rests on day "+"
// for three loop turns, on year "-" for two, then holds the left button on the close box. When
// the program sets the text mode again (closegraph), the watch saves video memory and what each
// index shows (FINAL.VGA) before the BIOS clears it. Afterwards the launcher checks the child's
// exit status and compares FINAL.VGA with the desktop's run of the same script (E2E.EXP).
//
// The hand is a whole driver of its own, so the real driver's cursor never enters video memory
// here; drawing under that cursor is the mouse test's.
#include <cstdint>

#include "platform/dos/boot.h"
#include "tests/dos/check.h"
#include "tests/dos/dosfile.h"
#include "tests/dos/frame.h"

extern "C" {
void e2e_mouse_hook();
void e2e_video_hook();
int exec_child(const char* program, void* block);
REGPACK e2e_regs;             // the child's registers inside a hook
std::uint32_t e2e_old_video;  // the BIOS's int 10h, where the video hook goes on
void e2e_mouse(REGPACK* r);
void e2e_video(REGPACK* r);
}

namespace {

// The script, by position query (03h): a loop turn makes six before its press test.
constexpr int kQueriesPerTurn = 6;
constexpr int kDayTurns = 3, kYearTurns = 2;

int g_position_queries = 0;
int g_press_queries = 0;
bool g_graphics = false;  // the child has set mode 12h
bool g_saved = false;     // FINAL.VGA was written

struct Hand {
    std::uint16_t x, y, buttons;
};

Hand hand() {
    const int turn = g_position_queries / kQueriesPerTurn;
    if (turn < kDayTurns) return {310, 150, 0};              // day "+"
    if (turn < kDayTurns + kYearTurns) return {210, 230, 0};  // year "-"
    return {170, 90, 1};                                      // the close box, left button down
}

std::uint8_t g_chunk[512 * 4];

// Video memory and the palette as frame.h lays them out, straight from the VGA's registers: the
// BIOS is the hook's caller, so it is not called again here.
void save_screen() {
    const int h = dosfile::create("FINAL.VGA");
    if (h < 0) return;
    dos::set_fs(dos::kVideoSegment);
    dos::outw(0x3CE, 0x0005);  // read mode 0
    for (unsigned first = 0; first < kFrameOffsets; first += 512) {
        const unsigned n = kFrameOffsets - first < 512 ? kFrameOffsets - first : 512;
        for (unsigned plane = 0; plane < 4; ++plane) {
            dos::outw(0x3CE, static_cast<std::uint16_t>(0x04 | plane << 8));
            for (unsigned i = 0; i < n; ++i) g_chunk[i * 4 + plane] = dos::rdfs8(static_cast<std::uint16_t>(first + i));
        }
        dosfile::write(h, g_chunk, n * 4);
    }
    for (int index = 0; index < 16; ++index) {
        (void)dos::inb(0x3DA);                               // attribute controller to its index state
        dos::outb(0x3C0, static_cast<std::uint8_t>(0x20 | index));  // keep the display on
        const std::uint8_t reg = dos::inb(0x3C1) & 0x3F;
        dos::outb(0x3C7, reg);
        for (int k = 0; k < 3; ++k) {
            const std::uint8_t v = dos::inb(0x3C9) & 0x3F;
            g_chunk[index * 3 + k] = static_cast<std::uint8_t>((v << 2) | (v >> 4));
        }
    }
    (void)dos::inb(0x3DA);
    dos::outb(0x3C0, 0x20);
    dosfile::write(h, g_chunk, kFramePaletteBytes);
    dosfile::close(h);
    g_saved = true;
}

struct ExecBlock {
    std::uint16_t environment;  // 0: a copy of ours
    std::uint16_t tail_offset, tail_segment;
    std::uint16_t fcb1_offset, fcb1_segment;
    std::uint16_t fcb2_offset, fcb2_segment;
};
static_assert(sizeof(ExecBlock) == 14, "EXEC's parameter block");

std::uint32_t vector(int n) {
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(0x3500 | n);
    dos::intcall(0x21, &r);
    return static_cast<std::uint32_t>(r.r_es) << 16 | r.r_bx;
}

void set_vector(int n, std::uint32_t seg_off) {
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(0x2500 | n);
    r.r_ds = static_cast<std::uint16_t>(seg_off >> 16);
    r.r_dx = static_cast<std::uint16_t>(seg_off);
    dos::intcall(0x21, &r);
}

std::uint32_t ours(void (*fn)()) {
    return static_cast<std::uint32_t>(dos::ds()) << 16 | dosfile::offset(reinterpret_cast<const void*>(fn));
}

bool same_files(const char* a, const char* b) {
    static std::uint8_t other[512 * 4];
    const int ha = dosfile::open_read(a), hb = dosfile::open_read(b);
    bool ok = ha >= 0 && hb >= 0;
    long differing = 0;
    int first_x = 0, first_y = 0, first_a = 0, first_b = 0;
    for (unsigned first = 0; ok && first < kFrameOffsets; first += 512) {
        const unsigned n = kFrameOffsets - first < 512 ? kFrameOffsets - first : 512;
        ok = dosfile::read_all(ha, g_chunk, n * 4) && dosfile::read_all(hb, other, n * 4);
        for (unsigned i = 0; ok && i < n; ++i)
            for (int bit = 0; bit < 8; ++bit) {
                const int pa = frame_pixel(g_chunk + i * 4, bit), pb = frame_pixel(other + i * 4, bit);
                if (pa != pb && differing++ == 0) {
                    first_x = static_cast<int>((first + i) % 80) * 8 + bit;
                    first_y = static_cast<int>((first + i) / 80);
                    first_a = pa;
                    first_b = pb;
                }
            }
    }
    bool palette = ok && dosfile::read_all(ha, g_chunk, kFramePaletteBytes) &&
                   dosfile::read_all(hb, other, kFramePaletteBytes);
    for (int k = 0; palette && k < kFramePaletteBytes; ++k) palette = g_chunk[k] == other[k];
    if (ha >= 0) dosfile::close(ha);
    if (hb >= 0) dosfile::close(hb);
    if (!ok) printf("  cannot read %s and %s whole\n", a, b);
    if (differing)
        printf("  %d pixels differ, the first at (%d, %d): VGA %d, desktop %d\n", static_cast<int>(differing), first_x,
               first_y, first_a, first_b);
    if (ok && !palette) printf("  the palettes differ\n");
    return ok && differing == 0 && palette;
}

}  // namespace

// The hand: a driver that answers what the program asks, from the script.
void e2e_mouse(REGPACK* r) {
    const Hand h = hand();
    switch (r->r_ax) {
        case 0x0000:  // reset and status
        case 0x0021:  // software reset
            r->r_ax = 0xFFFF;
            r->r_bx = 2;
            break;
        case 0x0003:  // position and buttons
            ++g_position_queries;
            r->r_bx = h.buttons;
            r->r_cx = h.x;
            r->r_dx = h.y;
            break;
        case 0x0005:  // press data of button BX
            ++g_press_queries;
            r->r_bx = (h.buttons >> (r->r_bx & 3)) & 1;
            r->r_ax = h.buttons;
            r->r_cx = h.x;
            r->r_dx = h.y;
            break;
        case 0x0006:  // release data
            r->r_ax = h.buttons;
            r->r_bx = 0;
            break;
        default:  // show, hide, set position, ranges: nothing to do for a hand
            break;
    }
}

// The watch on int 10h: a mode set other than 12h after the program's graphics is closegraph.
void e2e_video(REGPACK* r) {
    if ((r->r_ax >> 8) != 0x00) return;
    if ((r->r_ax & 0x7F) == 0x12) g_graphics = true;
    else if (g_graphics && !g_saved) save_screen();
}

int main() {
    // A .COM owns all memory: keep our 64 KiB, so that DOS has room for the child.
    REGPACK shrink = dos::initregs();
    shrink.r_ax = 0x4A00;
    shrink.r_bx = 0x1000;
    shrink.r_es = dos::ds();
    dos::intcall(0x21, &shrink);
    if (!check::result((shrink.r_flags & dos::kCarry) == 0, "keep 64 KiB for the launcher")) return check::finish();

    const std::uint32_t old_mouse = vector(0x33);
    e2e_old_video = vector(0x10);
    set_vector(0x33, ours(e2e_mouse_hook));
    set_vector(0x10, ours(e2e_video_hook));

    static const char tail[2] = {0, 0x0D};
    ExecBlock block{0, dosfile::offset(tail), dos::ds(), 0x5C, dos::ds(), 0x6C, dos::ds()};
    const int error = exec_child("GIORNATA.COM", &block);

    set_vector(0x10, e2e_old_video);
    set_vector(0x33, old_mouse);
    if (!check::result(error == 0, "EXEC GIORNATA.COM")) {
        printf("  DOS error %d\n", error);
        return check::finish();
    }
    REGPACK status = dos::initregs();
    status.r_ax = 0x4D00;  // the child's return code
    dos::intcall(0x21, &status);
    check::result(status.r_ax == 0x0000, "GIORNATA.COM ended normally with status 0 at the close box");
    check::result(g_position_queries > (kDayTurns + kYearTurns) * kQueriesPerTurn && g_press_queries > 0,
                  "the program polled the hand through every turn of the script");
    check::result(g_saved, "closegraph set the text mode after mode 12h");
    check::result(g_saved && same_files("FINAL.VGA", "E2E.EXP"),
                  "the screen at closegraph equals the desktop's run of the same script");
    return check::finish();
}
