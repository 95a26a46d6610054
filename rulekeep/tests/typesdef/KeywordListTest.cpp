#include "rulekeep/typesdef/KeywordList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> WordsOf(const char* text)
{
    std::vector<std::string> words;
    KeywordList list(text);
    while (list.Next())
        words.emplace_back(list.GetWord(), static_cast<size_t>(list.GetWordLength()));
    return words;
}
} // namespace

TEST(KeywordListTest, WordsAreSeparatedByRunsOfBarsAndEndAtTheFirstEmptyWord)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"Magic|Shooter", {"Magic", "Shooter"}},
        {"Melee||Flyer", {"Melee", "Flyer"}},
        {"Melee|", {"Melee"}},
        {"|Melee", {}},
        {"", {}},
        {nullptr, {}},
        {"Combat | Melee", {"Combat ", " Melee"}},
        {"All", {"All"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(WordsOf(c.text), c.words);
    }
}

TEST(KeywordListTest, AWordPastThirtyOneCharactersMatchesNothing)
{
    const KeywordRow<int> table[] = {{1, "UntilDamagedAbsorbedAtEndOfTurn"}};
    const std::string fits = "UntilDamagedAbsorbedAtEndOfTurn";
    const std::string tooLong = fits + "s|Melee";

    KeywordList fitting(fits.c_str());
    ASSERT_TRUE(fitting.Next());
    EXPECT_FALSE(fitting.IsWordTooLong());
    ASSERT_NE(fitting.FindRow(table), nullptr);
    EXPECT_TRUE(fitting.WordIs("untildamagedabsorbedatendofturn"));
    EXPECT_FALSE(fitting.WordIs("untildamagedabsorbedatendofturn", KeywordCase::Match));

    KeywordList list(tooLong.c_str());
    ASSERT_TRUE(list.Next());
    EXPECT_TRUE(list.IsWordTooLong());
    EXPECT_EQ(list.GetWordLength(), 32);
    EXPECT_EQ(list.FindRow(table), nullptr);
    EXPECT_FALSE(list.WordIs(tooLong.substr(0, 32).c_str()));
    ASSERT_TRUE(list.Next());
    EXPECT_TRUE(list.WordIs("Melee"));
    EXPECT_FALSE(list.Next());
}
