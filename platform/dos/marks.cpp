// The flood fill's mark map on DOS: 38,400 bytes of the memory DOS gave the program, in a segment
// of their own just above the program's 64 KiB (whose top the stack keeps), reached through FS as
// video memory is. Rows of 80 bytes, the leftmost pixel in the high bit, as in a VGA plane.
//
// The map needs 64 KiB + 37.5 KiB = 101.5 KiB from the start of the program's memory; with less,
// marks_clear says no and the fill reports it.
#include "platform/library/marks.h"

#include "platform/dos/boot.h"

namespace {

constexpr std::uint16_t kMapParagraphs = static_cast<std::uint16_t>(kMarkBytes / 16);
constexpr std::uint16_t kBytesPerRow = kScreenWidth / 8;
constexpr std::uint32_t kProgramParagraphs = 0x1000;  // the .COM's own segment

std::uint16_t g_segment;

// The map's segment, or 0 when the program's memory ends before the map would. A .COM's PSP
// starts at DS:0, and PSP:0002 names the first paragraph beyond the memory DOS gave it.
std::uint16_t map_segment() {
    dos::set_fs(dos::ds());
    const std::uint32_t end = dos::rdfs16(2);
    const std::uint32_t first = dos::ds() + kProgramParagraphs;
    return first + kMapParagraphs <= end ? static_cast<std::uint16_t>(first) : 0;
}

inline std::uint16_t byte_at(int x, int y) { return static_cast<std::uint16_t>(y * kBytesPerRow + (x >> 3)); }

inline void set_bits(std::uint16_t at, std::uint8_t bits) {
    dos::wrfs8(at, static_cast<std::uint8_t>(dos::rdfs8(at) | bits));
}

}  // namespace

bool marks_clear() {
    g_segment = map_segment();
    if (g_segment == 0) return false;
    dos::set_fs(g_segment);
    for (std::uint16_t at = 0; at < kMarkBytes; at += 4) dos::wrfs32(at, 0);
    return true;
}

void marks_span(int y, int x0, int x1) {
    dos::set_fs(g_segment);
    const std::uint16_t first = byte_at(x0, y), last = byte_at(x1, y);
    const std::uint8_t head = static_cast<std::uint8_t>(0xFF >> (x0 & 7));
    const std::uint8_t tail = static_cast<std::uint8_t>(0xFF << (7 - (x1 & 7)));
    if (first == last) {
        set_bits(first, head & tail);
        return;
    }
    set_bits(first, head);
    for (std::uint16_t at = first + 1; at < last; ++at) dos::wrfs8(at, 0xFF);
    set_bits(last, tail);
}

std::uint8_t marks_byte(int column, int y) {
    dos::set_fs(g_segment);
    return dos::rdfs8(static_cast<std::uint16_t>(y * kBytesPerRow + column));
}
