// MOUSE: the program's access to the mouse driver through int 33h, polled, never hooked.
// Each driver call fills a fresh register block, issues the interrupt and reads back only what
// its function returns; nothing of the driver's state is kept here, apart from the last
// position the coordinate readout drew.
#pragma once

#include <cstdint>

// Driver calls, one per driver function used.
void mousereset();                     // 21h: software reset, cursor hidden, counts cleared
std::int16_t mouseinit();              // 00h: reset; 1 when a driver answered
void mostramouse();                    // 01h: show cursor (nests with nascondimouse)
void nascondimouse();                  // 02h: hide cursor
void coordmouse(std::int16_t& x, std::int16_t& y);          // 03h: position
void mouseimpostaposizione(std::int16_t x, std::int16_t y);  // 04h: set position
void mouseottinfoppremuto(std::int16_t& stato, std::int16_t& conteggio, std::int16_t pulsante);   // 05h
void mouseottinfoprilasciato(std::int16_t& stato, std::int16_t& conteggio, std::int16_t pulsante); // 06h
void mouseimpminmaxorz(std::int16_t min, std::int16_t max);  // 07h: horizontal range
void mouseimpminmaxvrt(std::int16_t min, std::int16_t max);  // 08h: vertical range

// Button predicates: 1 or 0. They compare the whole status word, so "left alone" is false
// while any other button is held too.
std::int16_t mousespremuto();     // left button alone is down
std::int16_t mousedpremuto();     // right button alone is down
std::int16_t mousesrilasciato();  // left released since the last call, no button down now
std::int16_t mousedrilasciato();  // right released since the last call, no button down now
std::int16_t mousepremuto();      // left alone or right alone is down

// 1 when the cursor lies in the rectangle (x, y)-(x1, y1), edges included.
std::int16_t getmouse(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1);

// Writes the cursor position at (x, y) when it moved since the readout last drew.
void mostracoord(std::int16_t x, std::int16_t y);

// Where mostracoord last drew the cursor position; both 0 at start.
extern std::int16_t cmxp;
extern std::int16_t cmyp;
