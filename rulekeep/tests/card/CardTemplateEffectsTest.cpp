// The ability templates' triggers that a card holds through its modifiers
// become trigger lists of the card, rebuilt at each update.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <vector>

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr Cards::Duration Static = Cards::Duration_Static;
constexpr Cards::Duration Turn = Cards::Duration_UntilEndOfTurn;

class CardTemplateEffectsTest : public ::testing::Test
{
protected:
    CardTemplateEffectsTest()
        : m_Unit(m_Duel.Make<CardUnit>("Unit"))
    {
        m_Unit->SetPriorityStamp(7);
        // Regenerate (an integer ability) and Swift (a flag) have templates
        // with two triggers.
        for (EAbility ability : {Ability_Regenerate, Ability_Swift})
        {
            CardTriggerList* const triggers = QUILL_NEW(CardTriggerList);
            for (TriggerType type : {TriggerType_OnTurnEnd, TriggerType_OnSupplyPhaseBegin})
                triggers->AddTrigger(type, TargetInfoList(), Targets::Side_Friendly, Damage::All, Damage::None, nullptr,
                                     false, false);
            CardManager::Instance()->SetAbilityTemplate(ability, nullptr, triggers);
        }
    }

    CardSpell* Source(const char* name, U32 stamp)
    {
        CardSpell* const card = m_Duel.Make<CardSpell>(name);
        card->SetPriorityStamp(stamp);
        return card;
    }

public:
    // An integer ability (a flag with integer false) on the unit's own list.
    void Give(EAbility ability, Cards::Duration duration, Card* from, bool integer = true, bool remove = false)
    {
        CardModifierList& list = m_Unit->GetModifierList();
        if (integer)
            list.AddAbilityModifier(ability, 0, IntOperator(1), duration, from, remove, Ability_Invalid, false, false);
        else
            list.AddAbilityModifier(ability, duration, from, remove, Ability_Invalid, false, false);
    }

protected:
    // The stamps of the unit's injected lists after an update.
    std::vector<U32> InjectedStamps()
    {
        m_Unit->PrePreTick();
        m_Unit->UpdateInjectedTriggers();
        std::vector<U32> stamps;
        for (const CardTriggerList* list : m_Unit->GetInjectedTriggerLists())
        {
            stamps.push_back(list->GetPriorityStamp());
            EXPECT_EQ(list->GetCard(), m_Unit);
            EXPECT_EQ(list->GetTriggers().Size(), 2u);
            for (const CardTrigger* trigger : list->GetTriggers())
                EXPECT_EQ(trigger->GetOwnerList(), list);
        }
        return stamps;
    }

    RulekeepTest::DuelScope m_Duel;
    CardUnit* m_Unit;
};
} // namespace

TEST_F(CardTemplateEffectsTest, AGainedIntegerAbilityGivesTheCardACopyOfItsTemplateTriggers)
{
    Give(Ability_Regenerate, Turn, Source("Five", 5));
    EXPECT_EQ(InjectedStamps(), std::vector<U32>{5});
    // Rebuilt, not piled up.
    EXPECT_EQ(InjectedStamps(), std::vector<U32>{5});
    // A copy: the template keeps its own triggers.
    EXPECT_NE(m_Unit->GetInjectedTriggerLists()[0],
              CardManager::Instance()->GetAbilityTemplate(Ability_Regenerate)->m_pTriggers);
}

TEST_F(CardTemplateEffectsTest, OnlyTheWinningNonStaticIntegerAbilityInjects)
{
    struct Case
    {
        const char* name;
        void (*give)(CardTemplateEffectsTest&, Card* five, Card* three);
        std::vector<U32> stamps;
    } const cases[] = {
        {"the lower stamp wins",
         [](CardTemplateEffectsTest& t, Card* five, Card* three)
         {
             t.Give(Ability_Regenerate, Turn, five);
             t.Give(Ability_Regenerate, Turn, three);
         },
         {3}},
        {"no effect card: the card's own stamp",
         [](CardTemplateEffectsTest& t, Card*, Card*) { t.Give(Ability_Regenerate, Turn, nullptr); },
         {7}},
        {"a printed ability wins and injects nothing",
         [](CardTemplateEffectsTest& t, Card* five, Card*)
         {
             t.Give(Ability_Regenerate, Turn, five);
             t.Give(Ability_Regenerate, Static, nullptr);
         },
         {}},
        {"a flag ability injects nothing",
         [](CardTemplateEffectsTest& t, Card* five, Card*) { t.Give(Ability_Swift, Turn, five, false); },
         {}},
        {"a removed ability injects nothing",
         [](CardTemplateEffectsTest& t, Card* five, Card* three)
         {
             t.Give(Ability_Regenerate, Turn, five);
             t.Give(Ability_Regenerate, Turn, three, true, true);
         },
         {}},
        {"an ability without a template injects nothing",
         [](CardTemplateEffectsTest& t, Card* five, Card*) { t.Give(Ability_Fear, Turn, five); },
         {}},
    };
    Card* const five = Source("Five", 5);
    Card* const three = Source("Three", 3);
    for (const Case& c : cases)
    {
        m_Unit->GetModifierList().Clear(true);
        c.give(*this, five, three);
        EXPECT_EQ(InjectedStamps(), c.stamps) << c.name;
    }
}

TEST_F(CardTemplateEffectsTest, ALetGoListStaysOnTheBoardEmptiedUntilItsNextRebuild)
{
    Battleground& board = m_Duel.Board();
    board.DeployToBattlegroundPosition(m_Unit, board.GetAbsoluteBattlegroundPosition(2, 0));
    CardManager::Instance()->AddCardInstance(m_Unit, false);
    Give(Ability_Regenerate, Turn, Source("Five", 5));
    ASSERT_EQ(InjectedStamps(), std::vector<U32>{5});
    board.PostTick();
    ASSERT_EQ(board.GetTriggerLists().Size(), 1u);
    const CardTriggerList* const registered = board.GetTriggerLists()[0];

    m_Unit->GetModifierList().Clear(true);
    m_Unit->PrePreTick();
    m_Unit->UpdateInjectedTriggers();
    EXPECT_TRUE(m_Unit->GetInjectedTriggerLists().IsEmpty());
    // The registry may still hand it an event: it is there, without triggers.
    ASSERT_EQ(board.GetTriggerLists()[0], registered);
    EXPECT_TRUE(registered->GetTriggers().IsEmpty());
    board.OnTurnEnd();
    board.PostTick();
    EXPECT_TRUE(board.GetTriggerLists().IsEmpty());
}

TEST_F(CardTemplateEffectsTest, ACardThatGoesTakesItsListsOutOfTheRegistry)
{
    Battleground& board = m_Duel.Board();
    CardSpell* const gone = QUILL_NEW(CardSpell, GP_CARD_ID(2), "Gone");
    gone->GetTriggerListRef() = QUILL_NEW(CardTriggerList, gone);
    gone->GetTriggerListRef()->SetLocation(gone->GetLocation());
    board.AddTriggerListsOfCard(gone);
    ASSERT_EQ(board.GetTriggerLists().Size(), 1u);
    QUILL_DELETE(gone);
    EXPECT_TRUE(board.GetTriggerLists().IsEmpty());
}
