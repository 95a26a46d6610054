#include "vimble/memory/MemTag.h"

#include <gtest/gtest.h>

TEST(MemTagTest, GetOrAnswersTheHeldTagOrTheFallback)
{
    struct Case
    {
        const char* held;
        const char* fallback;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "Vimble::BaseSacVectorItem", "Vimble::BaseSacVectorItem"},
        {"Game::Cards", "Vimble::BaseSacVectorItem", "Game::Cards"},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        const Vimble::MemTag tag(c.held);
        EXPECT_EQ(tag.GetOr(c.fallback), c.expected);
        Vimble::MemTag copy;
        copy = tag;
        EXPECT_EQ(copy.Get(), c.held);
    }
    Vimble::MemTag tag;
    tag.Set("Vimble::SacListItem");
    EXPECT_STREQ(tag.GetOr("x"), "Vimble::SacListItem");
}
