#include "rulekeep/deck/DeckManager.h"

#include "rulekeep/deck/Deck.h"
#include "rulekeep/deck/DeckSchemeRule.h"
#include "rulekeep/dllsupport/dllext/QuillCards.h"
#include "rulekeep/dllsupport/dllext/QuillEngine.h"

#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"
#include "support/TemplateCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RulekeepTest; // the test card ids
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
class DeckManagerTest : public ::testing::Test
{
protected:
    static std::vector<U32> RuleIds(DeckTypes::DeckType type)
    {
        Deck deck;
        deck.SetType(type);
        std::vector<U32> ids;
        for (U32 index = 0; index < deck.GetRuleCount(); ++index)
            ids.push_back(deck.GetRule(index)->GetId());
        return ids;
    }

    RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(DeckManagerTest, EachDeckTypeHasItsSchemeInEvaluationOrder)
{
    DeckManager::Instance()->Init();
    const std::vector<U32> standard = {1721, 1718, 1720, 1722, 1723, 1719, 3373};
    EXPECT_EQ(RuleIds(DeckTypes::DeckType_Standard), standard);
    EXPECT_EQ(RuleIds(DeckTypes::DeckType_Short), (std::vector<U32>{1721, 1718, 1723, 1719, 3373}));
    // Types from 3 on read as the standard one.
    EXPECT_EQ(RuleIds(static_cast<DeckTypes::DeckType>(3)), standard);
    EXPECT_EQ(RuleIds(static_cast<DeckTypes::DeckType>(1000)), standard);

    // The default type and negative ones have no scheme.
    for (const S32 type : {S32(DeckTypes::DeckType_Unchecked), S32(-1)})
    {
        RecordingAssertHandler asserts;
        EXPECT_TRUE(RuleIds(static_cast<DeckTypes::DeckType>(type)).empty()) << type;
        EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"cond"})) << type;
    }

    RecordingAssertHandler asserts;
    Deck deck;
    deck.SetType(DeckTypes::DeckType_Short);
    EXPECT_EQ(deck.GetRule(5), nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"index < GetValidationRuleCount( deck )"}));
}

TEST_F(DeckManagerTest, TheOnlineDeckLivesFromInitToShutdown)
{
    DeckManager* const manager = DeckManager::Instance();
    EXPECT_EQ(manager->GetOnlineDeck(), nullptr);
    manager->Init();
    ASSERT_NE(manager->GetOnlineDeck(), nullptr);
    EXPECT_EQ(manager->GetOnlineDeck()->GetType(), DeckTypes::DeckType_Standard);
    EXPECT_EQ(manager->GetOnlineDeck()->GetTemplateCount(), 0u);
    manager->GetOnlineDeck()->AddCard(GP_CARD_ID(Creature_Neutral), 1);
    // A second Init changes nothing.
    manager->Init();
    EXPECT_EQ(manager->GetOnlineDeck()->GetTemplateCount(), 1u);

    manager->Shutdown();
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(manager->GetOnlineDeck(), nullptr);
    manager->Init();
    EXPECT_EQ(manager->GetOnlineDeck()->GetTemplateCount(), 0u);
    EXPECT_EQ(manager->GetValidationRuleCount(manager->GetOnlineDeck()), 7u);
}

TEST_F(DeckManagerTest, TheHostsPersistentManagersStartAndStopIt)
{
    Quill_InitEngine(false);
    Quill_InitPersistentManagers(".", nullptr, false);
    ASSERT_NE(Quill_DeckManager_GetOnlineDeck(), nullptr);
    EXPECT_EQ(Quill_DeckManager_GetOnlineDeck()->GetRuleCount(), 7u);
    Quill_ShutdownPersistentManagers();
    EXPECT_EQ(DeckManager::GetExisting(), nullptr);
    EXPECT_EQ(Quill_DeckManager_GetOnlineDeck(), nullptr);
}

// A deck without hero takes only a hero; a deck with one asks the card.
TEST_F(DeckManagerTest, TheHeroTestOfAnInsertion)
{
    AddCardsOfEveryKind();
    DeckManager* const manager = DeckManager::Instance();
    manager->Init();
    Deck deck;
    EXPECT_TRUE(manager->CanAddCard(&deck, GP_CARD_ID(Hero_Quorin)));
    EXPECT_FALSE(manager->CanAddCard(&deck, GP_CARD_ID(Creature_Neutral)));
    EXPECT_FALSE(deck.CanAddCard(GP_CARD_ID(Event_Neutral)));
    EXPECT_FALSE(manager->CanAddCard(&deck, GP_CARD_ID(999)));
    EXPECT_FALSE(manager->CanAddCard(nullptr, GP_CARD_ID(Hero_Quorin)));

    deck.AddCard(GP_CARD_ID(Hero_Neutral), 1);
    EXPECT_TRUE(deck.CanAddCard(GP_CARD_ID(Hero_Quorin))); // the scheme refuses the second hero
    EXPECT_TRUE(deck.CanAddCard(GP_CARD_ID(Creature_Neutral)));
    EXPECT_FALSE(deck.CanAddCard(GP_CARD_ID(999)));

    Deck quorin;
    quorin.AddCard(GP_CARD_ID(Hero_Quorin), 1);
    EXPECT_TRUE(quorin.CanAddCard(GP_CARD_ID(Creature_Quorin)));
    EXPECT_FALSE(quorin.CanAddCard(GP_CARD_ID(Creature_Umbrack)));
    EXPECT_TRUE(quorin.CanAddCard(GP_CARD_ID(Spell_Fire)));
    EXPECT_FALSE(quorin.CanAddCard(GP_CARD_ID(Spell_Water)));
}
