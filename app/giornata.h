// The date window: its state and its routines, declared for the program's own file and for the
// tests and benchmarks that drive them. main itself is not declared here.
#pragma once

#include <cstdint>

// Loop flags.
extern std::int16_t uscita;   // quit: the loop runs while it is 0
extern std::int16_t ritardo;  // a button was down: the next weekday redraw pauses once more

// The date, 17 March 1976 at start, and the decimal texts of its value boxes.
extern std::int16_t anno;
extern std::int16_t mese;     // 1..12 after getmese
extern std::int16_t giorno;   // 1..31 after getgiorno, whatever the month
extern char an[7];            // up to "-32768"
extern char me[3];
extern char gi[3];

// The weekday name last computed.
extern const char* data;

// The weekday remainder of a date in the program's 16-bit arithmetic: 0 Sunday .. 6 Saturday for
// real dates, negative (-6..-1) when the wrapped sum is negative.
std::int16_t giorno_settimana(std::int16_t d, std::int16_t m, std::int16_t a);

// The seven names, indexed by that remainder.
extern const char* const nomi_giorni[7];

// Empty counting steps: an outer counter from 0 through giri, an inner one from 0 through 30000.
void pausa(std::int16_t giri);

void date();      // computes the weekday of the stored date and repaints the weekday bar
void getgiorno(); // wraps the day into 1..31 and redraws its value box
void getmese();   // wraps the month into 1..12 and redraws its value box
void getanno();   // redraws the year's value box
