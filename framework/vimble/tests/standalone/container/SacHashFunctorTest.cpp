#include "standalone/container/SacHashFunctor.h"

#include "vimble/math/Hash.h"

#include <gtest/gtest.h>

using namespace Vimble;

TEST(SacHashFunctorTest, IntegerKeysTakeTheirUnsignedValueModuloTheBucketCount)
{
    struct Case
    {
        S32 key;
        U32 bucketCount;
        U32 expected;
    };
    const Case cases[] = {
        {5, 37, 5}, {42, 37, 5}, {36, 37, 36}, {37, 37, 0}, {-1, 37, 0xFFFFFFFFu % 37}, {-1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SacHashFunctor<S32>()(c.key, c.bucketCount), c.expected) << c.key << " % " << c.bucketCount;
}

TEST(SacHashFunctorTest, PointerKeysTakeTheirAddressAsAnUnsigned32BitNumber)
{
    int cell = 0;
    const U32 address = static_cast<U32>(reinterpret_cast<std::uintptr_t>(&cell));
    EXPECT_EQ(SacHashFunctor<int*>()(&cell, 37), address % 37);
}

TEST(SacHashFunctorTest, WideTextsHashTheirBytesTwoPerCharacter)
{
    const WChar text[] = u"Skirmane";
    const U32 hash = SuperFastHash(text, 8 * 2);
    EXPECT_EQ(SacHashFunctor<const WChar*>()(text, 37), hash % 37);
    EXPECT_EQ(SacHashFunctor<const WChar*>()(u"", 37), 0u);
    EXPECT_EQ(SacHashFunctor<const WChar*>()(nullptr, 37), 0u);
}
