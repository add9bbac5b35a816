// The tests' one picture of the screen: 640 x 480 colour indices to say what a test expects,
// the headless screen read into one, and one ASCII dump of where two pictures differ.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hosted/framebuffer.h"
#include "platform/graphics.h"

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// Colour indices row by row; writes off the picture are dropped, as the screen drops them.
struct Picture {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, 0);

    static bool on(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }
    // A pixel on the picture (the caller keeps to it).
    std::uint8_t& at(int x, int y) { return px[static_cast<std::size_t>(y) * kScreenWidth + x]; }
    std::uint8_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * kScreenWidth + x]; }
    void set(int x, int y, int c) {
        if (on(x, y)) at(x, y) = static_cast<std::uint8_t>(c);
    }
    // The rectangle from (x0, y0) to (x1, y1), both included, as far as it lies on the picture.
    void fill(int x0, int y0, int x1, int y1, int c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
    void fill(int c) { px.assign(px.size(), static_cast<std::uint8_t>(c)); }
    bool operator==(const Picture&) const = default;
};

// The headless screen's bytes as they are now, open or closed, read without a library call.
inline Picture screen_picture() {
    Picture p;
    std::memcpy(p.px.data(), framebuffer_pixels(), p.px.size());
    return p;
}

// Every pixel whose colour is not background, row by row.
inline std::vector<Point> pixels_not(const Picture& p, int background) {
    std::vector<Point> out;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (p.at(x, y) != background) out.push_back({x, y});
    return out;
}

// "" when the pictures agree. Otherwise how many pixels differ, the first few with both colours,
// and both pictures side by side around the first ('.' for colour 0, hex otherwise).
inline std::string differences(const Picture& want, const Picture& got) {
    if (want == got) return "";
    std::vector<Point> diff;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (want.at(x, y) != got.at(x, y)) diff.push_back({x, y});
    std::string out = std::to_string(diff.size()) + " pixels differ:";
    for (std::size_t i = 0; i < diff.size() && i < 8; ++i)
        out += " (" + std::to_string(diff[i].x) + ", " + std::to_string(diff[i].y) + ") want " +
               std::to_string(want.at(diff[i].x, diff[i].y)) + " got " + std::to_string(got.at(diff[i].x, diff[i].y)) +
               ";";
    const int fx = diff[0].x, fy = diff[0].y, half = 15;
    out += "\nrow  want" + std::string(2 * half - 1, ' ') + "got    (columns " + std::to_string(fx - half) + " to " +
           std::to_string(fx + half) + ")\n";
    auto cell = [](const Picture& p, int x, int y) {
        if (!Picture::on(x, y)) return ' ';
        return p.at(x, y) == 0 ? '.' : "0123456789abcdef"[p.at(x, y) & 15];
    };
    for (int y = fy - 6; y <= fy + 6; ++y) {
        if (y < 0 || y >= kScreenHeight) continue;
        std::string row = std::to_string(y);
        row.resize(5, ' ');
        for (const Picture* p : {&want, &got}) {
            for (int x = fx - half; x <= fx + half; ++x) row += cell(*p, x, y);
            row += "  ";
        }
        out += row + "\n";
    }
    return out;
}
