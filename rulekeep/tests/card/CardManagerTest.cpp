#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/memory/QuillMemory.h"

#include "rulekeep/log/GameplayLogger.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace
{
class CardManagerRegistryTest : public ::testing::Test
{
protected:
    CardManager& Registry() { return *CardManager::Instance(); }

    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(CardManagerRegistryTest, InitTurnsOnInstanceIdsOnceAndKeepsTheFirstDirectory)
{
    EXPECT_FALSE(Registry().IsInitialized());
    Registry().Init("data/first");
    Registry().Init("data/second");
    EXPECT_TRUE(Registry().IsInitialized());
    EXPECT_STREQ(Registry().GetDataDirectory(), "data/first");
    Registry().Uninit();
    EXPECT_FALSE(Registry().IsInitialized());
}

TEST_F(CardManagerRegistryTest, ATemplateIsFoundByTheGameplayIdOfAnyDatabaseId)
{
    CardSpell* const spell = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012");
    ASSERT_TRUE(Registry().AddTemplateCard(spell));
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(12)), spell);
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(13)), nullptr);
    EXPECT_TRUE(Registry().IsValidID(CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(12), 3, true)));
    EXPECT_FALSE(Registry().IsValidID(DB_CARD_ID(13)));
}

TEST_F(CardManagerRegistryTest, ATemplateThatCannotBeHeldIsRefusedAndStaysTheCallers)
{
    CardSpell* const first = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012");
    CardSpell* const sameId = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012b");
    CardSpell* const invalidId = QUILL_NEW(CardSpell, GP_CARD_ID(0x3FFF), "Spe_3FFF");
    ASSERT_TRUE(Registry().AddTemplateCard(first));
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(Registry().AddTemplateCard(sameId));
    EXPECT_FALSE(Registry().AddTemplateCard(invalidId));
    EXPECT_FALSE(Registry().AddTemplateCard(nullptr));
    ASSERT_EQ(asserts.Count(), 3u);
    EXPECT_EQ(asserts.Records()[0].message, "GameplayError: Two cards with the same ID (12, Spe_012b)\n");
    EXPECT_EQ(asserts.Records()[2].condition, "card != nullptr");
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(12)), first);
    QUILL_DELETE(sameId);
    QUILL_DELETE(invalidId);
}

TEST_F(CardManagerRegistryTest, AskingForAnInvalidTemplateIdIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID()), nullptr);
    EXPECT_EQ(Registry().GetTemplateCard(GP_CARD_ID(0x3FFF)), nullptr);
    EXPECT_EQ(
        asserts.Conditions(),
        std::vector<std::string>(2, "iTemplateID!=CARD_ID_Invalid && iTemplateID!=(CARD_ID_Invalid&ID_GameplayMask)"));
    EXPECT_EQ(asserts.Records()[0].message, "GameplayAssert: Trying to get invalid card\n");
}

TEST_F(CardManagerRegistryTest, CardReferencesByNumberNameAndDisplayName)
{
    CardSpell* const spell = QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012");
    spell->SetDisplayName("Fire Bolt");
    ASSERT_TRUE(Registry().AddTemplateCard(spell));
    ASSERT_TRUE(Registry().AddTemplateCard(QUILL_NEW(CardSpell, GP_CARD_ID(40), "Spe_040")));
    RulekeepTest::RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);

    const U32 invalid = CARD_ID_Invalid;
    struct Case
    {
        const char* text;
        U32 expected;
        bool warned;
    } const cases[] = {
        {"12", 12, false},        {"12abc", 12, false},
        {" 40", 40, false},       {"0x00050028", invalid, true},  // 0 names no card, the text no name
        {"Spe_040", 40, false},   {"spe_040", invalid, true},     // names match in their letter case
        {"fIRE bOLT", 12, false},                                 // display names in any case
        {"13", invalid, true},    {"99999999999", invalid, true}, // past 32 bits
        {"", invalid, true},
    };
    for (const Case& c : cases)
    {
        const size_t linesBefore = log.Lines().size();
        EXPECT_EQ(Registry().GetIDFromString(c.text).GetValue(), c.expected) << c.text;
        ASSERT_EQ(log.Lines().size() - linesBefore, c.warned ? 1u : 0u) << c.text;
        if (c.warned)
        {
            EXPECT_EQ(log.Lines().back(),
                      std::string("GameplayWarning: GetIDFromString: Unknown card name ") + c.text + "\n\n");
        }
    }
    EXPECT_EQ(Registry().GetIDFromString(nullptr).GetValue(), invalid);
    EXPECT_EQ(Registry().GetIDFromName("Spe_012").GetValue(), 12u);
    EXPECT_STREQ(Registry().GetNameFromDisplayName("FIRE BOLT").CZar(), "Spe_012");
    Registry().Uninit();
    EXPECT_EQ(Registry().GetIDFromName("Spe_012").GetValue(), invalid);
}
