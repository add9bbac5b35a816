// The emulated mouse driver behind int 33h on the hosted machines (each holds its one instance): a small device
// with the published driver interface on one side and the "hardware" (the host pointer, already
// mapped to screen pixels) on the other. Events are applied in the order they arrive, so a press
// and a release between two queries raise both counts while the status word shows neither.
#pragma once

#include <cstdint>

#include "platform/library/screen.h"
#include "platform/runtime.h"

enum MouseButton { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };
constexpr int kMouseButtons = 3;

// What the machine wants to hear about. Either may be null.
struct MouseHooks {
    // 00h, 21h and 04h moved the cursor: put the host pointer there (screen pixels, inside the
    // screen) so the two never disagree.
    void (*warp)(int x, int y) = nullptr;
    // What a presenter shows changed: the cursor became visible or hidden, or moved while shown.
    void (*cursor_changed)() = nullptr;
};

struct MouseDriver {
    struct Button {
        bool down = false;
        std::uint16_t presses = 0, releases = 0;  // since the last 05h / 06h for this button
        std::int16_t press_x = 0, press_y = 0;    // where the last press and release happened
        std::int16_t release_x = 0, release_y = 0;
    };

    bool installed = true;        // false: int 33h answers nothing, registers come back as loaded
    std::int16_t x = kScreenWidth / 2, y = kScreenHeight / 2;
    std::int16_t min_x = 0, max_x = kScreenWidth - 1, min_y = 0, max_y = kScreenHeight - 1;
    std::int16_t shown = -1;      // show/hide counter: the cursor is drawn at 0
    Button button[kMouseButtons];
    MouseHooks hooks;

    // The hardware side. Positions are screen pixels; the driver clamps them into its ranges.
    // Buttons outside 0..2 and repeated downs or ups are ignored, as a real mouse cannot send them.
    void motion(int px, int py);
    void button_down(int b);
    void button_up(int b);

    // The int 33h side: serves the function in reg.r_ax, writing its results into reg.
    void serve(REGPACK& reg);

    // State as the machine reads it (the presenter draws the cursor from these).
    bool cursor_visible() const { return shown == 0; }
    std::uint16_t status() const;  // bit 0 left, bit 1 right, bit 2 middle

    // Power on: the state of a freshly loaded driver, buttons up, hooks and installed kept.
    void power_on();

private:
    // The int 33h functions, one each.
    void reset(REGPACK& reg);
    void show();
    void hide();
    void read_position(REGPACK& reg) const;
    void set_position(REGPACK& reg);
    void button_data(REGPACK& reg, bool press);
    void set_range(REGPACK& reg, bool horizontal);

    void defaults();
    bool place(int px, int py);    // clamped into the ranges; true when the cursor moved
    void moved(bool did) const;   // a move the presenter must show, if the cursor is visible
    void changed() const;
};

// The driver's arrow cursor: kCursorWidth x kCursorHeight, hot spot at the top-left tip (0, 0).
// Each row is a string: 'X' black outline, '.' white, ' ' transparent.
constexpr int kCursorWidth = 11;
constexpr int kCursorHeight = 19;
extern const char* const kCursorBitmap[kCursorHeight];
