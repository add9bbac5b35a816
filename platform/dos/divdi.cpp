// 64-bit division, which the compiler turns into calls (__udivdi3, __divdi3, __umoddi3, __moddi3,
// and the *divmoddi4 pair that returns both): there is no libgcc for this target.
// Shift and subtract, one quotient bit a turn; the program divides 64-bit values rarely.
#include <cstdint>

namespace {

// Quotient of n / d, remainder in *r. Division by zero gives all ones and n, never a trap.
std::uint64_t udivmod(std::uint64_t n, std::uint64_t d, std::uint64_t* r) {
    if (d == 0) {
        *r = n;
        return ~std::uint64_t{0};
    }
    std::uint64_t q = 0, rem = 0;
    for (int bit = 63; bit >= 0; --bit) {
        rem = (rem << 1) | ((n >> bit) & 1);
        if (rem >= d) {
            rem -= d;
            q |= std::uint64_t{1} << bit;
        }
    }
    *r = rem;
    return q;
}

std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

extern "C" {

std::uint64_t __udivdi3(std::uint64_t n, std::uint64_t d) {
    std::uint64_t r;
    return udivmod(n, d, &r);
}

std::uint64_t __umoddi3(std::uint64_t n, std::uint64_t d) {
    std::uint64_t r;
    udivmod(n, d, &r);
    return r;
}

// Signed: truncated toward zero, the remainder takes the dividend's sign, as C++ says.
std::int64_t __divdi3(std::int64_t n, std::int64_t d) {
    std::uint64_t r;
    const std::uint64_t q = udivmod(magnitude(n), magnitude(d), &r);
    return static_cast<std::int64_t>((n < 0) != (d < 0) ? 0 - q : q);
}

std::int64_t __moddi3(std::int64_t n, std::int64_t d) {
    std::uint64_t r;
    udivmod(magnitude(n), magnitude(d), &r);
    return static_cast<std::int64_t>(n < 0 ? 0 - r : r);
}

// Quotient and remainder at once, which GCC asks for when a function wants both.
std::uint64_t __udivmoddi4(std::uint64_t n, std::uint64_t d, std::uint64_t* r) {
    std::uint64_t rem;
    const std::uint64_t q = udivmod(n, d, &rem);
    if (r != nullptr) *r = rem;
    return q;
}

std::int64_t __divmoddi4(std::int64_t n, std::int64_t d, std::int64_t* r) {
    if (r != nullptr) *r = __moddi3(n, d);
    return __divdi3(n, d);
}

}  // extern "C"
