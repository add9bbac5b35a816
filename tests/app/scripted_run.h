// Runs the unchanged program (main, renamed giornata_main) on the headless machine with a hand
// on the mouse that follows a script of loop turns, and records what the program showed at the
// start of every turn.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/picture.h"

int giornata_main();

constexpr unsigned kLeft = 1, kRight = 2, kMiddle = 4;  // as the driver's status word has them

// Where the hand puts the pointer and which buttons it holds.
struct Hand {
    int x, y;
    unsigned buttons = 0;
};

// Hold the hand so for this many loop turns.
struct Step {
    Hand hand;
    int turns;
};

// Places on the date window.
constexpr Hand kDayMinus{210, 150}, kDayPlus{310, 150};
constexpr Hand kMonthMinus{210, 190}, kMonthPlus{310, 190};
constexpr Hand kYearMinus{210, 230}, kYearPlus{310, 230};
constexpr Hand kAway{100, 100};     // where the program puts the cursor at start
constexpr Hand kCloseBox{170, 90};

inline Step rest(Hand h, int turns, unsigned buttons = 0) { return {{h.x, h.y, buttons}, turns}; }
inline Step close_box() { return rest(kCloseBox, 1, kLeft); }

// The program's globals at one moment.
struct Globals {
    std::int16_t uscita, ritardo, anno, mese, giorno;
    std::string an, me, gi, data;
};
Globals read_globals();

// Where the date starts (the program's own start is 17 March 1976).
struct Start {
    std::int16_t anno = 1976, mese = 3, giorno = 17;
    const char* data = "DOMENICA";
};

struct Recording {
    int status = -1;
    // turns[k]: the state after k loop turns, seen at the start of turn k (turns[0]: after
    // start-up). Its screen is captured only when the run was asked to.
    struct Turn {
        Globals globals;
        std::optional<Picture> screen;
    };
    std::vector<Turn> turns;
    Globals end;           // after main returned
    std::vector<std::uint16_t> functions;  // AX of every int 33h query, in order
    // The cursor as start-up left it, seen at the first turn before the hand moved it.
    int start_x = -1, start_y = -1;
    bool start_shown = false;
    bool ran_out = false;  // the script ended before the program did: it was stopped

    // The globals after k completed turns.
    const Globals& after(std::size_t k) const { return k < turns.size() ? turns[k].globals : end; }
};

// Sets the globals to start, runs main with the script, and stops the program one turn after
// the script runs out (recording that it did). on_turn, when given, is called at the start of
// every turn with the number of turns done, while the program's screen is open.
Recording run_giornata(const std::vector<Step>& script, bool capture = true, Start start = {},
                       const std::function<void(std::size_t)>& on_turn = nullptr);

// A screen drawn by the given calls on a freshly opened graphics screen.
Picture reference_screen(const std::function<void()>& draw);

// The date window right after start-up, drawn by the toolkit's calls.
void draw_start_up();
