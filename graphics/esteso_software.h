// The x87's extended format in software, for machines whose long double is something else (IEEE
// binary128 on arm64 and in WebAssembly, whose 113 bits would round twice on the way to 64).
// A 64-bit significand and the x87's exponent range, every operation rounded once to nearest
// even: Boost.Multiprecision's cpp_bin_float_double_extended, with the one case it rounds wrongly
// put right here. Internal to graphics/: the toolkit names it only through precisione.h.
//
// Below 2^-16382 Boost flushes to zero where the x87 keeps a subnormal. The toolkit never gets
// there: its smallest non-zero value is a product of two doubles, at least 2^-2148.
#pragma once

#include <cstdint>

#include <boost/multiprecision/cpp_bin_float.hpp>

class esteso_software {
public:
    using valore = boost::multiprecision::cpp_bin_float_double_extended;

    esteso_software() = default;
    // Every double, float and 64-bit integer has an exact value in 64 bits: these never round.
    esteso_software(double v) : v_(v) {}
    esteso_software(float v) : v_(v) {}
    esteso_software(int v) : v_(v) {}
    esteso_software(long v) : v_(v) {}
    esteso_software(long long v) : v_(v) {}
    explicit esteso_software(const valore& v) : v_(v) {}

    // Rounded once, to nearest even.
    explicit operator double() const { return v_.convert_to<double>(); }
    explicit operator float() const { return v_.convert_to<float>(); }
    // Truncated toward zero. NaN or a value outside the type gives its lowest value, the x87's
    // "integer indefinite", where Boost would throw or saturate.
    explicit operator std::int32_t() const { return intero<std::int32_t>(); }
    explicit operator std::int64_t() const { return intero<std::int64_t>(); }

    const valore& boost() const { return v_; }

    friend esteso_software operator+(const esteso_software& a, const esteso_software& b) {
        return somma(a.v_, b.v_, false);
    }
    friend esteso_software operator-(const esteso_software& a, const esteso_software& b) {
        return somma(a.v_, b.v_, true);
    }
    friend esteso_software operator*(const esteso_software& a, const esteso_software& b) {
        return esteso_software(valore(a.v_ * b.v_));
    }
    friend esteso_software operator/(const esteso_software& a, const esteso_software& b) {
        return esteso_software(valore(a.v_ / b.v_));
    }
    esteso_software operator-() const { return esteso_software(valore(-v_)); }

    esteso_software& operator+=(const esteso_software& b) { return *this = *this + b; }
    esteso_software& operator-=(const esteso_software& b) { return *this = *this - b; }
    esteso_software& operator*=(const esteso_software& b) { return *this = *this * b; }
    esteso_software& operator/=(const esteso_software& b) { return *this = *this / b; }

    // IEEE comparisons: NaN is unordered, unequal even to itself, and -0 equals +0.
    friend bool operator==(const esteso_software& a, const esteso_software& b) { return a.v_ == b.v_; }
    friend bool operator!=(const esteso_software& a, const esteso_software& b) { return a.v_ != b.v_; }
    friend bool operator<(const esteso_software& a, const esteso_software& b) { return a.v_ < b.v_; }
    friend bool operator<=(const esteso_software& a, const esteso_software& b) { return a.v_ <= b.v_; }
    friend bool operator>(const esteso_software& a, const esteso_software& b) { return a.v_ > b.v_; }
    friend bool operator>=(const esteso_software& a, const esteso_software& b) { return a.v_ >= b.v_; }

private:
    static constexpr int ultimo_esponente = 16383;

    // Boost 1.74 rounds a difference of two magnitudes exactly 65 binades apart as if it were a
    // tie, and half the time one unit low. Unless the larger is a power of two, the smaller is
    // then less than half a unit of the larger's last place, and the larger is the answer.
    static esteso_software somma(const valore& a, const valore& b, bool meno) {
        const valore r = meno ? valore(a - b) : valore(a + b);
        const auto& ba = a.backend();
        const auto& bb = b.backend();
        const bool differenza = (ba.sign() != bb.sign()) != meno;
        if (!differenza || !normale(a) || !normale(b)) return esteso_software(r);
        const int ea = ba.exponent(), eb = bb.exponent();
        if (ea - eb == 65 && !potenza_di_due(a)) return esteso_software(a);
        if (eb - ea == 65 && !potenza_di_due(b)) return esteso_software(meno ? valore(-b) : b);
        return esteso_software(r);
    }

    // Boost keeps zero, infinity and NaN as exponents past the largest.
    static bool normale(const valore& v) {
        const int e = v.backend().exponent();
        return e >= -ultimo_esponente && e <= ultimo_esponente;
    }
    static bool potenza_di_due(const valore& v) {
        return boost::multiprecision::abs(v) == boost::multiprecision::ldexp(valore(1), v.backend().exponent());
    }

    template <class I>
    I intero() const {
        const valore t = boost::multiprecision::trunc(v_);
        const valore basso = valore(std::numeric_limits<I>::min());
        if (!(t >= basso && t < -basso)) return std::numeric_limits<I>::min();
        return t.template convert_to<I>();
    }

    valore v_;
};
