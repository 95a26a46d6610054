#include "rulekeep/deck/LevelTable.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using Vimble::S32;

namespace
{
class LevelTableTest : public ::testing::Test
{
private:
    VimbleTest::MemorySystemScope m_Memory;
};
} // namespace

TEST_F(LevelTableTest, TheProfileCurveGivesItsTellingRows)
{
    struct Case
    {
        S32 level;
        S32 value;
    };
    // Level 26 is 30576 exactly; the double-precision sum floors to 30575.
    const Case cases[] = {{0, 0},      {1, 400},    {10, 7600},   {11, 8712}, {20, 20880},
                          {26, 30575}, {27, 29667}, {59, 172019}, {60, 3600}, {99, 9801}};
    const LevelTable table(LevelTable::Kind_Profile);
    ASSERT_EQ(table.GetValues().Size(), 100u);
    EXPECT_EQ(table.GetLength(), 1000);
    for (const Case& c : cases)
    {
        EXPECT_EQ(LevelTable::ProfileCurve(c.level), c.value) << c.level;
        EXPECT_EQ(table.GetValues()[static_cast<Vimble::U32>(c.level)], c.value) << c.level;
    }
}

TEST_F(LevelTableTest, TheShortCurveHoldsThirtySquares)
{
    const LevelTable table(LevelTable::Kind_Short);
    ASSERT_EQ(table.GetValues().Size(), 30u);
    EXPECT_EQ(table.GetLength(), 30);
    for (S32 level = 0; level < 30; ++level)
        EXPECT_EQ(table.GetValues()[static_cast<Vimble::U32>(level)], level * level);
}

TEST_F(LevelTableTest, BuildingAgainAppendsASecondCopy)
{
    LevelTable table(LevelTable::Kind_Short);
    table.Build(LevelTable::Kind_Short);
    ASSERT_EQ(table.GetValues().Size(), 60u);
    EXPECT_EQ(table.GetValues()[30], 0);
    EXPECT_EQ(table.GetValues()[59], 29 * 29);
}

TEST_F(LevelTableTest, ALookupClampsToTheStoredLevels)
{
    const LevelTable table(LevelTable::Kind_Profile);
    EXPECT_EQ(table.GetValue(1), 400);
    EXPECT_EQ(table.GetValue(-3), 0);
    EXPECT_EQ(table.GetValue(99), 9801);
    EXPECT_EQ(table.GetValue(500), 9801);
}

TEST_F(LevelTableTest, AnUnknownKindIsReportedAndStoresNothing)
{
    VimbleTest::RecordingAssertHandler asserts;
    const LevelTable table(3);
    EXPECT_TRUE(table.GetValues().IsEmpty());
    EXPECT_EQ(table.GetValue(5), 0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_NE(asserts.Records()[0].message.find("Unknown level curve kind 3"), std::string::npos);
}
