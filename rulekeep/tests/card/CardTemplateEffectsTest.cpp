// The ability templates that a card holds through its modifiers: their steps
// lay modifiers on the card (or, shaped, on the cards around it) and their
// triggers become trigger lists of the card, rebuilt at each update; poison
// counters give a trigger of their own.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardEffectsXml.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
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

namespace
{
// Template steps of abilities, read as the card documents give them.
void SetTemplateSteps(EAbility ability, const std::vector<std::string>& targets)
{
    TargetInfoList* const steps = QUILL_NEW(TargetInfoList);
    for (const std::string& target : targets)
    {
        const RulekeepTest::ParsedXml xml(target);
        TargetInfoPtrList read;
        ParseTargetInfo(xml.Root(), nullptr, false, read);
        steps->TakeAll(read);
    }
    CardManager::Instance()->SetAbilityTemplate(ability, steps, nullptr);
}

const char* const SelfRetaliatePlus2 =
    R"(<Target Zone="Battleground" Amount="Self" Shape="Self"><Effect Type="ModifyRetaliate" Value="2" Duration="Permanent"/></Target>)";

class TemplateStepsTest : public CardTemplateEffectsTest
{
protected:
    TemplateStepsTest()
    {
        m_Unit->SetRetaliate(1);
        InPlay(m_Unit, 2, 1);
        SetTemplateSteps(Ability_Lucky, {SelfRetaliatePlus2});
        SetTemplateSteps(Ability_Swift, {SelfRetaliatePlus2});
    }

    void InPlay(Card* card, S32 line, S32 column)
    {
        Battleground& board = m_Duel.Board();
        board.DeployToBattlegroundPosition(card, board.GetAbsoluteBattlegroundPosition(line, column));
        CardManager::Instance()->AddCardInstance(card, false);
    }

    static void Update(Card* card)
    {
        card->PrePreTick();
        card->UpdateEffectiveModifiers();
    }
};
} // namespace

TEST_F(TemplateStepsTest, TheSelfStepsOfAGainedIntegerAbilityLayTheirModifiersOnTheCard)
{
    struct Case
    {
        const char* name;
        void (*give)(CardTemplateEffectsTest&, Card* five);
        S32 retaliate;
    } const cases[] = {
        {"gained", [](CardTemplateEffectsTest& t, Card* five) { t.Give(Ability_Lucky, Turn, five); }, 3},
        {"printed and gained: the printed one wins",
         [](CardTemplateEffectsTest& t, Card* five)
         {
             t.Give(Ability_Lucky, Turn, five);
             t.Give(Ability_Lucky, Static, nullptr);
         },
         1},
        {"a flag ability", [](CardTemplateEffectsTest& t, Card* five) { t.Give(Ability_Swift, Turn, five, false); }, 1},
    };
    Card* const five = Source("Five", 5);
    for (const Case& c : cases)
    {
        m_Unit->GetModifierList().Clear(true);
        c.give(*this, five);
        Update(m_Unit);
        EXPECT_EQ(m_Unit->GetRetaliate(), c.retaliate) << c.name;
    }
    // The gained ability's source is the source of what its template lays.
    m_Unit->GetModifierList().Clear(true);
    Give(Ability_Lucky, Turn, five);
    Update(m_Unit);
    const CardModifier* const retaliate =
        m_Unit->GetEffectiveModifiers().GetModifiers()[m_Unit->GetEffectiveModifiers().GetModifiers().Size() - 1];
    EXPECT_EQ(retaliate->GetType(), CardModifier::MT_Retaliate);
    EXPECT_EQ(retaliate->GetEffectCard(), five);
}

TEST_F(TemplateStepsTest, ATemplateStepThatIsNotSelfTargetedIsReportedAndUsed)
{
    SetTemplateSteps(
        Ability_Lucky,
        {R"(<Target Zone="Battleground" Amount="1"><Effect Type="ModifyRetaliate" Value="2" Duration="Permanent"/></Target>)"});
    Give(Ability_Lucky, Turn, Source("Five", 5));
    VimbleTest::RecordingAssertHandler asserts;
    Update(m_Unit);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"pTI->GetNumberOfTarget() == TargetInfo::Target_Self"});
    EXPECT_EQ(m_Unit->GetRetaliate(), 3);
}

TEST_F(TemplateStepsTest, ACardInPlayLaysTheShapedStepsOfItsAbilitiesOnTheCardsAroundIt)
{
    SetTemplateSteps(Ability_Honor, {SelfRetaliatePlus2, R"(<Target Zone="Battleground" Side="Friendly" Amount="Self"
        Shape="AdjacentOnly"><Effect Type="ModifyAttack" Value="1" Duration="Permanent"/></Target>)"});
    CardUnit* const neighbour = m_Duel.Make<CardUnit>("Neighbour", Player_1, 2);
    CardUnit* const far = m_Duel.Make<CardUnit>("Far", Player_1, 3);
    CardUnit* const enemy = m_Duel.Make<CardUnit>("Enemy", Player_2, 4);
    InPlay(neighbour, 2, 2);
    InPlay(far, 3, 3);
    InPlay(enemy, 1, 1);
    m_Unit->GetModifierList().AddAbilityModifier(Ability_Honor, 0, IntOperator(1), Static, m_Unit, false,
                                                 Ability_Invalid, false, false);
    for (Card* card : std::initializer_list<Card*>{neighbour, far, enemy, m_Unit})
        card->PrePreTick();
    m_Unit->UpdateEffectiveModifiers();
    EXPECT_EQ(neighbour->GetAttack(), 1);
    EXPECT_EQ(far->GetAttack(), 0);
    EXPECT_EQ(enemy->GetAttack(), 0);
    EXPECT_EQ(m_Unit->GetAttack(), 0);
    ASSERT_EQ(neighbour->GetEffectiveModifiers().GetModifiers().Size(), 1u);
    EXPECT_EQ(neighbour->GetEffectiveModifiers().GetModifiers()[0]->GetEffectCard(), m_Unit);
}

TEST_F(CardTemplateEffectsTest, PoisonCountersGiveATriggerThatDealsTheirCountAtTheSupplyPhase)
{
    m_Unit->PrePreTick();
    m_Unit->UpdateInjectedTriggers();
    EXPECT_TRUE(m_Unit->GetInjectedTriggerLists().IsEmpty());

    m_Unit->AddCounter(CardModifier_Counter::Poison, 3, Ability_Invalid);
    m_Unit->PrePreTick();
    m_Unit->UpdateInjectedTriggers();
    ASSERT_EQ(m_Unit->GetInjectedTriggerLists().Size(), 1u);
    const CardTriggerList& list = *m_Unit->GetInjectedTriggerLists()[0];
    EXPECT_EQ(list.GetCard(), m_Unit);
    EXPECT_EQ(list.GetPriorityStamp(), 7u);
    ASSERT_EQ(list.GetTriggers().Size(), 1u);
    const CardTrigger& trigger = *list.GetTriggers()[0];
    EXPECT_EQ(trigger.GetType(), TriggerType_OnSupplyPhaseBegin);
    EXPECT_EQ(trigger.GetSide(), Targets::Side_Friendly);
    EXPECT_EQ(trigger.GetIncludeFlags(), Damage::All);
    EXPECT_EQ(trigger.GetExcludeFlags(), Damage::None);
    EXPECT_EQ(trigger.GetCardFilter(), nullptr);
    EXPECT_FALSE(trigger.IsOncePerTurn());
    EXPECT_FALSE(trigger.IsOncePerTransaction());
    ASSERT_EQ(trigger.GetTargetInfos().Size(), 1u);
    const TargetInfo& step = *trigger.GetTargetInfos().GetIndex(0);
    EXPECT_EQ(step.GetCard(), m_Unit);
    EXPECT_EQ(step.GetZone(), Zones::Zone_Battleground);
    EXPECT_EQ(step.GetTargetSide(), Targets::Side_Friendly);
    EXPECT_EQ(step.GetBattlegroundPositionState(), BattlegroundPosition::WithUnit);
    EXPECT_EQ(step.GetStoredNumberOfTarget(), TargetInfo::Target_Self);
    EXPECT_EQ(step.GetTargetShape(), Targets::Shape_Self);
    EXPECT_EQ(step.GetCardTypeFilter(), Cards::Type_Creature);
    const CardEffects::Effect& effect = step.GetEffects();
    EXPECT_TRUE(effect.Damage);
    EXPECT_EQ(effect.DamageFlags, static_cast<Damage::Flags>(512));
    EXPECT_EQ(effect.Value, IntOperator(3));
    EXPECT_EQ(effect.Duration, Cards::Duration_Immediate);
}
