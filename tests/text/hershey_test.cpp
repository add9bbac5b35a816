// The triplex table generator: a folded or reformatted .jhf gives the same table as the file
// the build uses, and a broken one fails without leaving a table behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

class Hershey : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("giornata_hershey_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        original = lines_of(read(GIORNATA_ROWMANT_JHF));
        ASSERT_GE(original.size(), 95u);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes a font file named as the real one (the table names its source), runs the tool on it;
    // returns its exit status.
    int generate(const std::string& text) {
        const fs::path src = dir / "rowmant.jhf";
        std::ofstream(src, std::ios::binary) << text;
        const std::string cmd = std::string("'") + GIORNATA_HERSHEY_TOOL + "' '" + src.string() + "' '" +
                                out().string() + "' 2>'" + (dir / "stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path out() const { return dir / "table.cpp"; }

    static std::string join(const std::vector<std::string>& lines, const char* eol = "\n") {
        std::string s;
        for (const std::string& l : lines) s += l + eol;
        return s;
    }

    fs::path dir;
    std::vector<std::string> original;
};

TEST_F(Hershey, FoldedRecordsGiveTheSameTable) {
    const std::string expected = read(GIORNATA_TRIPLEX_SOURCE);
    ASSERT_FALSE(expected.empty());
    bool split_pen_up = false;
    for (std::size_t width : {72u, 40u, 11u}) {
        SCOPED_TRACE(width);
        std::vector<std::string> folded;
        for (const std::string& l : original)
            for (std::size_t at = 0; at < l.size() || at == 0; at += width) {
                folded.push_back(l.substr(at, width));
                if (at + width < l.size() && l[at + width - 1] == ' ') split_pen_up = true;
            }
        ASSERT_EQ(generate(join(folded)), 0) << read(dir / "stderr");
        EXPECT_EQ(read(out()), expected);
    }
    EXPECT_TRUE(split_pen_up) << "some fold should fall inside a pen-up pair";
}

TEST_F(Hershey, CrLfAndBlankLinesBetweenRecordsGiveTheSameTable) {
    std::vector<std::string> spaced;
    for (const std::string& l : original) {
        spaced.push_back(l);
        spaced.push_back("");
    }
    ASSERT_EQ(generate(join(spaced, "\r\n")), 0) << read(dir / "stderr");
    EXPECT_EQ(read(out()), read(GIORNATA_TRIPLEX_SOURCE));
}

TEST_F(Hershey, BrokenFilesFailAndLeaveNoTable) {
    auto with_line = [&](std::size_t n, const std::string& l) {
        std::vector<std::string> v(original.begin(), original.begin() + 95);
        v[n] = l;
        return join(v);
    };
    const std::string last = original[94];
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"too few glyphs", join(std::vector<std::string>(original.begin(), original.begin() + 60))},
        {"last record cut short", with_line(94, last.substr(0, last.size() - 3))},
        {"count not a number", with_line(33, " 3001 3xHZRFKZ")},
        {"more pairs than counted", with_line(33, " 3001  2HZRFKZ")},
        {"count without bounds", with_line(33, " 3001  0")},
        {"lone space in a pair", with_line(33, " 3001  3HZ KRF")},
        {"control character", with_line(33, " 3001  3HZR\tRF")},
        {"bounds reversed", with_line(33, " 3001  1ZH")},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(out());
        EXPECT_NE(generate(c.text), 0);
        EXPECT_FALSE(fs::exists(out()));
        EXPECT_FALSE(fs::exists(out().string() + ".tmp"));
        EXPECT_NE(read(dir / "stderr").find("rowmant.jhf"), std::string::npos) << "says which file";
    }
}

TEST_F(Hershey, MissingFileFails) {
    const std::string cmd = std::string("'") + GIORNATA_HERSHEY_TOOL + "' '" + (dir / "none.jhf").string() +
                            "' '" + out().string() + "' 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    EXPECT_FALSE(fs::exists(out()));
}

}  // namespace
