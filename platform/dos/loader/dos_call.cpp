// Int 21h: what our .COM programs use of DOS, one case each; anything else ends the run with a
// message naming the function.
#include "platform/dos/loader/loader.h"

namespace loader {

namespace {

// 09h: the text at DS:DX up to its '$'.
void print_text() {
    char c;
    for (std::uint16_t off = dx();; ++off) {
        from_far(&c, g_frame.ds, off, 1);
        if (c == '$') break;
        serial_put(c);
    }
    ax() = static_cast<std::uint16_t>((ax() & 0xFF00) | '$');
}

// 25h: vector AL to DS:DX.
void set_vector_call() { set_vector(ax() & 0xFF, static_cast<std::uint32_t>(g_frame.ds) << 16 | dx()); }

// 35h: vector AL in ES:BX.
void get_vector_call() {
    const std::uint32_t v = get_vector(ax() & 0xFF);
    g_frame.es = static_cast<std::uint16_t>(v >> 16);
    bx() = static_cast<std::uint16_t>(v);
}

[[noreturn]] void unserved(std::uint8_t function) {
    char text[] = "int 21h function XXh (at CCCC:IIII)";
    hex(function, 2, text + 17);
    text[19] = 'h';
    hex(g_frame.cs, 4, text + 25);
    text[29] = ':';
    hex(g_frame.ip - 2u, 4, text + 30);
    text[34] = ')';
    fatal(text, " is not served by this loader; the run ends");
}

}  // namespace

}  // namespace loader

using namespace loader;

extern "C" void dos_call() {
    const std::uint8_t function = static_cast<std::uint8_t>(ax() >> 8);
    switch (function) {
        case 0x07: return key();                      // key from standard input, no echo
        case 0x09: return print_text();               // text to standard output
        case 0x25: return set_vector_call();          // set a vector
        case 0x35: return get_vector_call();          // get a vector
        case 0x3C: return open_file(true);            // create a file
        case 0x3D: return open_file(false);           // open a file
        case 0x3E: return close_file();               // close a handle
        case 0x3F: return read_handle();              // read
        case 0x40: return write_handle();             // write
        case 0x48: return allocate_memory();          // allocate a block
        case 0x49: return free_memory();              // free a block
        case 0x4A: return resize_memory();            // resize a block
        case 0x4B: return exec();                     // load and run a child
        case 0x4C: end_process(static_cast<std::uint8_t>(ax()));  // exit with a status
        case 0x4D: return child_status();             // the last child's status
        default: unserved(function);
    }
}
