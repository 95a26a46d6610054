// The board's trigger registry (its registration, its sort and the events it
// forwards) and its counts of attacks and counters.
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTrigger.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using Vimble::S32;
using Vimble::U32;

namespace
{
class BattlegroundTriggersTest : public ::testing::Test
{
protected:
    // A card of the duel (in the registry's instance list) on the board.
    CardSpell* CardInPlay(const char* name, EPlayers player = Player_1)
    {
        CardSpell* const card = m_Duel.Make<CardSpell>(name, player);
        m_Duel.Board().AddCard(card, false);
        CardManager::Instance()->AddCardInstance(card, false);
        return card;
    }

    // A list of card with one trigger of type, listening in location.
    static CardTriggerList* NewList(Card* card, TriggerType type, Cards::Location location = Cards::Loc_InPlay)
    {
        CardTriggerList* const list = QUILL_NEW(CardTriggerList, card);
        list->AddTrigger(type, TargetInfoList(), Targets::Side_Any, Damage::All, Damage::None, nullptr, false, false);
        list->SetLocation(location);
        return list;
    }

    RulekeepTest::DuelScope m_Duel;
};
} // namespace

TEST_F(BattlegroundTriggersTest, TheRegistryIsSortedAsTheIndependentModelOfTheSortOrdersIt)
{
    // Frozen by gen_trigger_registry_table.py beside this test: lists of many
    // equal keys, registered in index order, and the order the sort leaves.
    const U32 listStamps[] = {5, 7, 0xFFFFFFFF, 12};
    const U32 cardStamps[] = {3, 9};
    struct Case
    {
        const char* name;
        std::vector<int> lists;
        std::vector<int> cards;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"sixteen",
         {1, 0, 3, 0, 0, 2, 3, 2, 1, 2, 1, 3, 0, 3, 1, 1},
         {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1},
         {5, 7, 9, 2, 6, 11, 13, 0, 8, 10, 14, 15, 1, 3, 4, 12}},
        {"forty",
         {3, 3, 1, 0, 2, 0, 1, 3, 0, 3, 1, 2, 1, 1, 1, 0, 0, 0, 3, 0,
          3, 0, 0, 0, 0, 2, 0, 1, 1, 0, 3, 1, 2, 2, 3, 2, 3, 1, 3, 0},
         {1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1,
          1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0},
         {35, 4,  25, 11, 33, 32, 36, 34, 20, 9,  0,  7,  1,  30, 38, 18, 2,  31, 27, 14,
          13, 12, 10, 37, 6,  28, 19, 17, 16, 22, 15, 26, 29, 3,  39, 5,  24, 23, 21, 8}},
        {"hundred",
         {0, 0, 0, 1, 1, 2, 1, 1, 1, 1, 0, 1, 3, 1, 2, 1, 3, 1, 0, 2, 0, 2, 0, 0, 1, 1, 3, 1, 0, 1, 1, 1, 0, 3,
          3, 2, 0, 0, 2, 3, 1, 0, 0, 0, 1, 0, 3, 0, 2, 1, 2, 2, 1, 3, 0, 2, 2, 0, 2, 2, 3, 1, 3, 3, 0, 2, 2, 2,
          1, 1, 3, 3, 2, 1, 0, 1, 3, 3, 1, 3, 0, 1, 1, 1, 0, 3, 3, 2, 1, 1, 0, 0, 2, 2, 3, 2, 2, 1, 2, 1},
         {0, 1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1,
          1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0,
          1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1},
         {58, 19, 14, 56, 21, 87, 38, 48, 92, 93, 72, 95, 35, 98, 65, 66, 67, 51, 50, 96, 5,  55, 59, 39, 76,
          46, 85, 70, 60, 34, 33, 63, 53, 62, 71, 26, 94, 77, 79, 12, 16, 86, 99, 97, 89, 88, 82, 81, 78, 73,
          69, 68, 29, 30, 31, 27, 25, 24, 15, 13, 44, 8,  7,  6,  4,  11, 83, 17, 9,  75, 3,  52, 49, 61, 40,
          1,  2,  54, 45, 91, 90, 57, 43, 28, 18, 80, 74, 64, 0,  32, 36, 37, 47, 23, 22, 20, 10, 42, 84, 41}},
    };
    for (const Case& c : cases)
    {
        std::map<const CardTriggerList*, int> indexOf;
        for (size_t index = 0; index < c.lists.size(); ++index)
        {
            CardSpell* const card = CardInPlay("Card");
            card->SetPriorityStamp(cardStamps[c.cards[index]]);
            // An injected list keeps its own stamp, whatever its card's.
            CardTriggerList* const list = NewList(card, TriggerType_OnTurnEnd);
            list->SetPriorityStamp(listStamps[c.lists[index]]);
            card->AddInjectedTriggerList(list);
            indexOf[list] = static_cast<int>(index);
        }
        m_Duel.Board().PostTick();
        std::vector<int> order;
        for (const CardTriggerList* list : m_Duel.Board().GetTriggerLists())
            order.push_back(indexOf.at(list));
        EXPECT_EQ(order, c.order) << c.name;
        CardManager::Instance()->GetCardInstances().Clear();
    }
}

TEST_F(BattlegroundTriggersTest, ListsListenWhereTheirCardLiesOrWhileATransactionKeepsIt)
{
    CardSpell* const card = CardInPlay("Card");
    CardTriggerList* const inPlay = NewList(card, TriggerType_OnTurnEnd);
    CardTriggerList* const dynamic = NewList(card, TriggerType_OnTurnEnd, Cards::Loc_Graveyard);
    dynamic->SetDynamic(true);
    card->AddInjectedTriggerList(inPlay);
    card->AddDynamicTriggerList(dynamic);
    card->GetTriggerListRef() = NewList(card, TriggerType_OnTurnEnd, Cards::Loc_Graveyard);
    Battleground& board = m_Duel.Board();
    board.PostTick();
    EXPECT_EQ(std::vector<CardTriggerList*>(board.GetTriggerLists().Begin(), board.GetTriggerLists().End()),
              std::vector<CardTriggerList*>{inPlay});
    EXPECT_FALSE(board.HasDynamicTriggerEnabled(card));

    // While the transaction under way keeps it, every list of it listens.
    m_Duel.Controller().AddRemovedCard(card);
    board.PostTick();
    EXPECT_EQ(board.GetTriggerLists().Size(), 3u);
    EXPECT_TRUE(board.HasDynamicTriggerEnabled(card));
    board.RemoveTriggerListsOfCard(card);
    EXPECT_TRUE(board.GetTriggerLists().IsEmpty());

    // A list listening in the graveyard is registered while its card lies
    // there, from the moment it arrives.
    CardSpell* const dead = m_Duel.Make<CardSpell>("Dead");
    CardManager::Instance()->AddCardInstance(dead, false);
    CardTriggerList* const afterDeath = NewList(dead, TriggerType_OnTurnEnd, Cards::Loc_Graveyard);
    dead->GetTriggerListRef() = afterDeath;
    m_Duel.GetPlayer(Player_1).GetGraveyard().AddCard(dead, false);
    EXPECT_TRUE(board.GetTriggerLists().Contains(afterDeath));
    m_Duel.GetPlayer(Player_1).GetHand().AddCard(dead, false);
    board.PostTick();
    EXPECT_FALSE(board.GetTriggerLists().Contains(afterDeath));
}

TEST_F(BattlegroundTriggersTest, TheBoardForwardsEveryEventToItsListsInRegistryOrder)
{
    m_Duel.HoldTransactions();
    CardSpell* const early = CardInPlay("Early");
    CardSpell* const late = CardInPlay("Late");
    early->SetPriorityStamp(2);
    late->SetPriorityStamp(8);
    for (CardSpell* card : {early, late})
        card->GetTriggerListRef() = NewList(card, TriggerType_OnTurnEnd);
    Battleground& board = m_Duel.Board();
    board.SetActive(true);
    board.PostTick();
    ASSERT_EQ(board.GetTriggerLists()[0]->GetCard(), late);
    GameEntityManager::Instance()->OnTurnEnd();
    const Vector<PlayerTransaction*>& queued = m_Duel.GetPlayer(Player_1).GetTransactions();
    ASSERT_EQ(queued.Size(), 2u);
    EXPECT_EQ(queued[0]->GetCard(), late);
    EXPECT_EQ(queued[1]->GetCard(), early);
}

TEST_F(BattlegroundTriggersTest, AttacksAreCountedByKindAndLineForThisTurnAndTheOneBefore)
{
    Battleground& board = m_Duel.Board();
    const auto unit = [&](const char* name, Unit::Type type, S32 line, S32 column)
    {
        CardUnit* const card = m_Duel.Make<CardUnit>(name);
        card->SetUnitType(type);
        board.DeployToBattlegroundPosition(card, board.GetAbsoluteBattlegroundPosition(line, column));
        return card;
    };
    CardUnit* const flyingMelee = unit("FlyingMelee", Unit::Type_Melee | Unit::Type_Flyer, 2, 0);
    CardUnit* const melee = unit("Melee", Unit::Type_Melee, 3, 1);
    CardUnit* const shooter = unit("Shooter", Unit::Type_Shooter, 3, 2);
    board.CountAttack(flyingMelee);
    board.CountAttack(melee);
    board.CountAttack(melee);
    board.CountAttack(shooter);
    Quill& controller = m_Duel.Controller(); // Player_1 is active
    EXPECT_EQ(board.GetNbAttacker(Unit::Type_Melee | Unit::Type_Shooter, Player_Both), 3);
    EXPECT_EQ(board.GetNbAttacker(Unit::Type_Flyer, Player_1), 1);
    EXPECT_EQ(board.GetNbAttacker(Unit::Type_Flyer, Player_2), 0);
    EXPECT_EQ(board.GetNbAttackerPerLine(2), 1);
    EXPECT_EQ(board.GetNbAttackerPerLine(3), 3);
    EXPECT_EQ(board.GetNbAttackerPerLine(4), 0);

    board.OnPreTurnBegin();
    controller.SetActivePlayer(Player_2, false);
    board.CountAttack(shooter);
    EXPECT_EQ(board.GetNbAttacker(Unit::Type_Melee | Unit::Type_Shooter, Player_2), 1);
    EXPECT_EQ(board.GetNbAttacker(Unit::Type_Melee | Unit::Type_Shooter, Player_1), 3);
    EXPECT_EQ(board.GetNbAttacker(Unit::Type_Melee | Unit::Type_Shooter, Player_Both), 4);
    EXPECT_EQ(board.GetNbAttackerPerLine(3), 1);
}

TEST_F(BattlegroundTriggersTest, CountersAreSummedOverThePlayersUnitsInPlay)
{
    Battleground& board = m_Duel.Board();
    EXPECT_EQ(board.GetCounterCount(CardModifier_Counter::Poison, Player_Both), 0);
    CardUnit* const mine = m_Duel.Make<CardUnit>("Mine", Player_1);
    CardUnit* const theirs = m_Duel.Make<CardUnit>("Theirs", Player_2);
    board.DeployToBattlegroundPosition(mine, board.GetAbsoluteBattlegroundPosition(2, 0));
    board.DeployToBattlegroundPosition(theirs, board.GetAbsoluteBattlegroundPosition(1, 0));
    mine->AddCounter(CardModifier_Counter::Poison, 2, Ability_Invalid);
    theirs->AddCounter(CardModifier_Counter::Poison, 3, Ability_Invalid);
    theirs->AddCounter(CardModifier_Counter::Enrage, 5, Ability_Invalid);
    EXPECT_EQ(board.GetCounterCount(CardModifier_Counter::Poison, Player_1), 2);
    EXPECT_EQ(board.GetCounterCount(CardModifier_Counter::Poison, Player_2), 3);
    EXPECT_EQ(board.GetCounterCount(CardModifier_Counter::Poison, Player_Both), 5);
}
