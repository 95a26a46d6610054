#include "rulekeep/deck/Deck.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/log/GameplayLogger.h"
#include "vimble/device/DeviceManager.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"
#include "support/TemplateCards.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using RulekeepTest::AddTemplateCard;
using namespace RulekeepTest; // the test card ids
using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;
using VimbleTest::RecordingAssertHandler;

namespace
{
constexpr U32 Set1 = 1u << ID_SetShift;

// A registry of a few cards of every type, the deck manager, and the log.
class DeckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
        RulekeepTest::AddCardsOfEveryKind();
        DeckManager::Instance()->Init();
    }

    // The entries as "database id x count".
    static std::vector<std::string> Entries(const Deck& deck)
    {
        std::vector<std::string> entries;
        for (U32 index = 0; index < deck.GetTemplateCount(); ++index)
            entries.push_back(std::to_string(deck.GetTemplate(index).m_First.GetValue()) + "x" +
                              std::to_string(deck.GetTemplate(index).m_Second));
        return entries;
    }

    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings;
        for (const std::string& line : m_Log.Lines())
        {
            if (line.rfind("GameplayWarning: ", 0) == 0)
                warnings.push_back(line.substr(17));
        }
        return warnings;
    }

    RulekeepTest::RulesLibraryScope m_Rules;
    RulekeepTest::RecordingLog m_Log;
};
} // namespace

TEST_F(DeckTest, DefinitionTextsAddTheirLinesToTheEntries)
{
    struct Case
    {
        std::string text;
        bool databaseIDs;
        bool result;
        std::vector<std::string> entries;
        std::vector<std::string> warnings;
    };
    const std::string set1 = std::to_string(10 + Set1);
    const Case cases[] = {
        // Equal ids add up; comments, blank lines and trailing blanks go.
        {"4,Cre_Neu ; four\nCre_Neu", false, true, {"10x5"}, {}},
        {"; only a comment\n\n   \n", false, true, {}, {}},
        {"", false, true, {}, {}},
        {"1,Her_Neu\r\n2,Spe_Fir\r\n", false, true, {"1x1", "20x2"}, {}},
        {"1,Her_Neu\n2,Spe_Fir\n", false, true, {"1x1", "20x2"}, {}},
        {"1,Her_Neu\r2,Spe_Fir\r", false, true, {"1x1", "20x2"}, {}},
        // Set prefixes, ids and a blank before the separator.
        {"2,s01_Cre_Neu\n1,b01_Cre_Neu\n3,10\n2 ,Cre_Qor", false, true, {set1 + "x2", "10x4", "11x2"}, {}},
        // A count of 0 passes its line over before the card is looked at.
        {"0,Nothing\n1,Bld_Neu", false, true, {"50x1"}, {}},
        // A leading blank belongs to the card text; a tab before a comment stays.
        {" 3,Cre_Neu\n2,Cre_Neu\t; tab",
         false,
         false,
         {},
         {"GetIDFromString: Unknown card name  3,Cre_Neu\n\n", "LoadCardVector: Invalid card:  3,Cre_Neu\n",
          "GetIDFromString: Unknown card name Cre_Neu\t\n\n", "LoadCardVector: Invalid card: Cre_Neu\t\n"}},
        {"2,Nothing\n1,Cre_Neu",
         false,
         false,
         {"10x1"},
         {"GetIDFromString: Unknown card name Nothing\n\n", "LoadCardVector: Invalid card: Nothing\n"}},
        // Counts are bounded before any card could be made of them.
        {"200,Cre_Neu\n201,Cre_Qor\n99999999999,Spe_Fir",
         false,
         false,
         {"10x200"},
         {"LoadCardVector: Invalid card count: 201,Cre_Qor\n",
          "LoadCardVector: Invalid card count: 99999999999,Spe_Fir\n"}},
        // Database ids keep their gameplay id only, named card or not.
        {"2," + std::to_string(10 + Set1) + "\n1,999", true, true, {"10x2", "999x1"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_Log = RulekeepTest::RecordingLog();
        Deck deck;
        EXPECT_EQ(deck.LoadFromDefinition(VimbleStringA(c.text.c_str()), c.databaseIDs), c.result);
        EXPECT_EQ(Entries(deck), c.entries);
        EXPECT_EQ(Warnings(), c.warnings);
    }
}

// A Neutral hero, 8 events and 49 other cards: 58 cards, of which the card
// count rule counts only 49.
TEST_F(DeckTest, TheFiftyEightCardDeckFailsTheCardCountRuleAlone)
{
    Deck deck;
    deck.SetType(DeckTypes::DeckType_Standard);
    deck.AddCard(GP_CARD_ID(Hero_Neutral), 1);
    deck.AddCard(GP_CARD_ID(Event_Neutral), 4);
    deck.AddCard(GP_CARD_ID(Event_Quorin), 4);
    for (U32 id = 100; id < 113; ++id)
    {
        const std::string name = "Cre_" + std::to_string(id);
        ASSERT_NE(AddTemplateCard({Cards::Type_Creature, id, name.c_str()}), nullptr);
        deck.AddCard(GP_CARD_ID(id), id == 100 ? 1 : 4);
    }
    EXPECT_EQ(deck.CountCards(Cards::Type_None), 58u);

    EXPECT_FALSE(deck.ValidateDeck());
    ASSERT_EQ(deck.GetDeckValidationRulesCount(), 1u);
    EXPECT_EQ(deck.GetDeckValidationRuleIndex(0), 0u);
    EXPECT_EQ(deck.GetRule(0)->GetId(), DeckManager::RuleId_CardCount);
    for (U32 index = 0; index < deck.GetTemplateCount(); ++index)
        EXPECT_TRUE(deck.IsTemplateValid(deck.GetTemplateRefId(index))) << index;

    deck.AddCard(GP_CARD_ID(100), 1);
    EXPECT_FALSE(deck.IsDeckValid()); // the results wait for the next validation
    EXPECT_TRUE(deck.ValidateDeck());
    EXPECT_TRUE(deck.IsDeckValid());
}

TEST_F(DeckTest, TheSummaryCountsCopiesByTypeAndRarityAndTheHighestLevels)
{
    Deck deck;
    EXPECT_TRUE(deck.LoadFromDefinition(
        VimbleStringA("1,Her_Neu\n3,Cre_Neu\n2,Cre_Qor\n1,Spe_Fir\n2,For_Neu\n8,Evt_Neu\n1,Bld_Neu"), false));
    DeckInfoStruct info;
    deck.FillDeckInfoStruct(info);
    const std::vector<S32> fields = {
        info.m_Faction,       info.m_HeroId,        info.m_CreatureCount,   info.m_SpellCount,
        info.m_FortuneCount,  info.m_EventCount,    info.m_BuildingCount,   info.m_CardCount,
        info.m_MaxMightLevel, info.m_MaxMagicLevel, info.m_MaxDestinyLevel, info.m_HeroicCount,
        info.m_EpicCount,     info.m_RareCount,     info.m_UncommonCount,   info.m_CommonCount};
    EXPECT_EQ(fields,
              (std::vector<S32>{Cards::Faction_Neutral, Hero_Neutral, 5, 1, 2, 8, 1, 18, 3, 4, 2, 1, 1, 3, 2, 3}));
    // The masks 0 and 63 count the hero and the events too.
    EXPECT_EQ(deck.CountCards(Cards::Type_None), 18u);
    EXPECT_EQ(deck.CountCards(Cards::Type_All), 18u);
    EXPECT_EQ(deck.CountCards(Cards::Type_Creature | Cards::Type_Spell), 6u);
    ASSERT_NE(deck.GetHeroCardTemplate(), nullptr);
    EXPECT_EQ(deck.GetHeroCardTemplate()->GetGameplayID(), GP_CARD_ID(Hero_Neutral));

    Deck noHero;
    noHero.AddCard(GP_CARD_ID(Creature_Neutral), 2);
    noHero.FillDeckInfoStruct(info);
    EXPECT_EQ(info.m_Faction, 0);
    EXPECT_EQ(info.m_HeroId, -1);
    EXPECT_EQ(info.m_CardCount, 2);
    EXPECT_EQ(noHero.GetHeroCardTemplate(), nullptr);
}

TEST_F(DeckTest, EntriesKeepTheirPrintsAndTheirCountsStayAtZeroOrMore)
{
    Deck deck;
    const DB_CARD_ID plain = CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(Creature_Neutral), 0, false);
    const DB_CARD_ID reprint = CardManager::GetDatabaseIDFromGameplayID(GP_CARD_ID(Creature_Neutral), 1, true);
    deck.AddCard(GP_CARD_ID(Creature_Neutral), 2);
    deck.AddCard(reprint, 2);
    EXPECT_EQ(deck.GetTemplateCount(), 2u);
    EXPECT_EQ(deck.GetCardCount(Deck::Template(reprint, 99)), 2u);
    EXPECT_EQ(deck.GetTemplateRefCountById(GP_CARD_ID(Creature_Neutral)), 4u);
    EXPECT_TRUE(deck.ValidateDeckMaxCardTemplateCount(3));
    EXPECT_FALSE(deck.ValidateDeckMaxCardGameplayTypeCount(3));
    EXPECT_TRUE(deck.ValidateDeckMaxCardGameplayTypeCount(4));

    deck.RemoveCard(plain, 5);
    EXPECT_EQ(Entries(deck), (std::vector<std::string>{std::to_string(plain.GetValue()) + "x0",
                                                       std::to_string(reprint.GetValue()) + "x2"}));
    EXPECT_EQ(deck.GetTemplateRefCountById(GP_CARD_ID(Creature_Neutral)), 2u);
    EXPECT_EQ(deck.CountCards(Cards::Type_None), 2u);
    deck.RemoveCard(DB_CARD_ID(12345), 1); // no such entry: nothing
    EXPECT_EQ(deck.GetTemplateCount(), 2u);

    // Sums saturate instead of wrapping.
    deck.AddCard(reprint, INT32_MAX);
    EXPECT_EQ(deck.GetCardCount(Deck::Template(reprint, 0)), static_cast<U32>(INT32_MAX));
}

TEST_F(DeckTest, ValidationResultsAnswerForTheLastValidation)
{
    Deck deck;
    deck.SetType(DeckTypes::DeckType_Standard);
    deck.AddCard(GP_CARD_ID(Creature_Unique), 2);
    EXPECT_FALSE(deck.ValidateDeck());
    // Too few cards, no hero, no events; the unique card twice.
    EXPECT_EQ(deck.GetDeckValidationRulesCount(), 4u);
    EXPECT_FALSE(deck.IsTemplateValid(GP_CARD_ID(Creature_Unique)));
    ASSERT_EQ(deck.GetTemplateValidationRulesCount(GP_CARD_ID(Creature_Unique)), 1u);
    EXPECT_EQ(deck.GetTemplateValidationRuleIndex(GP_CARD_ID(Creature_Unique), 0), 4u);
    EXPECT_FALSE(deck.IsTemplateValid(GP_CARD_ID(Creature_Neutral)));
    EXPECT_EQ(deck.GetTemplateValidationRulesCount(GP_CARD_ID(Creature_Neutral)), 0u);

    RecordingAssertHandler asserts;
    EXPECT_EQ(deck.GetDeckValidationRuleIndex(4), 0u);
    EXPECT_EQ(deck.GetTemplateValidationRuleIndex(GP_CARD_ID(Creature_Unique), 1), 0u);
    EXPECT_EQ(deck.GetInsertionValidationRuleIndex(0), 0u);
    EXPECT_EQ(deck.GetTemplateRefId(1), GP_CARD_ID());
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"index < m_DeckValidationInfo.Size()",
                                        "index < m_TemplateValidationInfo[i].second.Size()",
                                        "index < m_InsertionValidationInfo.Size()", "index < m_Templates.Size()"}));
}

// One more copy: every rule that applies answers; the deck stays as it was.
TEST_F(DeckTest, AnInsertionRecordsTheRulesThatRefuseIt)
{
    Deck deck;
    deck.SetType(DeckTypes::DeckType_Standard);
    deck.AddCard(GP_CARD_ID(Hero_Neutral), 1);
    deck.AddCard(GP_CARD_ID(Creature_Neutral), 4);
    struct Case
    {
        U32 card;
        std::vector<U32> refused;
    };
    const Case cases[] = {
        {Creature_Umbrack, {}},
        {Creature_Neutral, {3}},
        {Hero_Quorin, {5}},
        {999, {4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(deck.ValidateInsertion(GP_CARD_ID(c.card)), c.refused.empty());
        std::vector<U32> refused;
        for (U32 index = 0; index < deck.GetInsertionValidationRulesCount(); ++index)
            refused.push_back(deck.GetInsertionValidationRuleIndex(index));
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(deck.IsInsertionValid(), c.refused.empty());
    }
    EXPECT_EQ(deck.GetTemplateCount(), 2u);
}

TEST_F(DeckTest, AnEntryWithoutTemplateIsReportedAndPassedOver)
{
    Deck deck;
    deck.AddCard(GP_CARD_ID(777), 3);
    deck.AddCard(GP_CARD_ID(Creature_Neutral), 2);
    RecordingAssertHandler asserts;
    EXPECT_EQ(deck.CountCards(Cards::Type_None), 2u);
    DeckInfoStruct info;
    deck.FillDeckInfoStruct(info);
    EXPECT_EQ(info.m_CardCount, 2);
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>(2, "templateCard!=0 / GameplayAssert: Invalid card id 777\n")));
}

TEST_F(DeckTest, CardInstancesAreMadeCopyByCopyUpToTheLargestDeck)
{
    Deck deck;
    deck.AddCard(GP_CARD_ID(Hero_Neutral), 1);
    deck.AddCard(GP_CARD_ID(Creature_Neutral), 2);
    deck.AddCard(GP_CARD_ID(Spell_Fire), 0);
    CardVector cards;
    EXPECT_TRUE(deck.FillCardVector(cards));
    ASSERT_EQ(cards.Size(), 3u);
    EXPECT_EQ(cards[0]->GetGameplayID(), GP_CARD_ID(Hero_Neutral));
    EXPECT_EQ(cards[2]->GetGameplayID(), GP_CARD_ID(Creature_Neutral));
    EXPECT_FALSE(cards[2]->IsTemplateCard());
    Deck copies;
    copies.SetCards(&cards);
    EXPECT_EQ(Entries(copies), (std::vector<std::string>{"1x1", "10x2"}));
    cards.ClearAndDeleteCards();

    Deck huge;
    huge.AddCard(GP_CARD_ID(Creature_Neutral), DeckManager::MaxDeckSize);
    huge.AddCard(GP_CARD_ID(Creature_Quorin), 1);
    EXPECT_FALSE(huge.FillCardVector(cards));
    EXPECT_TRUE(cards.IsEmpty());
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"FillCardVector: 210 cards are more than a deck may hold (209)\n"}));
}

TEST_F(DeckTest, EveryEntryMustBeOfTheNamedSet)
{
    Deck deck;
    EXPECT_TRUE(deck.ValidateSet("b01"));
    deck.LoadFromDefinition(VimbleStringA("1,b01_Her_Neu\n2,b01_Cre_Neu"), false);
    EXPECT_TRUE(deck.ValidateSet("b01"));
    EXPECT_FALSE(deck.ValidateSet("s01"));
    deck.LoadFromDefinition(VimbleStringA("1,s01_Cre_Qor"), false);
    EXPECT_FALSE(deck.ValidateSet("b01"));

    RecordingAssertHandler asserts;
    EXPECT_FALSE(deck.ValidateSet("zzz"));
    EXPECT_EQ(
        asserts.ConditionsAndMessages(),
        (std::vector<std::string>{"setId != 2147483647 / GameplayAssert: Trying to validate unexisting card set\n"}));
}

TEST_F(DeckTest, LoadReadsAPlainFileNameFromTheCurrentFolder)
{
    RulekeepTest::TemporaryFolder folder;
    folder.Write("mydeck.txt", "2,Cre_Neu ; two\r\n1,Her_Neu\r\n");
    ASSERT_TRUE(Vimble::DeviceManager::GetInstance()->SetCurrentDirectory(folder.Path().string().c_str()));
    Deck deck;
    deck.Load("mydeck.txt");
    EXPECT_EQ(Entries(deck), (std::vector<std::string>{"10x2", "1x1"}));
    deck.Load("missing.txt");
    EXPECT_EQ(deck.GetTemplateCount(), 2u);
    deck.Load("../mydeck.txt");
    EXPECT_EQ(deck.GetTemplateCount(), 2u);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Deck::Load: ../mydeck.txt is not a deck file name\n"}));
}
