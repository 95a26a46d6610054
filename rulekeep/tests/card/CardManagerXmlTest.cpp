#include "rulekeep/card/CardManager.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardCondition.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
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

TEST_F(CardManagerXmlTest, TheOngoingElementGivesTheDurationTurnsAndSuicideParent)
{
    struct Case
    {
        const char* ongoing;
        Cards::Duration duration;
        S32 turns;
        bool suicideParent;
    };
    const Case cases[] = {
        {"", Cards::Duration_Immediate, -1, false}, // the class's own duration
        {"<Ongoing Duration=\"UntilEndOfTurn\"/>", Cards::Duration_UntilEndOfTurn, -1, false},
        {"<Ongoing Duration=\"UntilEndOfTurn\" Turn=\"2\" SuicideParent=\"True\"/>", Cards::Duration_Permanent, 2,
         true},
        {"<Ongoing Turn=\"0\" SuicideParent=\"true\"/>", Cards::Duration_Immediate, 0, false},
    };
    U32 id = 100;
    for (const Case& test : cases)
    {
        Read("<Card Type=\"Spell\" ID=\"" + std::to_string(id) + "\" Name=\"Spe_" + std::to_string(id) +
             "\" School=\"Fire\" Rarity=\"Common\">" + test.ongoing + "</Card>");
        const Card* const card = Template(id++);
        ASSERT_NE(card, nullptr) << test.ongoing;
        EXPECT_EQ(card->GetOngoingDuration(), test.duration) << test.ongoing;
        EXPECT_EQ(card->GetOngoingTurns(), test.turns) << test.ongoing;
        EXPECT_EQ(card->IsSuicideParent(), test.suicideParent) << test.ongoing;
        EXPECT_EQ(card->GetOngoingCondition(), nullptr) << test.ongoing;
    }
}

TEST_F(CardManagerXmlTest, AnOngoingDurationFromConditionNeedsItsCondition)
{
    VimbleTest::RecordingAssertHandler asserts;
    Read("<Card Type=\"Spell\" ID=\"1\" Name=\"Spe_A\" School=\"Fire\" Rarity=\"Common\">"
         "<Ongoing Duration=\"FromCondition\"><Condition Operator=\"GreaterThan\" ValueA=\"Variable\" ValueB=\"2\"/>"
         "</Ongoing><Variable Type=\"CardInHandCount\" Side=\"Friendly\"/></Card>"
         "<Card Type=\"Spell\" ID=\"2\" Name=\"Spe_B\" School=\"Fire\" Rarity=\"Common\">"
         "<Ongoing Duration=\"FromCondition\"/></Card>");
    const CardCondition* const condition = Template(1)->GetOngoingCondition();
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetOperator(), Operator_GreaterThan);
    EXPECT_EQ(condition->GetValueB(), 2);
    EXPECT_EQ(condition->GetCard(), Template(1));
    EXPECT_EQ(Template(2)->GetOngoingDuration(), Cards::Duration_FromCondition);
    EXPECT_EQ(Template(2)->GetOngoingCondition(), nullptr);
    EXPECT_EQ(
        asserts.ConditionsAndMessages(),
        std::vector<std::string>{"xmlCondition / GameplayAssert: Duration from condition with no condition present\n"});
}

TEST_F(CardManagerXmlTest, VariableElementsFillTheirSlotsAndTheFirstOfANameCounts)
{
    Read("<Card Type=\"Fortune\" ID=\"1\" Name=\"For_A\" Rarity=\"Common\">"
         "<Variable Type=\"CardInHandCount\"/><VARIABLE3 Type=\"Resources\"/><Variable Type=\"HeroHP\"/>"
         "<Variable8 Type=\"OccupantCount\"/></Card>");
    const Card* const card = Template(1);
    const VariableType expected[Card::VariableCount] = {
        VariableType_CardInHandCount,
        VariableType_None,
        VariableType_Resources,
        VariableType_None,
        VariableType_None,
        VariableType_None,
        VariableType_None,
        VariableType_OccupantCount,
    };
    for (U32 slot = 0; slot < Card::VariableCount; ++slot)
    {
        const EffectVariable* const variable = card->GetVariable(slot);
        EXPECT_EQ(variable ? variable->GetType() : VariableType_None, expected[slot]) << slot;
        if (variable)
            EXPECT_EQ(variable->GetCard(), card);
    }
}

TEST_F(CardManagerXmlTest, TextsAndPlayabilityConditionsAreReadInDocumentOrder)
{
    Read("<Card Type=\"Event\" ID=\"1\" Name=\"Evt_A\" Rarity=\"Common\">"
         "<Description>Deal [FOCUS]2[/FOCUS] damage.</Description><Description>Second</Description>"
         "<ExtraDescription>Lore.</ExtraDescription>"
         "<PlayabilityCondition Operator=\"GreaterThan\" ValueA=\"3\" ValueB=\"1\"/>"
         "<PlayabilityCondition Operator=\"EqualTo\" ValueA=\"2\" ValueB=\"2\"/></Card>");
    const Card* const card = Template(1);
    EXPECT_STREQ(card->GetRawDescription().CZar(), "Deal [FOCUS]2[/FOCUS] damage.");
    EXPECT_STREQ(card->GetExtraDescription().CZar(), "Lore.");
    ASSERT_EQ(card->GetPlayabilityConditions().Size(), 2u);
    EXPECT_EQ(card->GetPlayabilityConditions()[0]->GetValueA(), 3);
    EXPECT_EQ(card->GetPlayabilityConditions()[1]->GetValueA(), 2);
    EXPECT_EQ(card->GetPlayabilityConditions()[1]->GetCard(), card);
}

TEST_F(CardManagerXmlTest, AdditionalCostsFollowAUnitsDeployStepAndOtherCardsRefuseThem)
{
    VimbleTest::RecordingAssertHandler asserts;
    const std::string cost = "<AdditionalCost><Target Zone=\"Hand\" Side=\"Friendly\" Amount=\"1\">"
                             "<Effect Type=\"MoveCardTo\" Destination=\"Graveyard\"/></Target>"
                             "<Target Zone=\"Hero\" Side=\"Friendly\" Amount=\"1\"><Effect Type=\"Damage\" "
                             "Value=\"1\"/></Target></AdditionalCost>";
    Read("<Card Type=\"Unit\" ID=\"1\" Name=\"Cre_A\" Rarity=\"Common\" Attack=\"1\" Retaliate=\"1\" HP=\"1\">" + cost +
         "</Card><Card Type=\"Spell\" ID=\"2\" Name=\"Spe_B\" School=\"Fire\" Rarity=\"Common\">" + cost + "</Card>");
    const TargetInfoList& deploy = Template(1)->GetUnitCard()->GetDeployTargetInfoList();
    ASSERT_EQ(deploy.Size(), 3u);
    EXPECT_TRUE(deploy.GetIndex(0)->GetEffects().Deploy);
    EXPECT_FALSE(deploy.GetIndex(0)->IsAdditionalCost());
    EXPECT_EQ(deploy.GetIndex(1)->GetEffects().MoveCardTo, Cards::Loc_Graveyard);
    EXPECT_TRUE(deploy.GetIndex(1)->GetEffects().Damage == false && deploy.GetIndex(2)->GetEffects().Damage);
    for (U32 index = 1; index < 3; ++index)
    {
        EXPECT_TRUE(deploy.GetIndex(index)->IsAdditionalCost());
        EXPECT_EQ(deploy.GetIndex(index)->GetEffects().Duration, Cards::Duration_Immediate);
        EXPECT_EQ(deploy.GetIndex(index)->GetCard(), Template(1));
    }
    EXPECT_TRUE(Template(1)->GetTargetInfoList().IsEmpty());
    EXPECT_TRUE(Template(2)->GetTargetInfoList().IsEmpty());
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{
                  "GetUnitCard() != 0 / GameplayAssert: Additional cost is not supported for non-unit card.\n"});
}

TEST_F(CardManagerXmlTest, OnlyAnAbilityWrittenSwitchLetsAUnitDeployOntoAnyPosition)
{
    struct Case
    {
        const char* type;
        BattlegroundPosition::E_BattlegroundPositionState state;
    };
    const Case cases[] = {
        {"Switch", BattlegroundPosition::DontCare},
        {"switch", BattlegroundPosition::NoUnit}, // still the ability, not the position rule
        {"Swift", BattlegroundPosition::NoUnit},
    };
    U32 id = 1;
    for (const Case& test : cases)
    {
        Read("<Card Type=\"Unit\" ID=\"" + std::to_string(id) + "\" Name=\"Cre_" + std::to_string(id) +
             "\" Rarity=\"Common\" Attack=\"1\" Retaliate=\"1\" HP=\"1\"><Ability Type=\"" + test.type + "\"/></Card>");
        const Card* const card = Template(id++);
        EXPECT_EQ(card->GetUnitCard()->GetDeployTargetInfo()->GetBattlegroundPositionState(), test.state) << test.type;
        ASSERT_EQ(card->GetModifierList().GetModifiers().Size(), 1u) << test.type;
    }
    for (U32 switchCard : {1u, 2u})
        EXPECT_EQ(Template(switchCard)->GetModifierList().GetModifiers()[0]->GetModifier_Ability()->GetAbility(),
                  Ability_Switch);
}

TEST_F(CardManagerXmlTest, StepsTriggersAndTemplatesJoinTheCardInDocumentOrder)
{
    Read("<TemplateEffect Name=\"Heal\">"
         "<Target Zone=\"Battleground\" Amount=\"Self\"><Effect Type=\"Heal\" Value=\"1\"/></Target>"
         "<Trigger Type=\"OnTurnBegin\"><Target Zone=\"Hero\" Amount=\"1\"><Effect Type=\"Heal\" Value=\"2\"/>"
         "</Target></Trigger></TemplateEffect>"
         "<TemplateEffect Name=\"Regenerate\">"
         "<Target Zone=\"Hero\" Side=\"Friendly\" Amount=\"1\"><Effect Type=\"Heal\" Value=\"3\"/></Target>"
         "</TemplateEffect>"
         "<Card Type=\"Spell\" ID=\"1\" Name=\"Spe_A\" School=\"Water\" Rarity=\"Common\">"
         "<Ability Type=\"Heal\"/>"
         "<Target Zone=\"Hero\" Side=\"Enemy\" Amount=\"1\"><Effect Type=\"Damage\" Value=\"4\"/></Target>"
         "<TemplateEffect Name=\"Regenerate\"/><TemplateEffect Name=\"Nothing\"/>"
         "<Trigger Type=\"OnTurnEnd\"><Target Zone=\"Hero\" Amount=\"1\"><Effect Type=\"Damage\" Value=\"1\"/>"
         "</Target></Trigger>"
         "<Target Zone=\"Hand\" Side=\"Friendly\" Amount=\"1\"><Effect Type=\"Draw\" Value=\"1\"/></Target>"
         "</Card>");
    const Card* const card = Template(1);
    // The ability's template first (read with the abilities), then the
    // card's own steps with the named template's in between.
    const TargetInfoList& steps = card->GetTargetInfoList();
    ASSERT_EQ(steps.Size(), 4u);
    EXPECT_EQ(steps.GetIndex(0)->GetEffects().Value.GetIntValue(), 1);
    EXPECT_EQ(steps.GetIndex(0)->GetEffects().Duration, Cards::Duration_Static); // a Self-shaped template step
    EXPECT_EQ(steps.GetIndex(1)->GetEffects().Value.GetIntValue(), 4);
    EXPECT_EQ(steps.GetIndex(2)->GetEffects().Value.GetIntValue(), 3);
    EXPECT_TRUE(steps.GetIndex(3)->GetEffects().Draw);
    for (U32 index = 0; index < steps.Size(); ++index)
        EXPECT_EQ(steps.GetIndex(index)->GetCard(), card) << index;
    // The ability's template trigger, then the card's own.
    ASSERT_NE(card->GetTriggerList(), nullptr);
    ASSERT_EQ(card->GetTriggerList()->GetTriggers().Size(), 2u);
    EXPECT_EQ(card->GetTriggerList()->GetTriggers()[0]->GetType(), TriggerType_OnTurnBegin);
    EXPECT_EQ(card->GetTriggerList()->GetTriggers()[1]->GetType(), TriggerType_OnTurnEnd);
}

TEST_F(CardManagerXmlTest, ARevealReadsTheElementIntoTheCardItStands)
{
    Read("<Card Type=\"Unit\" ID=\"1\" Name=\"CreatureCard\" Rarity=\"NotPlayable\" Attack=\"0\" Retaliate=\"0\" "
         "HP=\"1\"/>"
         "<Card Type=\"Unit\" ID=\"2\" Name=\"Cre_Real\" DisplayName=\"Real One\" Cost=\"4\" Rarity=\"Rare\" "
         "Faction=\"Quorin\" Attack=\"3\" Retaliate=\"2\" HP=\"5\"><Ability Type=\"Swift\"/>"
         "<Description>Quick.</Description></Card>");
    Card* const hidden = Template(1)->DuplicateCard();
    ASSERT_NE(hidden, nullptr);
    hidden->GetUnitCard()->SetAttack(7);
    Registry().InitCardFromXML(Registry().GetCardXMLNode(GP_CARD_ID(2)), hidden);
    EXPECT_STREQ(hidden->GetName().CZar(), "Cre_Real");
    EXPECT_STREQ(hidden->GetDisplayName().CZar(), "Real One");
    EXPECT_EQ(hidden->GetUnmodifiedCost(), 4);
    EXPECT_EQ(hidden->GetFaction(), Cards::Faction_Quorin);
    EXPECT_EQ(hidden->GetUnitCard()->GetUnmodifiedAttack(), 3);
    EXPECT_STREQ(hidden->GetRawDescription().CZar(), "Quick.");
    EXPECT_TRUE(hidden->GetModifierList().GetModifiers().Size() == 1u);
    QUILL_DELETE(hidden);
}

TEST_F(CardManagerXmlTest, InjectedCommonInfoTakesTheOtherCardsIdentityAndValues)
{
    Read("<Card Type=\"Spell\" ID=\"1\" Name=\"SpellCard\" Rarity=\"NotPlayable\" School=\"Fire\"/>"
         "<Card Type=\"Spell\" ID=\"2\" Name=\"Spe_Real\" Cost=\"3\" Rarity=\"Epic\" Zone=\"Hero\" "
         "Faction=\"Neutral\" Unique=\"True\" School=\"Water\"><Description>Text</Description>"
         "<ExtraDescription>More</ExtraDescription></Card>");
    Card* const card = Template(1);
    card->InjectCommonCardInfo(nullptr);
    EXPECT_STREQ(card->GetName().CZar(), "SpellCard");
    card->InjectCommonCardInfo(Template(2));
    EXPECT_STREQ(card->GetName().CZar(), "Spe_Real");
    EXPECT_EQ(card->GetGameplayID(), GP_CARD_ID(2));
    EXPECT_EQ(card->GetUnmodifiedCost(), 3);
    EXPECT_EQ(card->GetRarity(), Cards::Rarity_Epic);
    EXPECT_EQ(card->GetZone(), Zones::Zone_Hero);
    EXPECT_EQ(card->GetFaction(), Cards::Faction_Neutral);
    EXPECT_TRUE(card->IsUnique());
    EXPECT_STREQ(card->GetRawDescription().CZar(), "Text");
    EXPECT_STREQ(card->GetExtraDescription().CZar(), "More");
    EXPECT_EQ(card->GetSpellCard()->GetSchool(), Cards::School_Fire); // not common information
}

TEST_F(CardManagerXmlTest, AServerMakesOnlyTheCardsOfThePlayersDecksUnlessADeckIsOverridden)
{
    const std::string cards = "<Card Type=\"Fortune\" ID=\"12\" Name=\"For_A\" Rarity=\"Common\"/>"
                              "<Card Type=\"Fortune\" ID=\"13\" Name=\"For_B\" Rarity=\"Common\"/>"
                              "<Card Type=\"Fortune\" ID=\"16398\" Name=\"For_C\" Rarity=\"Common\"/>"
                              "<Card Type=\"Fortune\" ID=\"15\" Name=\"For_D\" Rarity=\"Common\"/>";
    Quill& controller = *Quill::Instance();
    // Decks given before the server handler stay texts only.
    controller.GetPlayer(Player_1)->SetDeck("4,15");
    controller.SetServerCallbackHandler(Quill::GetDefaultServerCallbackHandler());
    controller.GetPlayer(Player_1)->SetDeck("2,12");
    controller.GetPlayer(Player_2)->SetDeck("1,14\n3,13 ; by database ids");
    Read(cards);
    // 16398 names gameplay id 14 of another set: the decks hold the set-0 id.
    EXPECT_EQ(Registry().GetTemplateCount(), 2u);
    EXPECT_NE(Template(12), nullptr);
    EXPECT_NE(Template(13), nullptr);
    EXPECT_EQ(Template(14), nullptr);
    EXPECT_EQ(Template(15), nullptr);

    CardManager::DestroyInstance();
    controller.GetDebugConfig(false).SetDeckOverride("1,15");
    Read(cards);
    EXPECT_EQ(Registry().GetTemplateCount(), 4u);
}
