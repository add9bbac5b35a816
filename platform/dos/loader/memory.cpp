// Memory blocks above the loader, from kFirstSegment to the end of conventional memory, kept in
// order of their segments; each belongs to the process that asked for it.
#include "platform/dos/loader/loader.h"

namespace loader {

namespace {

struct Block {
    std::uint16_t seg, paras, owner;
};
constexpr int kBlocks = 16;
Block g_blocks[kBlocks];
int g_block_count = 0;
std::uint16_t g_memory_top;  // first paragraph past conventional memory

// The gap that starts at or after the block before index i: [start, end).
void gap_before(int i, std::uint16_t* start, std::uint16_t* end) {
    *start = i == 0 ? kFirstSegment : static_cast<std::uint16_t>(g_blocks[i - 1].seg + g_blocks[i - 1].paras);
    *end = i == g_block_count ? g_memory_top : g_blocks[i].seg;
}

int block_at(std::uint16_t seg) {
    for (int i = 0; i < g_block_count; ++i)
        if (g_blocks[i].seg == seg) return i;
    return -1;
}

void remove_block(int i) {
    for (; i + 1 < g_block_count; ++i) g_blocks[i] = g_blocks[i + 1];
    --g_block_count;
}

// First fit, as DOS allocates by default.
int allocate(std::uint16_t paras, std::uint16_t owner, std::uint16_t* seg) {
    for (int i = 0; i <= g_block_count; ++i) {
        std::uint16_t s, e;
        gap_before(i, &s, &e);
        if (e > s && static_cast<std::uint16_t>(e - s) >= paras) {
            *seg = s;
            return add_block(s, paras, owner) ? 0 : 8;
        }
    }
    return 8;
}

}  // namespace

void memory_init(std::uint16_t top) { g_memory_top = top; }

// The largest free gap: its size, and where it starts.
std::uint16_t largest_gap(std::uint16_t* where) {
    std::uint16_t best = 0;
    *where = kFirstSegment;
    for (int i = 0; i <= g_block_count; ++i) {
        std::uint16_t s, e;
        gap_before(i, &s, &e);
        if (e > s && static_cast<std::uint16_t>(e - s) > best) {
            best = static_cast<std::uint16_t>(e - s);
            *where = s;
        }
    }
    return best;
}

bool add_block(std::uint16_t seg, std::uint16_t paras, std::uint16_t owner) {
    if (g_block_count == kBlocks) return false;
    int i = g_block_count;
    while (i > 0 && g_blocks[i - 1].seg > seg) {
        g_blocks[i] = g_blocks[i - 1];
        --i;
    }
    g_blocks[i] = Block{seg, paras, owner};
    ++g_block_count;
    return true;
}

void free_blocks_of(std::uint16_t owner) {
    for (int i = g_block_count - 1; i >= 0; --i)
        if (g_blocks[i].owner == owner) remove_block(i);
}

// 48h: BX paragraphs; when they are not there, BX the most there are.
void allocate_memory() {
    std::uint16_t seg;
    if (allocate(bx(), current_psp(), &seg) == 0) {
        ax() = seg;
        return ok();
    }
    bx() = largest_gap(&seg);
    error(8);
}

// 49h: the block at ES.
void free_memory() {
    const int i = block_at(g_frame.es);
    if (i < 0) return error(9);
    remove_block(i);
    ok();
}

// 4Ah: the block at ES to BX paragraphs; it may grow to the end of the gap after it.
void resize_memory() {
    const int i = block_at(g_frame.es);
    if (i < 0) return error(9);
    std::uint16_t start, end;
    gap_before(i + 1, &start, &end);
    const std::uint16_t most = static_cast<std::uint16_t>(end - g_blocks[i].seg);
    if (bx() > most) {
        bx() = most;
        return error(8);
    }
    g_blocks[i].paras = bx();
    ok();
}

}  // namespace loader
