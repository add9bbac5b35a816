// X errors told apart by what caused them: a wrong request of ours is told once on stderr, what
// another client's doing causes is survived in silence.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/desktop/x11_errors.h"

namespace {

XErrorEvent error(unsigned char code, unsigned char request, unsigned long resource = 0x400001) {
    XErrorEvent e{};
    e.type = 0;
    e.error_code = code;
    e.request_code = request;
    e.minor_code = 0;
    e.resourceid = resource;
    return e;
}

// What x11_error writes for e.
std::string told(const XErrorEvent& e) {
    std::FILE* f = std::tmpfile();
    if (!f) return "(no temporary file)";
    x11_error(e, f);
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

struct Case {
    const char* name;
    unsigned char code;
    bool ours;
};

class Cause : public ::testing::TestWithParam<Case> {};

TEST_P(Cause, OursToldOthersSurvivedInSilence) {
    const Case& c = GetParam();
    // A request code of its own per case, so that no case is the repeat of another.
    const XErrorEvent e = error(c.code, static_cast<unsigned char>(100 + c.code));
    EXPECT_EQ(x11_error_is_ours(e), c.ours);
    const std::string out = told(e);
    if (c.ours) {
        EXPECT_NE(out.find(std::string("X error ") + c.name + " on request " + std::to_string(100 + c.code) + ".0"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("a fault of giornata's own"), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cause,
    ::testing::Values(
        // Only a wrong request of ours.
        Case{"BadRequest", BadRequest, true}, Case{"BadValue", BadValue, true}, Case{"BadGC", BadGC, true},
        Case{"BadIDChoice", BadIDChoice, true}, Case{"BadName", BadName, true}, Case{"BadLength", BadLength, true},
        // What other clients cause: a window destroyed or unmapped under our request, ids and
        // atoms from their messages, their grabs, the server's memory and its own faults.
        Case{"BadWindow", BadWindow, false}, Case{"BadPixmap", BadPixmap, false}, Case{"BadAtom", BadAtom, false},
        Case{"BadCursor", BadCursor, false}, Case{"BadFont", BadFont, false}, Case{"BadMatch", BadMatch, false},
        Case{"BadDrawable", BadDrawable, false}, Case{"BadAccess", BadAccess, false},
        Case{"BadAlloc", BadAlloc, false}, Case{"BadColor", BadColor, false},
        Case{"BadImplementation", BadImplementation, false},
        // An extension's error: its cause cannot be read from the code.
        Case{"extension", 160, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Told, OnceForEachRequestAndKind) {
    const XErrorEvent first = error(BadValue, 12, 0x400007);  // ConfigureWindow
    EXPECT_NE(told(first), "");
    EXPECT_EQ(told(first), "");                             // every frame again: still one line
    EXPECT_EQ(told(error(BadValue, 12, 0x400009)), "");     // another resource, same fault
    EXPECT_NE(told(error(BadLength, 12)), "");              // another kind on that request
    EXPECT_NE(told(error(BadValue, 13)), "");               // the same kind on another
}

}  // namespace
