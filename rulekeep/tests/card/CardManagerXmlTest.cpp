#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <rapidxml.hpp>

#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;

namespace
{
// A card registry that reads card documents given as text.
class CardManagerXmlTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    void Read(const std::string& cards)
    {
        const std::string document = "<Cards>" + cards + "</Cards>";
        ASSERT_TRUE(Registry().CreateCardsFromXMLStream(document.c_str(), "test", CardManager::NoSetIndex));
    }
    CardManager& Registry() { return *CardManager::Instance(); }
    Card* Template(U32 id) { return Registry().GetTemplateCard(GP_CARD_ID(id)); }

    RulekeepTest::RecordingLog m_Log;
    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(CardManagerXmlTest, ACardBecomesAnInactiveTemplateOfItsOwnWithItsElement)
{
    Read("<Card Type=\"Unit\" ID=\"12\" Name=\"Cre_Neu_012\" DisplayName=\"Stone Warden\" Cost=\"3\" "
         "MightLevel=\"2\" Rarity=\"Rare\" Faction=\"Quorin|Neutral\" SubType=\"Magic|Shooter\" Attack=\"1\" "
         "Retaliate=\"1\" HP=\"3\"/>");
    Card* const card = Template(12);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetType(), Cards::Type_Creature);
    EXPECT_FALSE(card->IsActive());
    EXPECT_TRUE(card->IsTemplateCard());
    EXPECT_EQ(Registry().GetCardXMLNode(GP_CARD_ID(12))->first_attribute("Name")->value(), std::string("Cre_Neu_012"));
    EXPECT_STREQ(card->GetDisplayName().CZar(), "Stone Warden");
    EXPECT_STREQ(card->GetResourceName().CZar(), "Cre_Neu_012");
    EXPECT_STREQ(Registry().GetNameFromDisplayName("STONE WARDEN").CZar(), "Cre_Neu_012");
    EXPECT_EQ(card->GetUnmodifiedCost(), 3);
    EXPECT_EQ(card->GetLevels(), Cards::Level(2, 0, 0));
    EXPECT_EQ(card->GetRarity(), Cards::Rarity_Rare);
    EXPECT_EQ(card->GetFaction(), Cards::Faction_Quorin | Cards::Faction_Neutral);
    EXPECT_EQ(card->GetZone(), Zones::Zone_Unknown);
    EXPECT_EQ(card->GetUnitCard()->GetUnitType(), Unit::Type_Magic | Unit::Type_Shooter);
    EXPECT_EQ(m_Log.Lines().back(), "GameplayTrace: Creating Card Template: Stone Warden.  GameEntityUniqueID: " +
                                        std::to_string(card->GetUniqueID()) +
                                        ", TemplateID: 12, DatabaseID: 4294967295\n");
}

TEST_F(CardManagerXmlTest, AttributesLeftOutTakeTheirDefaults)
{
    Read("<Card Type=\"Spell\" ID=\"5\" Name=\"Spe_Fir_005\" School=\"fire\" Rarity=\"Common\" Unique=\"true\" "
         "NotLocalized=\"True\"/>");
    Card* const card = Template(5);
    ASSERT_NE(card, nullptr);
    EXPECT_STREQ(card->GetDisplayName().CZar(), "Spe_Fir_005");
    EXPECT_EQ(Registry().GetNameFromDisplayName("spe_fir_005"), Vimble::VimbleStringA());
    EXPECT_EQ(card->GetUnmodifiedCost(), 0);
    EXPECT_EQ(card->GetFaction(), Cards::Faction_Factionless);
    EXPECT_FALSE(card->IsUnique()); // only "True" counts
    EXPECT_TRUE(card->IsNotLocalized());
    EXPECT_EQ(card->GetSpellCard()->GetSchool(), Cards::School_Fire);
}

TEST_F(CardManagerXmlTest, RefusedCardsAreReportedOneFaultEach)
{
    struct Case
    {
        const char* card;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"<Card Type=\"Spell\" Name=\"Spe_A\"/>", {" / GameplayError: Card has no ID\n"}},
        {"<Card Type=\"Spell\"/>", {" / GameplayError: Card has no ID\n"}},
        {"<Card Type=\"Spell\" ID=\"7\" Name=\"\"/>", {" / GameplayError: Card has no Name !\n\n"}},
        {"<Card Type=\"Spell\" ID=\"4294967295\" Name=\"Spe_B\"/>", {" / GameplayError: Card has no ID\n"}},
        {"<Card Type=\"Token\" ID=\"8\" Name=\"Spe_C\"/>",
         {" / GameplayError: Unknown card type string Token\n", " / GameplayError: Unsupported card type\n"}},
    };
    for (const Case& test : cases)
    {
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_EQ(Registry().CreateCard(nullptr), nullptr);
        std::string text = std::string("<Cards>") + test.card + "</Cards>";
        // CreateCard itself, past the document check of the loader.
        CardManager::XmlDocument document;
        document.parse<0>(text.data());
        EXPECT_EQ(Registry().CreateCard(document.first_node()->first_node()), nullptr) << test.card;
        EXPECT_EQ(asserts.ConditionsAndMessages(), test.reports) << test.card;
    }
    EXPECT_EQ(Registry().GetTemplateCount(), 0u);
}

TEST_F(CardManagerXmlTest, IdsKeepTheirLow14BitsAndATakenIdRefusesTheLaterCard)
{
    VimbleTest::RecordingAssertHandler asserts;
    Read("<Card Type=\"Spell\" ID=\"16385\" Name=\"Spe_First\" Rarity=\"NotPlayable\" School=\"Fire\"/>"
         "<Card Type=\"Spell\" ID=\"1\" Name=\"Spe_Second\" Rarity=\"NotPlayable\" School=\"Fire\"/>");
    EXPECT_STREQ(Template(1)->GetName().CZar(), "Spe_First");
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{" / GameplayError: Two cards with the same ID (1, Spe_Second)\n"});
    EXPECT_EQ(Registry().GetIDFromName("Spe_Second"), DB_CARD_ID());
}

TEST_F(CardManagerXmlTest, ANameTakenTwiceIsAssertedAndNamesTheLaterCard)
{
    VimbleTest::RecordingAssertHandler asserts;
    Read("<Card Type=\"Spell\" ID=\"1\" Name=\"Spe_Twin\" Rarity=\"NotPlayable\" School=\"Fire\"/>"
         "<Card Type=\"Spell\" ID=\"2\" Name=\"Spe_Twin\" Rarity=\"NotPlayable\" School=\"Fire\"/>");
    EXPECT_EQ(Registry().GetTemplateCount(), 2u);
    EXPECT_EQ(Registry().GetIDFromName("Spe_Twin").GetValue(), 2u);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{"m_mapCardNameToID.Find(key) == m_mapCardNameToID.End() / GameplayAssert: "
                                       "Adding the same card name twice. (Spe_Twin)\n"});
}

TEST_F(CardManagerXmlTest, TheSixStandInNamesGiveOneTemplatePerTypeWhateverTheirType)
{
    Read("<Card Type=\"Hero\" ID=\"1\" Name=\"HeroCard\" Rarity=\"NotPlayable\"/>"
         "<Card Type=\"Spell\" ID=\"2\" Name=\"SpellCard\" Rarity=\"NotPlayable\" School=\"Fire\"/>"
         "<Card Type=\"Unit\" ID=\"3\" Name=\"CreatureCard\" Rarity=\"NotPlayable\" Attack=\"0\" Retaliate=\"0\" "
         "HP=\"1\"/>"
         "<Card Type=\"Unit\" ID=\"4\" Name=\"BuildingCard\" Rarity=\"NotPlayable\" Attack=\"0\" Retaliate=\"0\" "
         "HP=\"1\"/>"
         "<Card Type=\"Spell\" ID=\"5\" Name=\"Spe_Other\" Rarity=\"NotPlayable\" School=\"Fire\"/>");
    EXPECT_EQ(Registry().GetUnrevealedTemplateCard(Cards::Type_Hero), Template(1));
    EXPECT_EQ(Registry().GetUnrevealedTemplateCard(Cards::Type_Spell), Template(2));
    EXPECT_EQ(Registry().GetUnrevealedTemplateCard(Cards::Type_Creature), Template(4)); // the later one wins
    EXPECT_EQ(Registry().GetUnrevealedTemplateCard(Cards::Type_Building), nullptr);
    EXPECT_EQ(Registry().GetUnrevealedTemplateCard(Cards::Type_Event), nullptr);
}

TEST_F(CardManagerXmlTest, TemplateEffectsRegisterOneTemplatePerAbilityNameInAnyCase)
{
    Read("<TemplateEffect Name=\"heal\"/>"
         "<TemplateEffect Name=\"HEAL\">"
         "<Target Zone=\"Battleground\" Side=\"Friendly\" Amount=\"Self\" Shape=\"AdjacentOnly\">"
         "<Effect Type=\"Heal\" Value=\"1\"/></Target>"
         "<Trigger Type=\"OnTurnBegin\" Side=\"Friendly\">"
         "<Target Zone=\"Battleground\" Amount=\"Self\"><Effect Type=\"Heal\" Value=\"1\"/></Target></Trigger>"
         "</TemplateEffect>"
         "<TemplateEffect Name=\"Nothing\"/><TemplateEffect/><TemplateEffect Name=\"Regenerate\"/>");
    EXPECT_EQ(Registry().GetAbilityTemplateCount(), 3u);
    // The later template of an ability replaces the earlier one.
    const CardManager::AbilityTemplate* const heal = Registry().GetAbilityTemplate(Ability_Heal);
    ASSERT_NE(heal, nullptr);
    ASSERT_NE(heal->m_pTargets, nullptr);
    EXPECT_EQ(heal->m_pTargets->Size(), 1u);
    ASSERT_NE(heal->m_pTriggers, nullptr);
    EXPECT_EQ(heal->m_pTriggers->GetTriggers().Size(), 1u);
    EXPECT_NE(Registry().GetAbilityTemplate(Ability_Invalid), nullptr); // names that are no ability
    const CardManager::AbilityTemplate* const regenerate = Registry().GetAbilityTemplate(Ability_Regenerate);
    ASSERT_NE(regenerate, nullptr);
    EXPECT_EQ(regenerate->m_pTargets->Size(), 0u);
    EXPECT_EQ(regenerate->m_pTriggers, nullptr);
    EXPECT_EQ(Registry().GetAbilityTemplate(Ability_Lucky), nullptr);
}
