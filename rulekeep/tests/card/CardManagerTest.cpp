#include "rulekeep/card/CardManager.h"

#include <gtest/gtest.h>

using Vimble::S32;
using Vimble::U32;

TEST(CardManagerTest, IdentifiersAreInvalidUntilGiven)
{
    EXPECT_EQ(GP_CARD_ID().GetValue(), CARD_ID_Invalid);
    EXPECT_EQ(DB_CARD_ID().GetValue(), CARD_ID_Invalid);
    EXPECT_EQ(CardManager::GetGameplayIDFromDatabaseID(DB_CARD_ID()).GetValue(), CARD_ID_Invalid & ID_GameplayMask);
}

TEST(CardManagerTest, DatabaseIdsRoundTripThroughTheirFields)
{
    struct Case
    {
        U32 gameplay;
        S32 set;
        bool premium;
        U32 packed;
    };
    const Case cases[] = {
        {5, 3, true, 0x10030005},        {5, 3, false, 0x00030005}, {0, 0, false, 0},
        {0x3FFE, 255, true, 0x10FF3FFE}, {1234, 0, false, 1234},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.packed);
        const DB_CARD_ID id = CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(c.gameplay), c.set, c.premium);
        EXPECT_EQ(id.GetValue(), c.packed);
        EXPECT_EQ(CardManager::GetGameplayIDFromDatabaseID(id), GP_CARD_ID(c.gameplay));
        EXPECT_EQ(CardManager::GetSetFromDatabaseID(id), c.set);
        EXPECT_EQ(CardManager::GetPremiumFromDatabaseID(id), c.premium);
        EXPECT_EQ(CardManager::GetAlternateArtFromDatabaseID(id), 0);
    }
}

TEST(CardManagerTest, FieldsReadTheirBitsOnly)
{
    struct Case
    {
        U32 packed;
        U32 gameplay;
        S32 set;
        S32 alternateArt;
        bool premium;
    };
    const Case cases[] = {
        {0x20000007, 7, 0, 0, true}, // bit 29 alone reads as premium
        {0x0F000007, 7, 0, 15, false},       {0x0A7B0010, 16, 0x7B, 10, false},
        {0xFFFFFFFF, 0x3FFF, 255, 15, true}, {0x0000C001, 1, 0, 0, false}, // reserved bits belong to no field
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.packed);
        const DB_CARD_ID id(c.packed);
        EXPECT_EQ(CardManager::GetGameplayIDFromDatabaseID(id).GetValue(), c.gameplay);
        EXPECT_EQ(CardManager::GetSetFromDatabaseID(id), c.set);
        EXPECT_EQ(CardManager::GetAlternateArtFromDatabaseID(id), c.alternateArt);
        EXPECT_EQ(CardManager::GetPremiumFromDatabaseID(id), c.premium);
    }
}

TEST(CardManagerTest, GameplayIdsOrderAsUnsignedNumbers)
{
    EXPECT_TRUE(GP_CARD_ID(2) < GP_CARD_ID(10));
    EXPECT_FALSE(GP_CARD_ID(10) < GP_CARD_ID(10));
    EXPECT_TRUE(GP_CARD_ID(0x3FFE) < GP_CARD_ID());
    EXPECT_NE(GP_CARD_ID(1), GP_CARD_ID(2));
    EXPECT_NE(DB_CARD_ID(1), DB_CARD_ID(0x10000001));
}
