// Turns the Hershey Roman Triplex font (a .jhf file) into the C++ table that the graphics library
// carries: usage  giornata_hershey rowmant.jhf out.cpp
//
// A .jhf record is a 5-column glyph number, a 3-column count of coordinate pairs, then the pairs:
// two characters each, the value being the character minus 'R'. The first pair is the glyph's
// left and right bound; " R" lifts the pen. Long records are folded at 72 columns and go on at
// the start of the next line. The file holds printable ASCII in order from the space.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirst = 32;
constexpr int kCount = 95;  // ' ' .. '~'
constexpr int kPenUp = -128;

struct Point {
    int x, y;
};

struct Glyph {
    int left = 0, right = 0;
    std::vector<Point> points;  // x == kPenUp lifts the pen
};

[[noreturn]] void fail(const std::string& where, const std::string& why) {
    std::fprintf(stderr, "giornata_hershey: %s: %s\n", where.c_str(), why.c_str());
    std::exit(1);
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

int field(const std::string& s, const std::string& where, const char* what) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) fail(where, std::string("empty ") + what);
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') fail(where, std::string("bad ") + what + " \"" + s + "\"");
        v = v * 10 + (s[i] - '0');
        if (v > 99999) fail(where, std::string(what) + " out of range");
    }
    return v;
}

std::vector<Glyph> parse(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail(path, "cannot open");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }

    std::vector<Glyph> glyphs;
    std::size_t n = 0;
    while (n < lines.size() && static_cast<int>(glyphs.size()) < kCount) {
        if (blank(lines[n])) {
            ++n;
            continue;
        }
        const std::string where = path + ":" + std::to_string(n + 1);
        const std::string& head = lines[n];
        if (head.size() < 10) fail(where, "record too short for its number, count and bounds");
        field(head.substr(0, 5), where, "glyph number");
        const int pairs = field(head.substr(5, 3), where, "count");
        if (pairs < 1) fail(where, "count must include the bounds");

        // Folded records go on at the start of the following lines.
        std::string data = head.substr(8);
        const std::size_t need = 2 * static_cast<std::size_t>(pairs);
        while (data.size() < need) {
            if (++n >= lines.size()) fail(where, "record ends before its count of pairs");
            data += lines[n];
        }
        ++n;
        if (data.size() > need) {
            if (!blank(data.substr(need))) fail(where, "more pairs than its count says");
            data.resize(need);
        }

        Glyph g;
        g.left = data[0] - 'R';
        g.right = data[1] - 'R';
        if (g.left > g.right) fail(where, "left bound right of the right bound");
        for (std::size_t i = 2; i < need; i += 2) {
            const char cx = data[i], cy = data[i + 1];
            if (cx == ' ' && cy == 'R') {
                // Pen-ups at a stroke's start or twice in a row carry nothing: drop them.
                if (!g.points.empty() && g.points.back().x != kPenUp) g.points.push_back({kPenUp, 0});
                continue;
            }
            if (cx < '!' || cx > '~' || cy < '!' || cy > '~')
                fail(where, "coordinate character out of range at pair " + std::to_string(i / 2));
            g.points.push_back({cx - 'R', cy - 'R'});
        }
        if (!g.points.empty() && g.points.back().x == kPenUp) g.points.pop_back();
        glyphs.push_back(g);
    }
    if (static_cast<int>(glyphs.size()) < kCount)
        fail(path, "holds " + std::to_string(glyphs.size()) + " glyphs, printable ASCII needs " +
                       std::to_string(kCount));
    return glyphs;
}

std::string char_name(int c) {
    if (c == '\\') return "backslash";
    if (c == ' ') return "space";
    return std::string("'") + static_cast<char>(c) + "'";
}

std::string generate(const std::vector<Glyph>& glyphs, const std::string& source) {
    // The cap line: the top of the capitals. The baseline: the foot of 'H'.
    int cap = 1000, base = -1000;
    for (int c = 'A'; c <= 'Z'; ++c)
        for (const Point& p : glyphs[c - kFirst].points)
            if (p.x != kPenUp && p.y < cap) cap = p.y;
    for (const Point& p : glyphs['H' - kFirst].points)
        if (p.x != kPenUp && p.y > base) base = p.y;
    if (cap >= base) fail(source, "no capitals to take the cap line from");

    std::ostringstream glyph_rows, point_rows;
    std::size_t first = 0;
    for (int i = 0; i < kCount; ++i) {
        const Glyph& g = glyphs[i];
        const int advance = g.right - g.left;
        if (advance > 255) fail(source, char_name(kFirst + i) + " too wide");
        glyph_rows << "    {" << advance << ", " << first << ", " << g.points.size() << "},  // "
                   << char_name(kFirst + i) << "\n";
        if (g.points.empty()) continue;
        point_rows << "    // " << char_name(kFirst + i) << "\n   ";
        for (const Point& p : g.points) {
            int x = p.x, y = 0;
            if (x != kPenUp) {
                x -= g.left;
                y = p.y - cap;
                if (x <= kPenUp || x > 127 || y < -128 || y > 127)
                    fail(source, char_name(kFirst + i) + " has a point out of the table's range");
            }
            point_rows << " {" << x << ", " << y << "},";
        }
        point_rows << "\n";
        first += g.points.size();
    }
    if (first > 65535) fail(source, "too many points for the table");

    std::ostringstream out;
    out << "// Generated by tools/hershey from " << source.substr(source.find_last_of('/') + 1)
        << ", the Hershey Roman Triplex font: do not edit.\n"
        << "// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
        << "// U. S. National Bureau of Standards. The format of the font data was originally\n"
        << "// created by James Hurt, Cognition, Inc.\n"
        << "#include \"platform/library/triplex_font.h\"\n\n"
        << "const StrokeGlyph kTriplexGlyphs[kTriplexCount] = {\n"
        << glyph_rows.str() << "};\n\n"
        << "const StrokePoint kTriplexPoints[" << first << "] = {\n"
        << point_rows.str() << "};\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: giornata_hershey FONT.jhf OUT.cpp\n");
        return 2;
    }
    const std::string text = generate(parse(argv[1]), argv[1]);
    // Written aside and renamed, so a failed run never leaves a half table that looks current.
    const std::string out = argv[2], tmp = out + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!(f << text) || !f.flush()) fail(tmp, "cannot write");
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) fail(out, "cannot rename the table into place");
    return 0;
}
