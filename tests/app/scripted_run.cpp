#include "tests/app/scripted_run.h"

#include <string>

#include "app/giornata.h"
#include "graphics/grafica.h"
#include "platform/hosted/framebuffer.h"
#include "platform/graphics.h"
#include "platform/headless/mouse_script.h"

Globals read_globals() { return {uscita, ritardo, anno, mese, giorno, an, me, gi, data}; }

Picture reference_screen(const std::function<void()>& draw) {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    draw();
    Picture s = screen_picture();
    closegraph();
    return s;
}

void draw_start_up() {
    grafica_palette(0, 0);
    finestra(160, 80, 360, 310, 50, "GIORNATA");
    sigillo(360, 80);
    setcolor(4);
    for (int y : {140, 180, 220}) {
        opzione(200, static_cast<std::int16_t>(y), 20, "-", 0);
        opzione(300, static_cast<std::int16_t>(y), 20, "+", 0);
    }
}

namespace {

// The texts as the program would hold them (cut short when a test starts a field outside its
// range; the program rewrites them before they are shown).
void set_text(char* buffer, std::size_t size, std::int16_t v) {
    const std::string t = std::to_string(v);
    buffer[t.copy(buffer, size - 1)] = '\0';
}

// Puts the hand where the step says: pointer first, then the buttons, as a hand would.
void apply(const Hand& h, MouseDriver& driver) {
    driver.motion(h.x, h.y);
    for (int b = 0; b < kMouseButtons; ++b) {
        const bool want = (h.buttons >> b) & 1u;
        if (want && !driver.button[b].down) driver.button_down(b);
        if (!want && driver.button[b].down) driver.button_up(b);
    }
}

}  // namespace

Recording run_giornata(const std::vector<Step>& script, bool capture, Start start,
                       const std::function<void(std::size_t)>& on_turn) {
    headless_runtime_reset();
    uscita = 0;
    ritardo = 0;
    anno = start.anno;
    mese = start.mese;
    giorno = start.giorno;
    set_text(an, sizeof an, anno);
    set_text(me, sizeof me, mese);
    set_text(gi, sizeof gi, giorno);
    data = start.data;

    Recording run;
    // A loop turn is six position queries (03h), then the press test: 05h for the left button,
    // then 05h for the right one, or, when the left was alone down, 05h for the left again and
    // the position of the close box. So a 03h query starts a turn when it is the first, or the
    // first after a press test, and is not that close-box query.
    struct Query {
        std::uint16_t ax = 0xFFFF, bx = 0xFFFF;
    } prev, prev2;
    bool pressed_asked = true;  // a press test was made since the current turn began
    set_mouse_script([&](const REGPACK& loaded, MouseDriver& driver) {
        const bool left_twice = prev.ax == 5 && prev.bx == 0 && prev2.ax == 5 && prev2.bx == 0;
        prev2 = prev;
        prev = {loaded.r_ax, loaded.r_bx};
        run.functions.push_back(loaded.r_ax);
        if (loaded.r_ax == 5) pressed_asked = true;
        if (loaded.r_ax != 3 || !pressed_asked || left_twice) return;
        pressed_asked = false;

        const int turn = static_cast<int>(run.turns.size());
        if (turn == 0) {
            run.start_x = driver.x;
            run.start_y = driver.y;
            run.start_shown = driver.cursor_visible();
        }
        run.turns.push_back({read_globals(), capture ? std::optional(screen_picture()) : std::nullopt});
        if (on_turn) on_turn(run.turns.size() - 1);
        int first = 0;
        for (const Step& s : script) {
            if (turn < first + s.turns) {
                apply(s.hand, driver);
                return;
            }
            first += s.turns;
        }
        // Out of script: a turn with the hand away and still, and then the loop ends.
        run.ran_out = true;
        apply(kAway, driver);
        uscita = 1;
    });
    run.status = giornata_main();
    set_mouse_script(nullptr);
    run.end = read_globals();
    return run;
}
