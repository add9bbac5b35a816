// The software extended type against this machine's x87, bit for bit, for every operation the
// toolkit uses: on millions of seeded random operands and on the edges where rounding is decided
// (exact ties and values a hair either side, results that carry into the next binade, signed
// zeros, subnormal and largest doubles and floats, integers past 2^63 and 2^64, NaN and
// infinities). A mismatch prints the operands and both results in hex.
//
// The operands stay where the toolkit's values live: every finite non-zero one is between 2^-8000
// and 2^8000 in magnitude, so that no result is an extended subnormal (which the software type
// does not make; the toolkit's smallest non-zero value is 2^-2148). NaNs match as NaNs: the
// toolkit only ever asks whether a value is one.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "graphics/esteso_software.h"
#include "tests/graphics/precisione_side.h"

namespace {

using L = long double;
using S = esteso_software;
__extension__ typedef unsigned __int128 u128;

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87's extended format");

#ifndef ESTESO_CASES
#define ESTESO_CASES (1 << 21)
#endif
constexpr int kCases = ESTESO_CASES;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// --- the two sides ---------------------------------------------------------------------------

L of(const S& s) { return s.boost().convert_to<L>(); }  // exact: the same format
S soft(L v) { return S(S::valore(v)); }

struct Bits {
    std::uint16_t sign_exponent;
    std::uint64_t significand;
};
Bits bits_of(L v) {
    Bits b;
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return b;
}
// A normal extended value: significand with its top bit set, exponent unbiased.
L make(bool negative, int exponent, std::uint64_t significand) {
    L v = 0;
    const std::uint16_t se = static_cast<std::uint16_t>((exponent + 16383) | (negative ? 0x8000 : 0));
    std::memcpy(&v, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &se, 2);
    return v;
}

bool same(L a, L b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    const Bits x = bits_of(a), y = bits_of(b);
    return x.sign_exponent == y.sign_exponent && x.significand == y.significand;
}
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, 8) == 0; }
bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, 4) == 0; }
template <class I>
bool same(I a, I b) {
    return a == b;
}

std::string hex(L v) {
    const Bits b = bits_of(v);
    char s[96];
    std::snprintf(s, sizeof s, "%04x:%016llx (%La)", b.sign_exponent, static_cast<unsigned long long>(b.significand), v);
    return s;
}
std::string hex(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    char s[64];
    std::snprintf(s, sizeof s, "%016llx (%a)", static_cast<unsigned long long>(u), d);
    return s;
}
std::string hex(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    char s[48];
    std::snprintf(s, sizeof s, "%08x (%a)", u, static_cast<double>(f));
    return s;
}
std::string hex(bool v) { return v ? "true" : "false"; }
std::string hex(std::int64_t v) {
    char s[48];
    std::snprintf(s, sizeof s, "%016llx (%lld)", static_cast<unsigned long long>(v), static_cast<long long>(v));
    return s;
}
std::string hex(std::int32_t v) { return hex(static_cast<std::int64_t>(v)); }
std::string hex(std::int16_t v) { return hex(static_cast<std::int64_t>(v)); }

// The x87's own truncating stores (FISTTP): NaN and values out of range give the integer
// indefinite, the type's lowest value, which the software type gives too.
std::int32_t x87_int32(L v) {
    std::int32_t r;
    asm("fisttpl %0" : "=m"(r) : "t"(v) : "st");
    return r;
}
std::int64_t x87_int64(L v) {
    std::int64_t r;
    asm("fisttpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

// Collects mismatches; the first few are printed whole.
class Differences {
public:
    explicit Differences(std::uint64_t seed) : seed_(seed) {}

    template <class R>
    void check(const char* op, const std::vector<L>& operands, R want, R got) {
        ++checked_;
        if (same(want, got)) return;
        if (++count_ > 12) return;
        text_ += std::string("  ") + op + "(";
        for (std::size_t i = 0; i < operands.size(); ++i) text_ += (i ? ", " : "") + hex(operands[i]);
        text_ += ")\n    x87      " + hex(want) + "\n    software " + hex(got) + "\n";
    }

    ::testing::AssertionResult none() const {
        if (count_ == 0) return ::testing::AssertionSuccess() << checked_ << " results agree";
        return ::testing::AssertionFailure() << count_ << " of " << checked_ << " results differ (seed " << seed_
                                             << "), the first:\n" << text_;
    }
    long checked() const { return checked_; }

private:
    std::uint64_t seed_;
    long checked_ = 0, count_ = 0;
    std::string text_;
};

// --- operands --------------------------------------------------------------------------------

// Values whose rounding is an edge, with both signs where a sign exists.
std::vector<L> edge_values() {
    const double dmin = std::numeric_limits<double>::denorm_min();
    const float fmin = std::numeric_limits<float>::denorm_min();
    const L base[] = {
        0.0L, 1.0L, 2.0L, 3.0L, 0.5L, 180.0L, 640.0L, 480.0L,
        dmin, 2 * dmin, 3 * dmin, DBL_MIN - dmin, DBL_MIN, DBL_MAX, 0x1.fffffffffffff8p1023L,
        0x1.fffffffffffff7ffffp1023L, 0x1p1024L, 0x1p-1075L, 0x1.8p-1075L, 0x1p-1076L,
        fmin, 2 * fmin, FLT_MIN - fmin, FLT_MIN, FLT_MAX, 0x1.ffffffp127L, 0x1.fffffeffp127L, 0x1p128L, 0x1p-150L,
        1 + 0x1p-52L, 1 + 0x1p-53L, 1 + 0x1p-63L, 1 - 0x1p-64L, 1 + 0x1p-64L,  // around a double's last bit
        0x1p31L, 0x1p31L - 1, 0x1p31L + 0.5L, 0x1p63L, 0x1p63L - 1, 0x1p64L, 0x1p64L - 1, 0x1p64L + 0x1p1L,
        0x1p79L, 0x1p80L, 0xffffffffffffffffp16L, 3.141592653589793L, 0x1p8000L, 0x1p-8000L,
        std::numeric_limits<L>::infinity(), std::numeric_limits<L>::quiet_NaN(),
    };
    std::vector<L> v;
    for (L b : base) {
        v.push_back(b);
        v.push_back(-b);
    }
    return v;
}

class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed), edges_(edge_values()) {}

    std::uint64_t bits() { return rng_(); }
    int between(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1)); }
    bool coin() { return rng_() & 1; }

    L random_double() {
        for (;;) {
            const std::uint64_t b = rng_();
            double d;
            std::memcpy(&d, &b, 8);
            if (!std::isnan(d) || coin()) return d;  // NaN, but not one time in 2^11
        }
    }
    L random_float() {
        const std::uint32_t b = static_cast<std::uint32_t>(rng_());
        float f;
        std::memcpy(&f, &b, 4);
        return f;
    }
    // Significands with runs of zeros or ones as well as random ones: ties live there.
    std::uint64_t significand() {
        switch (rng_() % 4) {
            case 0: return kTop | (rng_() & 0xFFFF) << between(0, 47);
            case 1: return ~std::uint64_t{0} ^ (rng_() & 0xFF) << between(0, 55);
            case 2: return kTop | rng_() >> between(1, 63);
            default: return kTop | rng_();
        }
    }
    L extended(int lo, int hi) { return make(coin(), between(lo, hi), significand()); }
    L edge() { return edges_[rng_() % edges_.size()]; }

    L any() {
        switch (rng_() % 20) {
            case 0: case 1: case 2: case 3: case 4: return random_double();
            case 5: case 6: case 7: return random_float();
            case 8: case 9: return extended(-70, 70);
            case 10: case 11: case 12: return edge();
            default: return extended(-8000, 8000);
        }
    }
    // A partner for a: often within a few binades of it, where sums cancel and round.
    L near(L a) {
        if (!std::isfinite(a) || a == 0 || std::fabs(a) < 0x1p-7900L || std::fabs(a) > 0x1p7900L) return any();
        return make(coin(), std::ilogb(a) + between(-70, 70), significand());
    }

private:
    std::mt19937_64 rng_;
    std::vector<L> edges_;
};

// --- constructed near-ties for each operation --------------------------------------------------
// Each gives operands whose exact result is an exact tie of two 64-bit neighbours, or lies within
// a few units of 2^-113 of one: where rounding twice (through binary128) or rounding half up
// goes wrong, which random operands almost never reach.

// a + b with b half a unit of a's last place, exactly or off by a little, of either sign; and a
// all ones, where the tie carries into the next binade.
std::pair<L, L> sum_near_tie(Operands& r) {
    const int e = r.between(-1000, 1000);
    const std::uint64_t m = r.coin() ? ~std::uint64_t{0} : kTop | r.bits();
    const L a = make(r.coin(), e, m);
    // Half a unit of a's last place is 2^(e-64): exactly that, or that times 1 + 2^-off (above
    // the tie) or 1 - 2^-off (below it, 2^(e-65) times 2 - 2^(1-off)).
    const int off = r.between(0, 63);
    if (off == 0) return {a, make(r.coin(), e - 64, kTop)};
    if (r.coin()) return {a, make(r.coin(), e - 64, kTop | kTop >> off)};
    return {a, make(r.coin(), e - 65, ~std::uint64_t{0} << (64 - off))};
}

// The modular inverse of an odd b modulo 2^64.
std::uint64_t inverse(std::uint64_t b) {
    std::uint64_t x = b;  // right to 3 bits
    for (int i = 0; i < 5; ++i) x *= 2 - b * x;
    return x;
}

// a * b whose 128-bit product's low bits (those rounded away) are 100...0 plus or minus a few.
std::pair<L, L> product_near_tie(Operands& r) {
    for (;;) {
        const std::uint64_t b = r.bits() | kTop | 1;
        const std::int64_t delta = r.coin() ? 0 : r.between(-4000, 4000);
        // A product of 128 bits keeps its top 64, so the tie is bit 63; one of 127 bits keeps
        // bits 126..63 and the tie is bit 62.
        for (const int tie_bit : {63, 62}) {
            const std::uint64_t low = (std::uint64_t{1} << tie_bit) + static_cast<std::uint64_t>(delta);
            const std::uint64_t a = low * inverse(b);
            if (!(a & kTop)) continue;
            const u128 p = static_cast<u128>(a) * b;
            const bool full = p >> 127;
            if (full != (tie_bit == 63)) continue;
            return {make(r.coin(), r.between(-1000, 1000), a), make(r.coin(), r.between(-1000, 1000), b)};
        }
    }
}

// a / b whose exact quotient lies within a few parts in 2^127 of a midpoint between two
// 64-bit neighbours: a * 2^64 = n * b + delta with n odd and 65 bits long.
std::pair<L, L> quotient_near_tie(Operands& r) {
    for (;;) {
        const std::uint64_t b = r.bits() | kTop | 1;
        std::int64_t delta = r.between(-4000, 4000) | 1;
        // n * b == -delta modulo 2^64; n = 2^64 + low.
        const std::uint64_t low = (0 - static_cast<std::uint64_t>(delta)) * inverse(b);
        const u128 lowb = static_cast<u128>(low) * b + static_cast<u128>(delta);
        const u128 a = static_cast<u128>(b) + (lowb >> 64);
        if (a >> 64) continue;  // the quotient must stay below 2
        return {make(r.coin(), r.between(-1000, 1000), static_cast<std::uint64_t>(a)),
                make(r.coin(), r.between(-1000, 1000), b)};
    }
}

// An extended value on or beside a tie of a narrower format with p bits and normal exponents
// from emin: its subnormals included, where the tie moves up the significand, and values that
// round up into the next binade or past the largest finite value.
L narrowing_near_tie(Operands& r, int p, int emin, int emax) {
    const int e = r.between(emin - p - 1, emax);
    const int kept = std::max(0, p - std::max(0, emin - e));  // bits the narrow value can keep
    std::uint64_t m;
    if (kept == 0) {
        m = kTop;  // exactly half the smallest subnormal
    } else {
        const std::uint64_t keep_mask = ~std::uint64_t{0} << (64 - kept);
        const std::uint64_t top = r.coin() ? keep_mask : (kTop | r.bits()) & keep_mask;
        m = top | (std::uint64_t{1} << (63 - kept));
    }
    switch (r.between(0, 2)) {
        case 0: break;                  // the tie itself
        case 1: m += 1; break;          // one extended unit above
        default: m -= 1; break;         // one below
    }
    if (!(m & kTop)) return make(r.coin(), e - 1, m << 1 | 1);
    return make(r.coin(), e, m);
}

// --- the operations --------------------------------------------------------------------------

struct Binary {
    const char* name;
    L (*x87)(L, L);
    S (*software)(const S&, const S&);
};
const Binary kArithmetic[] = {
    {"add", [](L a, L b) { return a + b; }, [](const S& a, const S& b) { return a + b; }},
    {"subtract", [](L a, L b) { return a - b; }, [](const S& a, const S& b) { return a - b; }},
    {"multiply", [](L a, L b) { return a * b; }, [](const S& a, const S& b) { return a * b; }},
    {"divide", [](L a, L b) { return a / b; }, [](const S& a, const S& b) { return a / b; }},
    {"+=", [](L a, L b) { return a += b; }, [](const S& a, const S& b) { S c = a; return c += b; }},
    {"-=", [](L a, L b) { return a -= b; }, [](const S& a, const S& b) { S c = a; return c -= b; }},
    {"/=", [](L a, L b) { return a /= b; }, [](const S& a, const S& b) { S c = a; return c /= b; }},
};

struct Comparison {
    const char* name;
    bool (*x87)(L, L);
    bool (*software)(const S&, const S&);
};
const Comparison kComparisons[] = {
    {"==", [](L a, L b) { return a == b; }, [](const S& a, const S& b) { return a == b; }},
    {"!=", [](L a, L b) { return a != b; }, [](const S& a, const S& b) { return a != b; }},
    {"<", [](L a, L b) { return a < b; }, [](const S& a, const S& b) { return a < b; }},
    {"<=", [](L a, L b) { return a <= b; }, [](const S& a, const S& b) { return a <= b; }},
    {">", [](L a, L b) { return a > b; }, [](const S& a, const S& b) { return a > b; }},
    {">=", [](L a, L b) { return a >= b; }, [](const S& a, const S& b) { return a >= b; }},
};

void check_binary(Differences& d, L a, L b) {
    const S sa = soft(a), sb = soft(b);
    for (const Binary& op : kArithmetic) d.check(op.name, {a, b}, op.x87(a, b), of(op.software(sa, sb)));
    for (const Comparison& op : kComparisons) d.check(op.name, {a, b}, op.x87(a, b), op.software(sa, sb));
}

// One value through everything that takes one: negation, the roundings to double and float
// (directly and through precisione.h's helpers), the integer truncations and pixel16.
void check_unary(Differences& d, L a) {
    const S s = soft(a);
    d.check("negate", {a}, -a, of(-s));
    d.check("to double", {a}, static_cast<double>(a), static_cast<double>(s));
    d.check("to float", {a}, static_cast<float>(a), static_cast<float>(s));
    d.check("come_double", {a}, x87::come_double_of(a), software::come_double_of(s));
    d.check("come_float", {a}, x87::come_float_of(a), software::come_float_of(s));
    d.check("to int32", {a}, x87_int32(a), static_cast<std::int32_t>(s));
    d.check("to int64", {a}, x87_int64(a), static_cast<std::int64_t>(s));
    if (std::isfinite(a)) d.check("pixel16", {a}, x87::pixel16_of(a), software::pixel16_of(s));
}

// The toolkit mixes its extended values with doubles, floats and ints: each is widened exactly,
// then the operation rounds once.
void check_mixed(Differences& d, L a, double x, float f, int i) {
    const S s = soft(a);
    d.check("e + double", {a, x}, a + x, of(s + x));
    d.check("double - e", {a, x}, x - a, of(x - s));
    d.check("double * e", {a, x}, x * a, of(x * s));
    d.check("e / double", {a, x}, a / x, of(s / x));
    d.check("e - float", {a, f}, a - f, of(s - f));
    d.check("e * float", {a, f}, a * f, of(s * f));
    d.check("e / int", {a, L(i)}, a / i, of(s / i));
    d.check("e < int", {a, L(i)}, a < i, s < i);
    d.check("int / e", {a, L(i)}, i / a, of(i / s));
}

// --- the tests -------------------------------------------------------------------------------

TEST(Esteso, WideningIsExact) {
    constexpr std::uint64_t seed = 18;
    Operands r(seed);
    Differences d(seed);
    for (L e : edge_values()) {
        if (std::fabs(e) <= DBL_MAX || !std::isfinite(e)) {
            const double x = static_cast<double>(e);
            d.check("from double", {e}, static_cast<L>(x), of(S(x)));
        }
    }
    for (int n = 0; n < kCases; ++n) {
        const std::uint64_t b = r.bits();
        double x;
        float f;
        std::memcpy(&x, &b, 8);
        std::memcpy(&f, &b, 4);
        const auto i = static_cast<std::int32_t>(b >> 32);
        const auto ll = static_cast<long long>(b);
        d.check("from double", {x}, static_cast<L>(x), of(S(x)));
        d.check("from float", {f}, static_cast<L>(f), of(S(f)));
        d.check("from int", {L(i)}, static_cast<L>(i), of(S(i)));
        d.check("from long long", {L(ll)}, static_cast<L>(ll), of(S(ll)));
    }
    for (int i : {0, 1, -1, 640, 480, 180, INT32_MAX, INT32_MIN}) d.check("from int", {L(i)}, L(i), of(S(i)));
    for (long long v : {LLONG_MAX, LLONG_MIN, LLONG_MAX - 1, -(1LL << 53) - 1}) {
        d.check("from long long", {L(v)}, L(v), of(S(v)));
    }
    EXPECT_TRUE(d.none());
}

TEST(Esteso, ArithmeticOnRandomOperands) {
    constexpr std::uint64_t seed = 1976;
    Operands r(seed);
    Differences d(seed);
    for (int n = 0; n < kCases; ++n) {
        const L a = r.any();
        check_binary(d, a, r.coin() ? r.any() : r.near(a));
        check_mixed(d, a, static_cast<double>(r.random_double()), static_cast<float>(r.random_float()),
                    r.between(-1000, 1000));
    }
    EXPECT_TRUE(d.none());
}

TEST(Esteso, ArithmeticAtTheEdges) {
    constexpr std::uint64_t seed = 317;
    Operands r(seed);
    Differences d(seed);
    const std::vector<L> edges = edge_values();
    for (L a : edges) {
        for (L b : edges) check_binary(d, a, b);
    }
    // The exponent gaps around a significand's width, where a sum stops changing the larger.
    for (int n = 0; n < kCases / 4; ++n) {
        const L a = r.extended(-1000, 1000);
        check_binary(d, a, make(r.coin(), std::ilogb(a) - r.between(62, 67), r.significand()));
    }
    for (int n = 0; n < kCases / 4; ++n) {
        const auto [a, b] = sum_near_tie(r);
        check_binary(d, a, b);
        check_binary(d, b, a);
    }
    for (int n = 0; n < kCases / 4; ++n) {
        const auto [a, b] = product_near_tie(r);
        d.check("multiply", {a, b}, a * b, of(soft(a) * soft(b)));
    }
    for (int n = 0; n < kCases / 4; ++n) {
        const auto [a, b] = quotient_near_tie(r);
        d.check("divide", {a, b}, a / b, of(soft(a) / soft(b)));
    }
    EXPECT_TRUE(d.none());
}

TEST(Esteso, NarrowingAndTruncation) {
    constexpr std::uint64_t seed = 2026;
    Operands r(seed);
    Differences d(seed);
    for (L e : edge_values()) check_unary(d, e);
    // Integers and halves around every power of two up to where pixel16 stops looking.
    for (int k = 0; k <= 82; ++k) {
        for (L off : {0.0L, 0.5L, 1.0L, 1.5L, 65535.0L, 65536.0L, 65536.5L}) {
            for (L v : {std::ldexp(1.0L, k) + off, std::ldexp(1.0L, k) - off}) {
                check_unary(d, v);
                check_unary(d, -v);
            }
        }
    }
    for (int n = 0; n < kCases / 4; ++n) {
        check_unary(d, r.any());
        check_unary(d, narrowing_near_tie(r, 53, -1022, 1023));
        check_unary(d, narrowing_near_tie(r, 24, -126, 127));
        check_unary(d, r.extended(-2, 82));  // integers and fractions for the truncations
    }
    EXPECT_TRUE(d.none());
}

// The constructions above must make what they say, or the edge tests prove less than they claim.
TEST(Esteso, NearTieConstructionsHitTheirTies) {
    Operands r(5);
    int product_ties = 0, quotient_near = 0;
    for (int n = 0; n < 1000; ++n) {
        const auto [a, b] = product_near_tie(r);
        const u128 p = static_cast<u128>(bits_of(a).significand) * bits_of(b).significand;
        const int shift = (p >> 127) ? 64 : 63;
        const u128 rest = p & ((static_cast<u128>(1) << shift) - 1);
        const u128 half = static_cast<u128>(1) << (shift - 1);
        const u128 gap = rest > half ? rest - half : half - rest;
        EXPECT_LT(static_cast<std::uint64_t>(gap), 4001u);
        product_ties += gap == 0;
    }
    for (int n = 0; n < 1000; ++n) {
        const auto [a, b] = quotient_near_tie(r);
        // Within 2^-100 of a midpoint: rounding the quotient to 113 bits lands on it.
        const L q = a / b;
        const __float128 exact = static_cast<__float128>(a) / static_cast<__float128>(b);
        const __float128 mid = (static_cast<__float128>(q) + static_cast<__float128>(std::nextafter(q, exact > q ? INFINITY : -INFINITY))) / 2;
        quotient_near += exact == mid;
    }
    EXPECT_GT(product_ties, 0);
    EXPECT_EQ(quotient_near, 1000) << "binary128 rounds every constructed quotient onto its midpoint";
}

}  // namespace
