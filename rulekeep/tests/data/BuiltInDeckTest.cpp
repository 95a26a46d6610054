// The decks built into the library (rulekeep/data): the starter decks, and
// every deck that an encounter of "missionlist.xml" names. Each reads whole
// against the built-in card set and keeps every rule of the standard deck
// scheme, with which a side's deck is checked when the duel loads it; the
// cards an encounter's starting-hand rules ask for are in the deck of that
// side.
#include "rulekeep/card/CardManager.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/deck/DeckInfoStruct.h"
#include "rulekeep/deck/DeckManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"
#include "rulekeep/missions/Mission.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/rules/Rule.h"
#include "rulekeep/rules/modifiers/HandModifier.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "rulekeep/tutorials/TutorialManager.h"

#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Vimble::S32;
using Vimble::U32;

namespace
{
// The built-in card set and deck schemes, read with reports set to throw.
class BuiltInDeckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
        StaticDataManager::CreateInstance();
        QuillException::s_throwExceptionOnAssert = true;
        Cards().Init("");
        DeckManager::Instance()->Init();
    }

    void TearDown() override
    {
        QuillException::s_throwExceptionOnAssert = false;
        for (const std::string& line : m_Log.Lines())
            EXPECT_EQ(line.rfind("GameplayTrace: ", 0), 0u) << line;
    }

    static CardManager& Cards() { return *CardManager::Instance(); }

    // The built-in deck text of that name, read by card names into a deck of
    // the standard scheme: every line is a card, and every rule holds.
    static Deck ReadStandardDeck(const char* name)
    {
        SCOPED_TRACE(name);
        Deck deck;
        deck.SetType(DeckTypes::DeckType_Standard);
        const char* const text = StaticDataManager::GetInstance()->GetData(Vimble::VimbleStringA(name));
        EXPECT_NE(text, nullptr);
        if (!text)
            return deck;
        EXPECT_TRUE(deck.LoadFromDefinition(Vimble::VimbleStringA(text), false));
        EXPECT_EQ(deck.GetRuleCount(), 7u);
        EXPECT_TRUE(deck.ValidateDeck()) << deck.GetDeckValidationRulesCount() << " rules fail";
        // Every line names its card with the prefix of the card's own set.
        for (U32 entry = 0; entry < deck.GetTemplateCount(); ++entry)
        {
            const DB_CARD_ID id = deck.GetTemplate(entry).m_First;
            S32 set = 0;
            EXPECT_TRUE(Cards().GetCardSet(CardManager::GetGameplayIDFromDatabaseID(id), set));
            EXPECT_EQ(CardManager::GetSetFromDatabaseID(id), set < 0 ? 0 : set) << id.GetValue();
        }
        return deck;
    }

    RulekeepTest::RulesLibraryScope m_Rules;
    RulekeepTest::RecordingLog m_Log;
};
} // namespace

TEST_F(BuiltInDeckTest, EveryStarterDeckReadsWholeAndKeepsTheStandardScheme)
{
    struct Case
    {
        const char* name;
        const char* hero;
        Cards::Faction faction;
    };
    const Case cases[] = {
        {"starter1.txt", "Her_Qrn_001", Cards::Faction_Quorin},
        {"starter2.txt", "Her_Blm_001", Cards::Faction_Belmire},
        {"starter3.txt", "Her_Skr_001", Cards::Faction_Skorra},
        {"starter4.txt", "Her_Mrt_001", Cards::Faction_Mortane},
        {"starter5.txt", "Her_Grk_001", Cards::Faction_Grakkor},
        {"starter6.txt", "Her_Ish_001", Cards::Faction_Ishven},
        {"MissionZero_deck1.txt", "Her_Skr_002", Cards::Faction_Skorra},
        {"MissionZero_deck2.txt", "Her_Mrt_002", Cards::Faction_Mortane},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const Deck deck = ReadStandardDeck(test.name);
        DeckInfoStruct info;
        deck.FillDeckInfoStruct(info);
        EXPECT_EQ(
            info.m_HeroId,
            static_cast<S32>(CardManager::GetGameplayIDFromDatabaseID(Cards().GetIDFromName(test.hero)).GetValue()));
        EXPECT_EQ(info.m_Faction, test.faction);
        EXPECT_EQ(info.m_EventCount, 8);
        EXPECT_GE(info.m_CreatureCount + info.m_SpellCount + info.m_FortuneCount + info.m_BuildingCount, 50);
        // A mix of every playable type.
        EXPECT_GT(info.m_CreatureCount, 20);
        EXPECT_GT(info.m_SpellCount, 10);
        EXPECT_GT(info.m_FortuneCount, 5);
        EXPECT_GT(info.m_BuildingCount, 0);
    }
}

TEST_F(BuiltInDeckTest, EveryEncounterNamesDecksThatReadWholeAndHoldTheCardsOfItsStartingHands)
{
    // As the persistent managers start: the tutorial steps and rules that
    // encounters name are read before the encounters.
    ASSERT_TRUE(TutorialManager::Instance()->Init(false));
    ASSERT_TRUE(MissionManager::Instance()->Init());
    const Vector<Mission*>& encounters = MissionManager::Instance()->GetEncounters();
    ASSERT_GT(encounters.Size(), 0u);
    std::set<std::string> decksRead;
    U32 handCards = 0;
    for (U32 index = 0; index < encounters.Size(); ++index)
    {
        const Mission* const encounter = encounters[index];
        SCOPED_TRACE(encounter->GetName());
        // Scripted steps need the cards they name: a tutorial forces the deck.
        EXPECT_TRUE(!encounter->HasTutorial() || encounter->IsDeckPlayerForced());
        const Deck decks[Player_Count] = {
            encounter->IsDeckPlayerForced() ? ReadStandardDeck(encounter->GetDeckPlayer()) : Deck(),
            ReadStandardDeck(encounter->GetDeckOpponent()),
        };
        decksRead.insert(encounter->GetDeckOpponent());
        if (encounter->IsDeckPlayerForced())
            decksRead.insert(encounter->GetDeckPlayer());

        const Vector<Rule*>& rules = encounter->GetRules();
        for (U32 rule = 0; rule < rules.Size(); ++rule)
        {
            const Vector<RuleModifier*>& modifiers = rules[rule]->GetModifiers();
            for (U32 modifier = 0; modifier < modifiers.Size(); ++modifier)
            {
                if (modifiers[modifier]->GetType() != RuleModifierType_StartingHand)
                    continue;
                const HandModifier* const hand = static_cast<const HandModifier*>(modifiers[modifier]);
                ASSERT_TRUE(hand->GetPlayer() == Player_1 || hand->GetPlayer() == Player_2);
                EXPECT_TRUE(hand->GetPlayer() == Player_2 || encounter->IsDeckPlayerForced());
                const Deck& deck = decks[hand->GetPlayer()];
                for (U32 card = 0; card < hand->GetCards().Size(); ++card, ++handCards)
                    EXPECT_GT(
                        deck.GetTemplateRefCountById(CardManager::GetGameplayIDFromDatabaseID(hand->GetCards()[card])),
                        0u)
                        << hand->GetCards()[card].GetValue();
            }
        }
    }
    // Every campaign deck of the table: two per tutorial encounter, one per
    // other campaign encounter, and the missions' decks.
    EXPECT_EQ(decksRead.size(), 40u);
    EXPECT_GT(handCards, 0u);
}
