// The one instance of the library's state, and the questions every drawing call asks of it.
#include "platform/library/state.h"

#include "platform/graphics.h"

LibraryState g_library;

bool library_enter() {
    if (g_library.open) return true;
    library_fail(grNoInitGraph);
    return false;
}

std::uint8_t library_fill_colour() { return g_library.fill_pattern == EMPTY_FILL ? 0 : g_library.fill_colour; }
