// GIORNATA: the weekday of a date, set with the mouse in one small window.
#include "app/giornata.h"

#include "graphics/grafica.h"
#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

std::int16_t uscita = 0;
std::int16_t ritardo = 0;

std::int16_t anno = 1976;
std::int16_t mese = 3;
std::int16_t giorno = 17;
char an[7] = "1976";
char me[3] = "3";
char gi[3] = "17";

const char* const nomi_giorni[7] = {
    "DOMENICA", "LUNEDI'", "MARTEDI'", "MERCOLEDI'", "GIOVEDI'", "VENERDI'", "SABATO",
};
const char* data = "DOMENICA";

namespace {

// The program's int is 16 bits: every result is stored back into one, so it wraps.
std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

constexpr std::int16_t kGiriCiclo = 1000;   // pacing delay of each loop turn
constexpr std::int16_t kGiriRitardo = 100;  // extra delay after a button was down

// Every hot area is the outer rectangle of the 20 x 20 step button drawn there.
std::int16_t sopra(std::int16_t x, std::int16_t y) { return getmouse(x, y, i16(x + 20), i16(y + 20)); }

// The six step buttons, in the order start-up draws them and every loop turn tests them: where,
// its label, the field it steps and by how much, and the routine that redraws that field.
struct Pulsante {
    std::int16_t x, y;
    const char* segno;
    std::int16_t* campo;
    std::int16_t passo;
    void (*mostra)();
};
const Pulsante pulsanti[6] = {
    {200, 140, "-", &giorno, -1, getgiorno},
    {300, 140, "+", &giorno, +1, getgiorno},
    {200, 180, "-", &mese, -1, getmese},
    {300, 180, "+", &mese, +1, getmese},
    {200, 220, "-", &anno, -1, getanno},
    {300, 220, "+", &anno, +1, getanno},
};

}  // namespace

void pausa(std::int16_t giri) {
    // volatile: the steps are the program's clock and must really run.
    volatile std::int16_t bi = 0;
    while (bi <= giri) {
        volatile std::int16_t bo = 0;
        while (bo <= 30000) bo = i16(bo + 1);
        bi = i16(bi + 1);
    }
}

std::int16_t giorno_settimana(std::int16_t d, std::int16_t m, std::int16_t a) {
    // January and February count as months 13 and 14 of the year before.
    if (m <= 2) {
        m = i16(m + 12);
        a = i16(a - 1);
    }
    // Signed divisions truncate toward zero: -1 / 4 is 0, -5 / 4 is -1.
    const std::int16_t f1 = i16(a / 4);
    const std::int16_t f2 = i16(a / 100);
    const std::int16_t f3 = i16(a / 400);
    // 2m + 0.6(m + 1), integer part, taken exactly.
    const std::int16_t f4 = i16(i16(2 * m) + i16(i16(3 * i16(m + 1)) / 5));
    const std::int16_t f5 = i16(i16(a + d) + 1);
    std::int16_t x = i16(f1 - f2);
    x = i16(x + f3);
    x = i16(x + f4);
    x = i16(x + f5);
    const std::int16_t k = i16(x / 7);
    return i16(x - i16(7 * k));
}

void date() {
    const std::int16_t n = giorno_settimana(giorno, mese, anno);
    // A negative remainder names no day: the name shown before is drawn again.
    if (n >= 0 && n <= 6) data = nomi_giorni[n];

    setfillstyle(SOLID_FILL, 3);
    bar(190, 250, 330, 285);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(200, 250, data);  // in the current colour, 4 since start-up
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);

    if (ritardo == 1) {
        pausa(kGiriRitardo);
        ritardo = 0;
    }
}

void getgiorno() {
    if (giorno < 1) giorno = 31;
    if (giorno > 31) giorno = 1;
    itoa(giorno, gi, 10);
    opzione(240, 140, 30, gi, 0);
}

void getmese() {
    if (mese < 1) mese = 12;
    if (mese > 12) mese = 1;
    itoa(mese, me, 10);
    opzione(240, 180, 30, me, 0);
}

void getanno() {
    itoa(anno, an, 10);
    opzione(240, 220, 46, an, 0);
}

int main() {
    grafica();
    grafica_palette(0, 0);
    finestra(160, 80, 360, 310, 50, "GIORNATA");
    sigillo(360, 80);
    setcolor(4);  // stays current: every widget below restores it, and the weekday is written in it
    for (const Pulsante& p : pulsanti) opzione(p.x, p.y, 20, p.segno, 0);
    mousereset();
    mouseimpostaposizione(100, 100);
    mostramouse();

    while (uscita == 0) {
        pausa(kGiriCiclo);

        // Each button is asked in turn, whatever the others found; a hit steps its field and
        // redraws it and the weekday before the next button is asked.
        for (const Pulsante& p : pulsanti) {
            if (sopra(p.x, p.y) == 1) {
                *p.campo = i16(*p.campo + p.passo);
                p.mostra();
                date();
            }
        }

        // Only the buttons' state at this moment counts; nothing is queued.
        if (mousepremuto() == 1) {
            ritardo = 1;
            if (mousespremuto() == 1 && getmouse(160, 80, 180, 100) == 1) uscita = 1;
        }
    }

    closegraph();  // the mouse is left as it is: the driver is neither hidden nor reset
    return 0;
}
