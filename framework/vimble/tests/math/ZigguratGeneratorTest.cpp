#include "vimble/math/ZigguratGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace
{
constexpr Vimble::U32 FrozenSeed = 2024;

// CRC-32 of the F32 bit patterns of count draws.
template <class Draw> Vimble::U32 ChecksumOfDraws(int count, Draw draw)
{
    std::vector<unsigned char> bytes(sizeof(Vimble::F32) * count);
    for (int i = 0; i < count; ++i)
    {
        const Vimble::F32 value = draw();
        std::memcpy(bytes.data() + i * sizeof value, &value, sizeof value);
    }
    return static_cast<Vimble::U32>(::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}
} // namespace

// Frozen values printed by gen_random_table.py, an independent model of the
// published generator with single-precision steps rounded as in C.
TEST(ZigguratGeneratorTest, NormalDrawsMatchThePublishedAlgorithm)
{
    const Vimble::F32 expected[] = {
        0.369046479f, -1.06602776f, -0.156376392f, -0.404172868f, -0.923359513f, -1.99143076f,
        -1.18948889f, -1.59149933f, 1.13433492f,   1.1618917f,    0.548335254f,  1.95111084f,
    };
    Vimble::ZigguratGenerator generator(FrozenSeed);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(generator.Normal(0.0f, 1.0f), expected[i]) << "draw " << i;

    // 100000 draws take every path: 61 tails and 2738 wedge tests in the model.
    Vimble::ZigguratGenerator longRun(FrozenSeed);
    EXPECT_EQ(ChecksumOfDraws(100000, [&] { return longRun.Normal(0.0f, 1.0f); }), 0xF658F19Eu);
}

TEST(ZigguratGeneratorTest, ExponentialDrawsMatchThePublishedAlgorithm)
{
    const Vimble::F32 expected[] = {
        0.113769956f, 0.988804102f, 1.64829695f, 1.81058455f,  0.785509348f, 0.807194889f,
        2.845824f,    1.68636894f,  1.04720676f, 0.354319125f, 0.592233777f, 1.88846838f,
    };
    Vimble::ZigguratGenerator generator(FrozenSeed);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(generator.Exponential(), expected[i]) << "draw " << i;

    Vimble::ZigguratGenerator longRun(FrozenSeed);
    EXPECT_EQ(ChecksumOfDraws(100000, [&] { return longRun.Exponential(); }), 0x2D93436Bu);
}

TEST(ZigguratGeneratorTest, DrawsHaveTheirDistributionsMoments)
{
    Vimble::ZigguratGenerator generator(FrozenSeed);
    const int count = 200000;
    double sum = 0.0;
    double squares = 0.0;
    double exponentialSum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double value = generator.Normal(0.0f, 1.0f);
        sum += value;
        squares += value * value;
        exponentialSum += generator.Exponential();
    }
    EXPECT_NEAR(sum / count, 0.0, 0.01);
    EXPECT_NEAR(squares / count, 1.0, 0.01);
    EXPECT_NEAR(exponentialSum / count, 1.0, 0.01);
}

TEST(ZigguratGeneratorTest, NormalScalesByTheDeviationThenAddsTheMean)
{
    Vimble::ZigguratGenerator standard(FrozenSeed);
    Vimble::ZigguratGenerator scaled(FrozenSeed);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(scaled.Normal(10.0f, 2.5f), standard.Normal(0.0f, 1.0f) * 2.5f + 10.0f) << "draw " << i;
}

TEST(ZigguratGeneratorTest, SeedXorsIntoTheShiftRegister)
{
    Vimble::ZigguratGenerator reseeded(FrozenSeed);
    reseeded.Seed(0x5A5A5A5Au);
    Vimble::ZigguratGenerator direct(FrozenSeed ^ 0x5A5A5A5Au);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(reseeded.Normal(0.0f, 1.0f), direct.Normal(0.0f, 1.0f)) << "draw " << i;
}

TEST(ZigguratGeneratorTest, ARegisterXoredToZeroRestartsFromThePublishedValue)
{
    // A zero register would make every normal draw 0 and every exponential 0.
    Vimble::ZigguratGenerator cancelled(FrozenSeed);
    cancelled.Seed(FrozenSeed);
    Vimble::ZigguratGenerator published(123456789u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(cancelled.Exponential(), published.Exponential()) << "draw " << i;
}
