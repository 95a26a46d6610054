#include "rulekeep/card/CardTriggerList.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Vimble::S32;

namespace
{
Card* const g_Card = reinterpret_cast<Card*>(0x1000);
Card* const g_OtherCard = reinterpret_cast<Card*>(0x2000);
} // namespace

TEST(CardTriggerListTest, ANewListListensInPlayWithoutAStamp)
{
    RulekeepTest::RulesLibraryScope rules;
    const CardTriggerList list(g_Card);
    EXPECT_EQ(list.GetCard(), g_Card);
    EXPECT_EQ(list.GetLocation(), Cards::Loc_InPlay);
    EXPECT_EQ(list.GetPriorityStamp(), CardTriggerList::NoPriorityStamp);
    EXPECT_FALSE(list.IsDynamic());
    EXPECT_TRUE(list.GetTriggers().IsEmpty());
}

TEST(CardTriggerListTest, ACopyHoldsFreshTriggersOfItsOwn)
{
    RulekeepTest::RulesLibraryScope rules;
    TargetInfoList steps;
    steps.PushBack(QUILL_NEW(TargetInfo, g_Card));
    CardTriggerList source(g_Card);
    source.AddTrigger(TriggerType_OnDamaged, steps, Targets::Side_Enemy, Damage::Combat, Damage::Magic, nullptr, true,
                      false);
    source.SetPriorityStamp(9);
    source.SetDynamic(true);
    source.SetLocation(Cards::Loc_Hand);

    CardTriggerList copy(source);
    EXPECT_EQ(copy.GetPriorityStamp(), 9u);
    EXPECT_TRUE(copy.IsDynamic());
    EXPECT_EQ(copy.GetLocation(), Cards::Loc_Hand);
    ASSERT_EQ(copy.GetTriggers().Size(), 1u);
    const CardTrigger* const trigger = copy.GetTriggers()[0];
    EXPECT_NE(trigger, source.GetTriggers()[0]);
    EXPECT_EQ(trigger->GetOwnerList(), &copy);
    EXPECT_EQ(trigger->GetType(), TriggerType_OnDamaged);
    EXPECT_EQ(trigger->GetIncludeFlags(), Damage::Combat);
    EXPECT_EQ(trigger->GetExcludeFlags(), Damage::Magic);
    EXPECT_NE(trigger->GetTargetInfos().GetIndex(0), steps.GetIndex(0));

    CardTriggerList other(g_OtherCard);
    other.AppendTriggers(source);
    ASSERT_EQ(other.GetTriggers().Size(), 1u);
    EXPECT_EQ(other.GetTriggers()[0]->GetOwnerList(), &other);
    EXPECT_EQ(other.GetTriggers()[0]->GetTargetInfos().GetIndex(0)->GetCard(), g_OtherCard);
}

TEST(CardTriggerListTest, TheSideOfATriggerComparesTwoPlayers)
{
    RulekeepTest::RulesLibraryScope rules;
    struct Case
    {
        Targets::Side side;
        EPlayers first;
        EPlayers second;
        bool valid;
    };
    const Case cases[] = {
        {Targets::Side_Any, Player_1, Player_2, true},       {Targets::Side_Friendly, Player_1, Player_1, true},
        {Targets::Side_Friendly, Player_1, Player_2, false}, {Targets::Side_Enemy, Player_1, Player_2, true},
        {Targets::Side_Enemy, Player_2, Player_2, false},
    };
    for (const Case& c : cases)
    {
        const CardTrigger trigger(nullptr, TriggerType_OnTurnBegin, TargetInfoList(), c.side, Damage::All, Damage::None,
                                  nullptr, false, false);
        EXPECT_EQ(trigger.IsSideValid(c.first, c.second), c.valid) << c.side << " " << c.first << " " << c.second;
    }
}

// ---------------------------------------------------------------------------
// Going off and the dispatch of the board events.
// ---------------------------------------------------------------------------

namespace
{
constexpr Damage::Flags AllDamage = Damage::All;

// One list of each kind of card a trigger may sit on, each with one trigger
// of every type (side Any, every damage): a unit on the board, a spell
// attached to it (its parent is the unit), a building with an occupant.
class TriggerDispatchTest : public ::testing::Test
{
protected:
    TriggerDispatchTest()
    {
        Battleground& board = m_Duel.Board();
        m_Unit = Place<CardUnit>("Unit", Player_1, 2, 1);
        m_Enemy = Place<CardUnit>("Enemy", Player_2, 1, 1);
        m_Enemy->SetUnitType(Unit::Type_Melee); // a filter refuses a unit of no unit type
        m_Building = Place<CardBuilding>("Building", Player_1, 2, 2);
        m_Occupant = Place<CardUnit>("Occupant", Player_1, 2, 2);
        m_Spell = m_Duel.Make<CardSpell>("Spell");
        m_Unit->Attach(m_Spell);
        m_EnemyHero = m_Duel.Make<CardHero>("EnemyHero", Player_2);
        m_EnemyHero->GetDamageableComponent()->SetBaseMaxHP(20);
        board.SetHero(Player_2, m_EnemyHero);
        for (Card* card : std::initializer_list<Card*>{m_Unit, m_Enemy, m_Building, m_Occupant, m_Spell})
            card->UpdateCardInfo(); // records the positions while in play
        for (Card* card : std::initializer_list<Card*>{m_Unit, m_Spell, m_Building})
        {
            CardTriggerList*& list = card->GetTriggerListRef();
            list = QUILL_NEW(CardTriggerList, card);
            for (S32 type = TriggerType_OnActionPhaseBegin; type <= TriggerType_OnThisPostMove; ++type)
                list->AddTrigger(type, TargetInfoList(), Targets::Side_Any, AllDamage, Damage::None, nullptr, false,
                                 false);
        }
    }

    template <class Kind> Kind* Place(const char* name, EPlayers player, S32 line, S32 column)
    {
        Kind* const card = m_Duel.Make<Kind>(name, player);
        if (DamageableCardComponent* const component = card->GetDamageableComponent())
            component->SetBaseMaxHP(5);
        Battleground& board = m_Duel.Board();
        board.DeployToBattlegroundPosition(card, board.GetAbsoluteBattlegroundPosition(line, column));
        return card;
    }

    // The types of the list's triggers that went off, in order.
    static std::vector<S32> Activated(CardTriggerList& list)
    {
        std::vector<S32> types;
        for (CardTrigger* trigger : list.GetTriggers())
        {
            if (trigger->IsActivated())
                types.push_back(trigger->GetType());
            trigger->ResetActivation();
        }
        return types;
    }

    CardTriggerList& ListOf(Card* card) { return *card->GetTriggerListRef(); }

    RulekeepTest::DuelScope m_Duel;
    CardUnit* m_Unit;
    CardUnit* m_Enemy;
    CardBuilding* m_Building;
    CardUnit* m_Occupant;
    CardSpell* m_Spell;
    CardHero* m_EnemyHero;
};
} // namespace

TEST_F(TriggerDispatchTest, EachEventSetsOffTheTriggerTypesThatItConcerns)
{
    Damage attack(2, Damage::Attack, m_Enemy);
    Damage toEnemy(2, Damage::Attack, m_Unit);
    Damage toHero(2, Damage::Attack, m_Unit);
    struct Case
    {
        const char* name;
        std::function<void(CardTriggerList&)> event;
        std::vector<S32> unit;     // the unit's list
        std::vector<S32> spell;    // the attached spell's
        std::vector<S32> building; // the building's
    };
    using T = TriggerType;
    const std::vector<Case> cases = {
        {"turn begin",
         [](CardTriggerList& l) { l.OnTurnBegin(1); },
         {T::TriggerType_OnTurnBegin},
         {T::TriggerType_OnEnchantedTurnBegin, T::TriggerType_OnTurnBegin},
         {T::TriggerType_OnTurnBegin}},
        {"action phase begins", [](CardTriggerList& l) { l.OnActionPhaseBegin(); }, {1}, {1}, {1}},
        {"action phase ends", [](CardTriggerList& l) { l.OnActionPhaseEnd(); }, {2}, {2}, {2}},
        {"supply phase begins", [](CardTriggerList& l) { l.OnSupplyPhaseBegin(); }, {29}, {29}, {29}},
        {"supply phase ends", [](CardTriggerList& l) { l.OnSupplyPhaseEnd(); }, {30}, {30}, {30}},
        {"turn ends", [](CardTriggerList& l) { l.OnTurnEnd(); }, {48}, {48}, {48}},
        {"an enemy deployed in the column",
         [this](CardTriggerList& l) { l.OnPostDeploy(m_Enemy); },
         {3, 12, 14},
         {3, 12, 14},
         {12}},
        {"the unit deployed",
         [this](CardTriggerList& l) { l.OnPostDeploy(m_Unit); },
         {3, 12, 13, 14, 36},
         {3, 12, 13, 14},
         {12, 13}},
        {"an enemy moved in the column", [this](CardTriggerList& l) { l.OnPostMove(m_Enemy); }, {18}, {18}, {}},
        {"the parent moved", [this](CardTriggerList& l) { l.OnPostMove(m_Unit); }, {18}, {18, 50}, {}},
        {"relocated without AmbushOnRelocate",
         [this](CardTriggerList& l) { l.OnPostRelocate(m_Enemy); },
         {28},
         {28},
         {}},
        {"the spell played", [this](CardTriggerList& l) { l.OnPostPlay(m_Spell, Player_1); }, {8}, {8, 40}, {8}},
        {"the unit leaves play", [this](CardTriggerList& l) { l.OnPreCardLeavePlay(m_Unit); }, {39}, {}, {}},
        {"a discard", [this](CardTriggerList& l) { l.OnDiscard(m_Enemy); }, {5}, {5}, {5}},
        {"the spell discarded", [this](CardTriggerList& l) { l.OnDiscard(m_Spell); }, {5}, {5, 37}, {5}},
        {"a mill", [this](CardTriggerList& l) { l.OnMill(m_Spell); }, {7}, {7, 38}, {7}},
        {"back to hand from play",
         [this](CardTriggerList& l) { l.OnReturnToHand(m_Enemy, Cards::Loc_InPlay); },
         {9},
         {9},
         {9}},
        {"back to hand from elsewhere",
         [this](CardTriggerList& l) { l.OnReturnToHand(m_Enemy, Cards::Loc_Hand); },
         {},
         {},
         {}},
        {"the unit dies", [this](CardTriggerList& l) { l.OnPreCardToGraveyard(m_Unit); }, {34, 49}, {15, 49}, {49}},
        {"the occupant dies", [this](CardTriggerList& l) { l.OnPreCardToGraveyard(m_Occupant); }, {49}, {49}, {19, 49}},
        {"a card reaches a graveyard", [this](CardTriggerList& l) { l.OnPostCardToGraveyard(m_Enemy); }, {6}, {6}, {6}},
        {"the unit attacks a unit",
         [this](CardTriggerList& l) { l.OnPreAttack(m_Unit, m_Enemy, nullptr, true); },
         {25, 26, 27, 31, 32},
         {25, 26, 27, 31, 32},
         {25, 26}},
        {"the unit attacks the hero",
         [this](CardTriggerList& l) { l.OnPreAttack(m_Unit, m_EnemyHero, nullptr, true); },
         {25, 27, 31, 33},
         {25, 27, 31, 33},
         {25}},
        {"a further target",
         [this](CardTriggerList& l) { l.OnPreAttack(m_Unit, m_Enemy, nullptr, false); },
         {},
         {},
         {}},
        {"after the unit attacked",
         [this](CardTriggerList& l) { l.OnPostAttack(m_Unit, m_Enemy, nullptr, true); },
         {21, 23, 24, 45},
         {21, 23, 24, 45},
         {21, 23}},
        {"the unit attacked as a further target",
         [this](CardTriggerList& l) { l.OnPostAttack(m_Enemy, m_Unit, nullptr, false); },
         {46},
         {46},
         {}},
        {"the occupant attacked, by a unit of the column",
         [this](CardTriggerList& l) { l.OnPostAttack(m_Enemy, m_Occupant, nullptr, true); },
         {21, 23, 24},
         {21, 23, 24},
         {21, 23, 46}},
        {"the unit damaged",
         [&](CardTriggerList& l) { l.OnPostDamage(m_Enemy, attack, attack, m_Unit); },
         {10},
         {16},
         {}},
        {"the unit damages a unit",
         [&](CardTriggerList& l) { l.OnPostDamage(m_Unit, toEnemy, toEnemy, m_Enemy); },
         {41, 43},
         {41, 43},
         {}},
        {"the unit damages the hero",
         [&](CardTriggerList& l) { l.OnPostDamage(m_Unit, toHero, toHero, m_EnemyHero); },
         {11, 41, 42},
         {11, 41},
         {11}},
        {"a card attached", [this](CardTriggerList& l) { l.OnAttachCard(m_Enemy, m_Spell); }, {4}, {4}, {4}},
    };
    for (const Case& c : cases)
    {
        c.event(ListOf(m_Unit));
        c.event(ListOf(m_Spell));
        c.event(ListOf(m_Building));
        EXPECT_EQ(Activated(ListOf(m_Unit)), c.unit) << c.name;
        EXPECT_EQ(Activated(ListOf(m_Spell)), c.spell) << c.name;
        EXPECT_EQ(Activated(ListOf(m_Building)), c.building) << c.name;
    }
}

TEST_F(TriggerDispatchTest, KillingAUnitAndDyingInTheSupplyPhase)
{
    m_Enemy->GetDamageableComponent()->SetDamage(5);
    Damage lethal(2, Damage::Attack, m_Unit);
    ListOf(m_Unit).OnPostDamage(m_Unit, lethal, lethal, m_Enemy);
    EXPECT_EQ(Activated(ListOf(m_Unit)), (std::vector<S32>{41, 43, 44}));
    m_Duel.GetPlayer(Player_1).SetPhase(3);
    ListOf(m_Unit).OnPreCardToGraveyard(m_Unit);
    EXPECT_EQ(Activated(ListOf(m_Unit)), (std::vector<S32>{34, 35, 49}));
    // An occupant that dies by damage.
    m_Occupant->GetDamageableComponent()->SetDamage(5);
    ListOf(m_Building).OnPostDamage(m_Enemy, lethal, lethal, m_Occupant);
    EXPECT_EQ(Activated(ListOf(m_Building)), (std::vector<S32>{20}));
}

TEST_F(TriggerDispatchTest, ATriggerWritesWhatSetItOffAndQueuesItsTransaction)
{
    m_Duel.HoldTransactions();
    CardTriggerList list(m_Unit);
    TargetInfoList steps;
    list.AddTrigger(TriggerType_OnThisDamageUnit, steps, Targets::Side_Any, AllDamage, Damage::None, nullptr, false,
                    false);
    Damage damage(3, Damage::Attack, m_Unit);
    list.OnPostDamage(m_Unit, damage, damage, m_Enemy);
    const CardTrigger& trigger = *list.GetTriggers()[0];
    EXPECT_EQ(trigger.GetTargetInfos().GetTriggerTarget(), m_Enemy);
    EXPECT_EQ(trigger.GetTargetInfos().GetTriggerValue(), IntOperator(3));
    const Vector<PlayerTransaction*>& queued = m_Duel.GetPlayer(Player_1).GetTransactions();
    ASSERT_EQ(queued.Size(), 1u);
    EXPECT_EQ(queued[0]->GetCard(), m_Unit);
    EXPECT_TRUE(queued[0]->IsTriggered());
    // A copy of the trigger's steps.
    ASSERT_NE(queued[0]->GetTargetInfoList(), nullptr);
    EXPECT_NE(queued[0]->GetTargetInfoList(), &list.GetTriggers()[0]->GetTargetInfos());
    EXPECT_EQ(queued[0]->GetTargetInfoList()->Size(), list.GetTriggers()[0]->GetTargetInfos().Size());
}

TEST_F(TriggerDispatchTest, TheSideOfATriggerIsRelativeToItsCardsController)
{
    CardTriggerList list(m_Unit);
    list.AddTrigger(TriggerType_OnTurnBegin, TargetInfoList(), Targets::Side_Friendly, AllDamage, Damage::None, nullptr,
                    false, false);
    list.AddTrigger(TriggerType_OnTurnBegin, TargetInfoList(), Targets::Side_Enemy, AllDamage, Damage::None, nullptr,
                    false, false);
    Quill& controller = m_Duel.Controller();
    controller.SetActivePlayer(Player_1, false);
    list.OnTurnBegin(1);
    EXPECT_TRUE(list.GetTriggers()[0]->IsActivated());
    EXPECT_FALSE(list.GetTriggers()[1]->IsActivated());
    controller.SetActivePlayer(Player_2, false);
    list.OnTurnBegin(2);
    EXPECT_FALSE(list.GetTriggers()[0]->IsActivated());
    EXPECT_TRUE(list.GetTriggers()[1]->IsActivated());
}

TEST_F(TriggerDispatchTest, OncePerTurnAndOncePerTransactionLimitWhenATriggerGoesOff)
{
    m_Duel.HoldTransactions();
    CardTriggerList list(m_Unit);
    list.AddTrigger(TriggerType_OnDeploy, TargetInfoList(), Targets::Side_Any, AllDamage, Damage::None, nullptr, true,
                    false);
    list.AddTrigger(TriggerType_OnDeploy, TargetInfoList(), Targets::Side_Any, AllDamage, Damage::None, nullptr, false,
                    true);
    Player& player = m_Duel.GetPlayer(Player_1);
    PlayerTransaction first(player, PlayerTransaction::Transaction_Play, m_Unit, nullptr, false);
    PlayerTransaction second(player, PlayerTransaction::Transaction_Play, m_Unit, nullptr, false);
    const auto deployments = [&]() { return player.GetTransactions().Size(); };
    player.SetCurrentlyExecutedTransaction(&first);
    list.OnPostDeploy(m_Enemy);
    list.OnPostDeploy(m_Enemy);
    EXPECT_EQ(deployments(), 2u); // each once
    player.SetCurrentlyExecutedTransaction(&second);
    list.OnPostDeploy(m_Enemy);
    EXPECT_EQ(deployments(), 3u); // the once-per-transaction one again
    list.OnTurnBegin(1);
    list.OnPostDeploy(m_Enemy);
    EXPECT_EQ(deployments(), 5u);
    // Outside any transaction each goes off once until its reset.
    player.SetCurrentlyExecutedTransaction(nullptr);
    list.OnTurnBegin(2);
    list.OnPostDeploy(m_Enemy);
    list.OnPostDeploy(m_Enemy);
    EXPECT_EQ(deployments(), 7u);
}

TEST_F(TriggerDispatchTest, AFilteredTriggerNeverGoesOffWithoutASource)
{
    // The triggers share the filter; the last one frees it.
    CardFilter* const creatures = QUILL_NEW(CardFilter);
    creatures->SetCardType(Cards::Type_Creature);
    CardTriggerList list(m_Unit);
    list.AddTrigger(TriggerType_OnTurnEnd, TargetInfoList(), Targets::Side_Any, AllDamage, Damage::None, creatures,
                    false, false);
    list.AddTrigger(TriggerType_OnDeploy, TargetInfoList(), Targets::Side_Any, AllDamage, Damage::None, creatures,
                    false, false);
    list.OnTurnEnd();
    list.OnPostDeploy(m_Spell);
    EXPECT_EQ(Activated(list), std::vector<S32>{});
    list.OnPostDeploy(m_Enemy);
    EXPECT_EQ(Activated(list), std::vector<S32>{TriggerType_OnDeploy});
}

TEST_F(TriggerDispatchTest, DamageFlagsDecideWhichDamageATriggerHears)
{
    struct Case
    {
        Damage::Flags include;
        Damage::Flags exclude;
        Damage::Flags damage;
        bool hears;
    } const cases[] = {
        {Damage::Combat, Damage::None, Damage::Attack, true},
        {Damage::Combat, Damage::None, Damage::Retaliate | Damage::Shooter, true},
        {Damage::Combat, Damage::None, Damage::Spell, false},
        {Damage::Melee, Damage::None, Damage::Attack | Damage::Melee, true},
        {Damage::Melee, Damage::None, Damage::Attack, false},
        {Damage::Combat | Damage::Melee, Damage::None, Damage::Retaliate | Damage::Melee, true},
        {Damage::All, Damage::Magic, Damage::Magic, true},
        {Damage::Spell, Damage::Magic, Damage::Spell | Damage::Magic, false},
    };
    for (const Case& c : cases)
    {
        CardTriggerList list(m_Unit);
        list.AddTrigger(TriggerType_OnDamaged, TargetInfoList(), Targets::Side_Any, c.include, c.exclude, nullptr,
                        false, false);
        Damage damage(1, c.damage, m_Enemy);
        list.OnPostDamage(m_Enemy, damage, damage, m_Unit);
        EXPECT_EQ(list.GetTriggers()[0]->IsActivated(), c.hears) << c.include << " " << c.damage;
    }
}

TEST_F(TriggerDispatchTest, ACopiedListHoldsFreshTriggersOfItsOwn)
{
    CardTriggerList& original = ListOf(m_Unit);
    original.OnTurnBegin(1);
    original.SetPriorityStamp(9);
    original.SetDynamic(true);
    const CardTriggerList copy(original);
    ASSERT_EQ(copy.GetTriggers().Size(), original.GetTriggers().Size());
    for (const CardTrigger* trigger : copy.GetTriggers())
    {
        EXPECT_EQ(trigger->GetOwnerList(), &copy);
        EXPECT_FALSE(trigger->IsActivated());
    }
    EXPECT_EQ(copy.GetPriorityStamp(), 9u);
    EXPECT_TRUE(copy.IsDynamic());
    EXPECT_EQ(copy.GetCard(), m_Unit);
}
