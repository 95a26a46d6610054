#include "vimble/encryption/Cipher.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

TEST(CipherTest, TheIdentityCipherIsNamedDefaultAndPassesDataThrough)
{
    MemorySystemScope memory;
    Cipher cipher;
    EXPECT_STREQ(cipher.GetName().CZar(), "Default");
    EXPECT_EQ(cipher.GetPassThrough(), 1u);
    EXPECT_TRUE(cipher.SetKey("any key at all"));

    const std::string input = "five plus three bytes";
    std::vector<char> encoded(input.size(), '#');
    EXPECT_EQ(cipher.Encode(input.data(), encoded.data(), 5), 5u);
    EXPECT_EQ(std::string(encoded.data(), encoded.size()), "five " + std::string(input.size() - 5, '#'));

    std::vector<char> decoded(input.size(), '#');
    EXPECT_EQ(cipher.Decode(input.data(), decoded.data(), static_cast<U32>(input.size())), input.size());
    EXPECT_EQ(std::string(decoded.data(), decoded.size()), input);
}

TEST(CipherTest, NothingIsWrittenForALengthOfZero)
{
    MemorySystemScope memory;
    Cipher cipher;
    char input[4] = {'a', 'b', 'c', 'd'};
    char output[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(cipher.Encode(input, output, 0), 0u);
    EXPECT_EQ(cipher.Decode(input, output, 0), 0u);
    EXPECT_EQ(std::string(output, 4), "####");
}

TEST(CipherTest, NullBuffersAndKeysAreReported)
{
    MemorySystemScope memory;
    Cipher cipher;
    char buffer[8] = {};
    RecordingAssertHandler asserts;
    EXPECT_EQ(cipher.Encode(nullptr, buffer, 8), 0u);
    EXPECT_EQ(cipher.Decode(buffer, nullptr, 8), 0u);
    EXPECT_TRUE(cipher.SetKey(nullptr));
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"InBuffer", "OutBuffer", "Key"}));
}
