// a * b + c rounds twice, as the code says, not once as a fused multiply-add would: for these
// operands the product's rounding error is the whole answer, which an FMA keeps and a rounded
// product loses.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

double muladd(double a, double b, double c);
float muladdf(float a, float b, float c);

namespace {

TEST(Rounding, MultiplyThenAddRoundsTheProductFirst) {
    // (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60: as a double the product loses 2^-60.
    const double a = 1 + 0x1p-30, product = 1 + 0x1p-29;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(muladd(a, a, -product)), std::bit_cast<std::uint64_t>(0.0))
        << "fused: " << muladd(a, a, -product);
    const float f = 1 + 0x1p-14f, productf = 1 + 0x1p-13f;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(muladdf(f, f, -productf)), std::bit_cast<std::uint32_t>(0.0f))
        << "fused: " << muladdf(f, f, -productf);
}

}  // namespace
