#include "rulekeep/typesdef/Level.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

TEST(LevelTest, LevelsAreIndexedByResource)
{
    const Cards::Level none;
    const Cards::Level levels(3, 1, 2);
    for (Vimble::S32 t = 0; t < Cards::LEV_MAX; ++t)
        EXPECT_EQ(none[t], 0);
    EXPECT_EQ(levels[Resource_Might], 3);
    EXPECT_EQ(levels[Resource_Magic], 1);
    EXPECT_EQ(levels[Resource_Destiny], 2);

    Cards::Level changed = levels;
    changed[Resource_Magic] = 7;
    EXPECT_EQ(changed, Cards::Level(3, 7, 2));
}

TEST(LevelTest, SumsAddLevelByLevel)
{
    EXPECT_EQ(Cards::Level(3, 1, 2) + Cards::Level(1, 0, 4), Cards::Level(4, 1, 6));
}

TEST(LevelTest, AHeroMeetsARequirementWhenNoLevelIsLower)
{
    struct Case
    {
        Cards::Level hero;
        Cards::Level card;
        bool meets;
    };
    const Case cases[] = {
        {{2, 2, 2}, {2, 2, 2}, true},  {{3, 0, 5}, {1, 0, 2}, true},   {{3, 0, 5}, {1, 1, 2}, false},
        {{0, 0, 0}, {0, 0, 1}, false}, {{9, 9, 9}, {10, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hero.Meets(c.card), c.meets);
}

TEST(LevelTest, AnIndexOutsideTheLevelsIsReportedAndTouchesNoLevel)
{
    VimbleTest::RecordingAssertHandler asserts;
    Cards::Level levels(3, 1, 2);
    const Cards::Level& constLevels = levels;
    EXPECT_EQ(constLevels[3], 0);
    EXPECT_EQ(constLevels[-1], 0);
    levels[3] = 8;
    EXPECT_EQ(levels, Cards::Level(3, 1, 2));
    EXPECT_EQ(levels[Cards::LEV_MAX], 0);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>(4, "t>=0 && t<LEV_MAX")));
}
