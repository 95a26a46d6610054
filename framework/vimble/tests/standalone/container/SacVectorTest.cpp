#include "standalone/container/SacVector.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingMemoryHook;

static_assert(std::is_same_v<SacElementPolicyOf<int*>, SacRawElements>);
static_assert(std::is_same_v<SacElementPolicyOf<const char*>, SacRawElements>);
static_assert(std::is_same_v<SacElementPolicyOf<char>, SacObjectElements>);
static_assert(std::is_same_v<SacElementPolicyOf<U32>, SacObjectElements>);

TEST(SacVectorTest, StorageCarriesTheVectorItemTagByDefault)
{
    struct Case
    {
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {SacVector<int, VimbleDefaultContainerInterface>::DefaultTag, "Vimble::SacVectorItem"},
        {"Game::Deck", "Game::Deck"},
        {nullptr, "Vimble::BaseSacVectorItem"},
    };
    for (const Case& c : cases)
    {
        MemorySystemScope memory;
        RecordingMemoryHook hook;
        SacVector<char*, VimbleDefaultContainerInterface> vector(c.tag);
        vector.PushBack(nullptr);
        ASSERT_EQ(hook.Calls().size(), 1u);
        EXPECT_EQ(hook.Calls()[0].tag, c.expected);
        EXPECT_EQ(hook.Calls()[0].size, sizeof(char*));
    }
}

TEST(SacVectorTest, ConstructorWithCountAllocatesExactly)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    const SacVector<int, VimbleDefaultContainerInterface> empty(0, 5);
    EXPECT_TRUE(hook.Calls().empty());
    const SacVector<int, VimbleDefaultContainerInterface> vector(5, 7);
    EXPECT_EQ(vector.Size(), 5u);
    EXPECT_EQ(vector.GetCapacity(), 5u);
    for (int value : {vector[0], vector[4]})
        EXPECT_EQ(value, 7);
}
