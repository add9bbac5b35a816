#include "mouse/mouse.h"

#include "platform/graphics.h"
#include "platform/runtime.h"

std::int16_t cmxp = 0;
std::int16_t cmyp = 0;

namespace {

constexpr int kMouseInterrupt = 0x33;

// The program's ints go into and come out of the unsigned registers as the same 16 bits.
std::uint16_t bits(std::int16_t v) { return static_cast<std::uint16_t>(v); }
std::int16_t value(std::uint16_t r) { return static_cast<std::int16_t>(r); }
// Sums wrap as the program's 16-bit ints do.
std::int16_t piu(std::int16_t a, std::int16_t b) { return static_cast<std::int16_t>(a + b); }

// Every driver call loads the same eight registers; BP and the flags carry no input but are
// cleared too, so the block never holds anything unset.
REGPACK carica(std::uint16_t funzione, std::uint16_t bx, std::uint16_t cx, std::uint16_t dx) {
    REGPACK reg;
    reg.r_ax = funzione;
    reg.r_bx = bx;
    reg.r_cx = cx;
    reg.r_dx = dx;
    reg.r_bp = 0;
    reg.r_si = 0;
    reg.r_di = 0;
    reg.r_ds = 0;
    reg.r_es = 0;
    reg.r_flags = 0;
    return reg;
}

REGPACK chiama(std::uint16_t funzione, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    REGPACK reg = carica(funzione, bx, cx, dx);
    intr(kMouseInterrupt, &reg);
    return reg;
}

}  // namespace

void mousereset() { chiama(0x21); }

std::int16_t mouseinit() {
    const REGPACK reg = chiama(0x00);
    // An installed driver answers FFFFh; with none, AX comes back as loaded: 0.
    return reg.r_ax != 0 ? 1 : 0;
}

void mostramouse() { chiama(0x01); }

void nascondimouse() { chiama(0x02); }

void coordmouse(std::int16_t& x, std::int16_t& y) {
    const REGPACK reg = chiama(0x03);
    x = value(reg.r_cx);
    y = value(reg.r_dx);
}

void mouseimpostaposizione(std::int16_t x, std::int16_t y) { chiama(0x04, 0, bits(x), bits(y)); }

void mouseottinfoppremuto(std::int16_t& stato, std::int16_t& conteggio, std::int16_t pulsante) {
    const REGPACK reg = chiama(0x05, bits(pulsante));
    stato = value(reg.r_ax);
    conteggio = value(reg.r_bx);
}

void mouseottinfoprilasciato(std::int16_t& stato, std::int16_t& conteggio, std::int16_t pulsante) {
    const REGPACK reg = chiama(0x06, bits(pulsante));
    stato = value(reg.r_ax);
    conteggio = value(reg.r_bx);
}

void mouseimpminmaxorz(std::int16_t min, std::int16_t max) { chiama(0x07, 0, bits(min), bits(max)); }

void mouseimpminmaxvrt(std::int16_t min, std::int16_t max) { chiama(0x08, 0, bits(min), bits(max)); }

// The press predicates read only the status word of the moment; the query still clears that
// button's press count in the driver.
std::int16_t mousespremuto() {
    std::int16_t stato, conteggio;
    mouseottinfoppremuto(stato, conteggio, 0);
    return stato == 1 ? 1 : 0;
}

std::int16_t mousedpremuto() {
    std::int16_t stato, conteggio;
    mouseottinfoppremuto(stato, conteggio, 1);
    return stato == 2 ? 1 : 0;
}

// A release counts only once no button at all is down; the count is cleared either way.
std::int16_t mousesrilasciato() {
    std::int16_t stato, conteggio;
    mouseottinfoprilasciato(stato, conteggio, 0);
    return stato == 0 && conteggio > 0 ? 1 : 0;
}

std::int16_t mousedrilasciato() {
    std::int16_t stato, conteggio;
    mouseottinfoprilasciato(stato, conteggio, 1);
    return stato == 0 && conteggio > 0 ? 1 : 0;
}

std::int16_t mousepremuto() {
    if (mousespremuto() == 1) return 1;
    return mousedpremuto();
}

std::int16_t getmouse(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1) {
    std::int16_t kx, ky;
    coordmouse(kx, ky);
    if (kx < x) return 0;
    if (kx > x1) return 0;
    if (ky < y) return 0;
    if (ky > y1) return 0;
    return 1;
}

void mostracoord(std::int16_t x, std::int16_t y) {
    std::int16_t mcx1, mcy1;
    coordmouse(mcx1, mcy1);
    if (mcx1 == cmxp && mcy1 == cmyp) return;

    setfillstyle(SOLID_FILL, getbkcolor());
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // Seven rows are enough: digits and the minus sign leave the 8 x 8 font's last row blank.
    bar(x, y, piu(x, 80), piu(y, 6));

    char mmx[10], mmy[10];
    itoa(mcx1, mmx, 10);
    itoa(mcy1, mmy, 10);
    outtextxy(x, y, mmx);
    outtextxy(piu(x, 40), y, mmy);

    cmxp = mcx1;
    cmyp = mcy1;
}
