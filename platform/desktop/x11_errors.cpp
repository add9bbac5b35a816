#include "platform/desktop/x11_errors.h"

#include <X11/X.h>

#include <bitset>

namespace {

// The core protocol's errors by code (X.h); extensions number theirs from their first error up.
constexpr const char* kNames[] = {
    "Success",   "BadRequest", "BadValue", "BadWindow", "BadPixmap", "BadAtom",     "BadCursor",         "BadFont",
    "BadMatch",  "BadDrawable", "BadAccess", "BadAlloc", "BadColor", "BadGC",       "BadIDChoice",       "BadName",
    "BadLength", "BadImplementation"};

std::bitset<256 * 256> g_told;  // request code * 256 + error code

}  // namespace

bool x11_error_is_ours(const XErrorEvent& e) {
    switch (e.error_code) {
    case BadRequest:   // no such request: we sent it
    case BadValue:     // a number out of range in it
    case BadGC:        // graphics contexts are only ever our own
    case BadIDChoice:  // an id we made up that is not ours to make
    case BadName:      // a font or colour name we asked for
    case BadLength:    // the request's own size
        return true;
    // A window, pixmap, cursor, font, colormap or drawable that is gone (another client destroyed
    // it, or named it in a message), a window unmapped under us (BadMatch), an atom in another
    // client's message, a grab or selection another client holds (BadAccess), a server out of
    // memory (BadAlloc), a server's own fault (BadImplementation), and extensions' errors, whose
    // cause we cannot read from the code: not told.
    default: return false;
    }
}

void x11_error(const XErrorEvent& e, std::FILE* out) {
    if (!x11_error_is_ours(e)) return;
    const std::size_t kind = std::size_t{e.request_code} * 256 + e.error_code;
    if (g_told[kind]) return;
    g_told[kind] = true;
    // No Xlib call here: a handler may not make requests, and the names above are the protocol's.
    std::fprintf(out, "giornata: X error %s on request %u.%u (resource 0x%lx): a fault of giornata's own, please report it\n",
                 kNames[e.error_code], static_cast<unsigned>(e.request_code), static_cast<unsigned>(e.minor_code),
                 static_cast<unsigned long>(e.resourceid));
    std::fflush(out);
}
