#include "rulekeep/tutorials/helpers/UnblockCardTutorialHelper.h"

#include "rulekeep/tutorials/TutorialManager.h"

#include "support/DataTextScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemplateCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::ParsedXml;

namespace
{
class UnblockCardTutorialHelperTest : public ::testing::Test
{
protected:
    UnblockCardTutorialHelperTest() { RulekeepTest::AddCardsOfEveryKind(); }

    RulekeepTest::DataTextScope m_Data;
};
} // namespace

TEST_F(UnblockCardTutorialHelperTest, TheNamedTemplateIsResolvedOnceAndUnblockedOnEveryApply)
{
    const ParsedXml byName(R"(<Helper Type="UnblockCard" Name="Cre_Neu"/>)");
    UnblockCardTutorialHelper helper(byName.Root());
    EXPECT_FALSE(helper.HasError());
    EXPECT_EQ(helper.GetType(), TutorialHelper::TutorialHelperType_UnblockCard);
    EXPECT_EQ(helper.GetCard(), GP_CARD_ID(RulekeepTest::Creature_Neutral));

    TutorialManager& tutorials = *TutorialManager::Instance();
    tutorials.BlockAll(true);
    helper.Apply();
    EXPECT_FALSE(tutorials.IsCardBlocked(GP_CARD_ID(RulekeepTest::Creature_Neutral)));
    EXPECT_TRUE(tutorials.IsCardBlocked(GP_CARD_ID(RulekeepTest::Creature_Quorin)));
    tutorials.BlockAll(true);
    EXPECT_TRUE(tutorials.IsCardBlocked(GP_CARD_ID(RulekeepTest::Creature_Neutral)));
    helper.Apply();
    EXPECT_FALSE(tutorials.IsCardBlocked(GP_CARD_ID(RulekeepTest::Creature_Neutral)));

    // Any reference the card registry reads: a display name, a prefixed name.
    const ParsedXml prefixed(R"(<Helper Type="UnblockCard" Name="b01_Spe_Fir"/>)");
    EXPECT_EQ(UnblockCardTutorialHelper(prefixed.Root()).GetCard(), GP_CARD_ID(RulekeepTest::Spell_Fire));
}

TEST_F(UnblockCardTutorialHelperTest, WithoutANameOrACardOfThatNameTheHelperHasAnError)
{
    const ParsedXml unnamed(R"(<Helper Type="UnblockCard"/>)");
    const UnblockCardTutorialHelper withoutName(unnamed.Root());
    EXPECT_TRUE(withoutName.HasError());
    EXPECT_EQ(withoutName.GetCard(), GP_CARD_ID(0));

    // The registry reports the unknown name and the invalid id it gives.
    VimbleTest::RecordingAssertHandler asserts;
    const ParsedXml unknown(R"(<Helper Type="UnblockCard" Name="Cre_Nowhere"/>)");
    const UnblockCardTutorialHelper unknownCard(unknown.Root());
    EXPECT_TRUE(unknownCard.HasError());
    EXPECT_EQ(unknownCard.GetCard(), GP_CARD_ID(0));
    EXPECT_EQ(m_Data.Warnings(),
              std::vector<std::string>{"GameplayWarning: GetIDFromString: Unknown card name Cre_Nowhere\n\n"});
    EXPECT_EQ(asserts.Count(), 1u);
}
