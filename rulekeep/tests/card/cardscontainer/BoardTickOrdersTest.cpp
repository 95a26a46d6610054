// The orders in which the board walks its trigger lists and its passive global
// effects: by priority stamp, the highest first, an unstamped entry before
// all others.
#include "rulekeep/card/cardscontainer/BoardTickOrders.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "standalone/container/Algorithm.h"
#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Vimble::U32;

namespace
{
constexpr U32 Unstamped = 0xFFFFFFFF;

class BoardTickOrdersTest : public ::testing::Test
{
protected:
    CardSpell* Make(U32 stamp)
    {
        CardSpell* const card = m_Duel.Make<CardSpell>("Card", Player_1, ++m_LastID);
        card->SetPriorityStamp(stamp);
        return card;
    }

    // A list of card with the given stamp (the card's own stamp stays).
    CardTriggerList* List(Card* card, U32 stamp)
    {
        m_Lists.push_back(std::make_unique<CardTriggerList>(card));
        m_Lists.back()->SetPriorityStamp(stamp);
        return m_Lists.back().get();
    }

    RulekeepTest::DuelScope m_Duel;
    U32 m_LastID = 100;
    std::vector<std::unique_ptr<CardTriggerList>> m_Lists;
};
} // namespace

TEST_F(BoardTickOrdersTest, TriggersStampedSevenUnstampedAndTwelveRunUnstampedTwelveSeven)
{
    m_Duel.HoldTransactions();
    Battleground& board = m_Duel.Board();
    board.SetActive(true);
    std::vector<CardSpell*> cards;
    for (const U32 stamp : {7u, Unstamped, 12u})
    {
        CardSpell* const card = Make(0);
        board.AddCard(card, false);
        CardManager::Instance()->AddCardInstance(card, false);
        card->GetTriggerListRef() = QUILL_NEW(CardTriggerList, card);
        card->GetTriggerListRef()->AddTrigger(TriggerType_OnTurnEnd, TargetInfoList(), Targets::Side_Any, Damage::All,
                                              Damage::None, nullptr, false, false);
        card->SetPriorityStamp(stamp); // its own list takes the stamp
        cards.push_back(card);
    }
    board.PostTick();
    GameEntityManager::Instance()->OnTurnEnd();
    const Vector<PlayerTransaction*>& ran = m_Duel.GetPlayer(Player_1).GetTransactions();
    ASSERT_EQ(ran.Size(), 3u);
    EXPECT_EQ(ran[0]->GetCard(), cards[1]);
    EXPECT_EQ(ran[1]->GetCard(), cards[2]);
    EXPECT_EQ(ran[2]->GetCard(), cards[0]);
}

TEST_F(BoardTickOrdersTest, ListsGoByTheirStampThenByTheirCardsStamp)
{
    Card* const nine = Make(9);
    Card* const four = Make(4);
    Card* const bearer = Make(8);
    struct Case
    {
        const char* name;
        std::vector<CardTriggerList*> lists;
        std::vector<U32> order; // indexes into lists
    } const cases[] = {
        {"equal stamps: the later card first", {List(four, 5), List(nine, 5)}, {1, 0}},
        // Granted by a card stamped 3, a list on the bearer sorts with 3.
        {"an injected list keeps its granter's stamp", {List(bearer, 3), List(bearer, 8)}, {1, 0}},
        {"an unstamped list first", {List(four, 2), List(four, Unstamped), List(nine, 11)}, {1, 2, 0}},
        {"one list", {List(four, 1)}, {0}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<CardTriggerList*> sorted = c.lists;
        Vimble::Sort(sorted.begin(), sorted.end(), SortTriggerListFunctor());
        std::vector<CardTriggerList*> expected;
        for (const U32 index : c.order)
            expected.push_back(c.lists[index]);
        EXPECT_EQ(sorted, expected) << c.name;
    }
}

TEST_F(BoardTickOrdersTest, GlobalEffectsGoByTheirCardsStampTheUnstampedFirst)
{
    std::vector<TargetInfo*> steps;
    for (const U32 stamp : {2u, 10u, Unstamped, 6u})
        steps.push_back(&m_Duel.AddStep(*Make(stamp), R"(<Target Zone="Battleground" Amount="all"/>)"));
    std::vector<TargetInfo*> sorted = steps;
    Vimble::Sort(sorted.begin(), sorted.end(), SortGlobalEffectFunctor());
    EXPECT_EQ(sorted, (std::vector<TargetInfo*>{steps[2], steps[1], steps[3], steps[0]}));
}
