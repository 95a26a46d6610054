// A step's execution: the final cells and cards its shape reaches, the
// triggers it gives its card, its sub-transaction, the host's report and the
// effect applied by zone.
#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
using Names = std::vector<std::string>;

class TargetInfoExecutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
        m_Duel.Controller().SetActivePlayer(Player_1, true);
        m_Owner = m_Duel.Make<CardSpell>("Owner", Player_1, ++m_LastID);
    }

    TargetInfo& Step(const std::string& xml) { return m_Duel.AddStep(*m_Owner, xml); }

    BattlegroundPosition* At(S32 line, S32 column)
    {
        return m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column);
    }

    // A unit named after its cell ("21": line 2, column 1) on every playing
    // cell, each of the side of its line.
    void FillBoard()
    {
        for (S32 line = 0; line < 4; ++line)
        {
            for (S32 column = 0; column < 4; ++column)
            {
                const std::string& name = m_Names.emplace_back(std::to_string(line) + std::to_string(column));
                const EPlayers side = line < 2 ? Player_2 : Player_1;
                CardUnit* const unit = m_Duel.Make<CardUnit>(name.c_str(), side, ++m_LastID);
                m_Duel.Board().DeployToBattlegroundPosition(unit, At(line, column));
                unit->SetController(side);
            }
        }
    }

    static Names NamesOf(const CardVector& cards)
    {
        Names names;
        for (U32 index = 0; index < cards.Size(); ++index)
            names.emplace_back(cards[index]->GetName().CZar());
        return names;
    }

    // The cards the step reaches from one chosen cell.
    Names FinalCards(TargetInfo& step, BattlegroundPosition* chosen)
    {
        Vector<BattlegroundPosition*> positions;
        positions.PushBack(chosen);
        CardVector cards;
        step.ComputeFinalLists(positions, cards);
        return NamesOf(cards);
    }

    DuelScope m_Duel;
    U32 m_LastID = 100;
    Card* m_Owner = nullptr;
    std::vector<std::string> m_Names;
};
} // namespace

// [Final lists]

TEST_F(TargetInfoExecutionTest, ShapesWidenAChosenCellIntoTheCardsOfTheCellsTheyReach)
{
    FillBoard();
    struct Case
    {
        const char* xml;
        S32 line;
        S32 column;
        Names expected;
    } const cases[] = {
        // A neutral-line cell names a column, a neutral-column cell a line.
        {R"(<Target Zone="BattlegroundColumn" Shape="SelfAndAdjacent"/>)",
         4,
         0,
         {"00", "01", "10", "11", "20", "21", "30", "31"}},
        {R"(<Target Zone="BattlegroundColumn" Shape="SelfAndAdjacent"/>)",
         4,
         3,
         {"02", "03", "12", "13", "22", "23", "32", "33"}},
        {R"(<Target Zone="BattlegroundColumn" Shape="AdjacentOnly"/>)",
         4,
         1,
         {"00", "02", "10", "12", "20", "22", "30", "32"}},
        {R"(<Target Zone="BattlegroundColumn"/>)", 4, 2, {"02", "12", "22", "32"}},
        {R"(<Target Zone="BattlegroundColumn" Shape="OccupantAndAdjacent"/>)", 4, 2, {}},
        {R"(<Target Zone="BattlegroundLine"/>)", 2, 4, {"20", "21", "22", "23"}},
        {R"(<Target Zone="BattlegroundLine" Shape="SelfAndAdjacent"/>)",
         0,
         4,
         {"00", "01", "02", "03", "10", "11", "12", "13"}},
        // A playing cell: itself, its neighbours, or nothing but the cell.
        {R"(<Target Zone="BattlegroundPosition" Shape="Self"/>)", 2, 1, {"21"}},
        {R"(<Target Zone="BattlegroundPosition" Shape="SelfAndAdjacent"/>)", 2, 1, {"11", "20", "21", "22", "31"}},
        {R"(<Target Zone="BattlegroundPosition" Shape="AdjacentOnly"/>)", 2, 1, {"11", "20", "22", "31"}},
        {R"(<Target Zone="BattlegroundPosition"/>)", 2, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinalCards(Step(c.xml), At(c.line, c.column)), c.expected) << c.xml << " " << c.line << c.column;
}

TEST_F(TargetInfoExecutionTest, AChosenCardReachesItsNeighboursAndAdjacentOnlyLeavesItOut)
{
    FillBoard();
    Card* const chosen = At(1, 1)->GetCard(Cards::Type_Creature);
    struct Case
    {
        const char* shape;
        Names expected;
    } const cases[] = {
        {"SelfAndAdjacent", {"11", "01", "10", "12", "21"}},
        {"AdjacentOnly", {"01", "10", "12", "21"}},
        {"Self", {"11"}},
    };
    for (const Case& c : cases)
    {
        TargetInfo& step = Step(std::string(R"(<Target Zone="Battleground" Amount="1" Shape=")") + c.shape + "\"/>");
        Vector<BattlegroundPosition*> positions;
        CardVector cards;
        cards.AddCard(chosen, false);
        step.ComputeFinalLists(positions, cards);
        EXPECT_EQ(NamesOf(cards), c.expected) << c.shape;
    }
}

TEST_F(TargetInfoExecutionTest, ACardWardedAgainstTheOwnerIsNeverAFinalTarget)
{
    FillBoard();
    const Vimble::RefCountedPtr<CardFilter> anyCard(QUILL_NEW(CardFilter));
    Card* const warded = At(2, 2)->GetCard(Cards::Type_Creature);
    warded->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::Ward, IntOperator(0),
                                                          Cards::Duration_Static, nullptr, anyCard.Get(),
                                                          Ability_Invalid, false, false);
    for (const char* xml : {R"(<Target Zone="BattlegroundPosition" Shape="AdjacentOnly"/>)",
                            R"(<Target Zone="BattlegroundPosition" Shape="AdjacentOnly" IgnoreWard="True"/>)"})
        EXPECT_EQ(FinalCards(Step(xml), At(2, 1)), (Names{"11", "20", "31"})) << xml;
}

// [Execution]

TEST_F(TargetInfoExecutionTest, WithoutATransactionNothingIsExecuted)
{
    TargetInfo& step = Step(R"(<Target Zone="None"><Effect Type="GainResources" Value="2"/></Target>)");
    EXPECT_FALSE(step.Execute(false));
    EXPECT_EQ(m_Duel.GetPlayer(Player_1).GetResources(), 0);
    EXPECT_TRUE(m_Duel.Handler().Lines("TargetInfoExecute").empty());
}

TEST_F(TargetInfoExecutionTest, AStepWithoutACardActsOnceForItsSideAndRecordsItsOption)
{
    TargetInfo& step = Step(R"(<Target Zone="None" Side="Friendly"><Effect Type="GainResources" Value="2"/></Target>)");
    // The transaction's own copy of the step is its current one.
    PlayerTransaction transaction(m_Duel.GetPlayer(Player_1), PlayerTransaction::Transaction_Play, m_Owner,
                                  &m_Owner->GetTargetInfoList(), false);
    step.SetPlayerTransaction(&transaction);
    step.SetCurrentOption(1);
    EXPECT_FALSE(step.Execute(false));
    EXPECT_EQ(m_Duel.GetPlayer(Player_1).GetResources(), 2);
    EXPECT_EQ(m_Duel.GetPlayer(Player_2).GetResources(), 0);
    EXPECT_EQ(m_Owner->GetLastOption(), 1);
    EXPECT_EQ(m_Duel.Handler().Lines("TargetInfoExecute"), std::vector<std::string>{"TargetInfoExecute Owner 0"});
    EXPECT_EQ(step.GetPlayerTransaction(), nullptr);
    EXPECT_TRUE(m_Owner->IsInTransaction());
}

TEST_F(TargetInfoExecutionTest, AnOngoingStepOnlyGivesItsCardItsTriggers)
{
    m_Owner->SetPriorityStamp(42);
    TargetInfo& step = Step(R"(<Target Zone="None" Side="Friendly">
                                 <Effect Type="GainResources" Value="2" Duration="Permanent"/>
                                 <Trigger Type="OnTurnEnd"><Target Zone="None"/></Trigger></Target>)");
    // The transaction's own copy of the step is its current one.
    PlayerTransaction transaction(m_Duel.GetPlayer(Player_1), PlayerTransaction::Transaction_Play, m_Owner,
                                  &m_Owner->GetTargetInfoList(), false);
    step.SetPlayerTransaction(&transaction);
    EXPECT_FALSE(step.Execute(false));
    EXPECT_EQ(m_Duel.GetPlayer(Player_1).GetResources(), 0);
    EXPECT_TRUE(m_Duel.Handler().Lines("TargetInfoExecute").empty());
    const Vector<CardTriggerList*>& given = m_Owner->GetDynamicTriggerLists();
    ASSERT_EQ(given.Size(), 1u);
    EXPECT_NE(given[0], step.GetTriggerList()); // a copy, the card's from now on
    EXPECT_EQ(given[0]->GetCard(), m_Owner);
    EXPECT_EQ(given[0]->GetPriorityStamp(), 42u);
    EXPECT_TRUE(given[0]->IsDynamic());

    // ForceExecute acts at once all the same.
    step.SetForceExecute(true);
    step.SetPlayerTransaction(&transaction);
    step.Execute(false);
    EXPECT_EQ(m_Duel.GetPlayer(Player_1).GetResources(), 2);
    EXPECT_EQ(given.Size(), 2u);
}

TEST_F(TargetInfoExecutionTest, AStepWithSubTargetsQueuesThemAndAnswersTrueEvenWithoutATarget)
{
    m_Duel.HoldTransactions();
    TargetInfo& step = Step(R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="1"/>
                                 <Subgroup><Target Zone="None"/></Subgroup></Target>)");
    // The transaction's own copy of the step is its current one.
    PlayerTransaction transaction(m_Duel.GetPlayer(Player_1), PlayerTransaction::Transaction_Play, m_Owner,
                                  &m_Owner->GetTargetInfoList(), false);
    step.SetPlayerTransaction(&transaction);
    EXPECT_TRUE(step.Execute(false));
    const Vector<PlayerTransaction*>& queued = m_Duel.GetPlayer(Player_1).GetTransactions();
    ASSERT_EQ(queued.Size(), 1u);
    EXPECT_EQ(queued[0]->GetCard(), m_Owner);
    // A copy of the sub-targets.
    ASSERT_NE(queued[0]->GetTargetInfoList(), nullptr);
    EXPECT_NE(queued[0]->GetTargetInfoList(), step.GetSubTargets());
    EXPECT_EQ(queued[0]->GetTargetInfoList()->Size(), step.GetSubTargets()->Size());
    EXPECT_EQ(queued[0]->GetType(), PlayerTransaction::Transaction_Play);
    EXPECT_TRUE(queued[0]->IsSubtransaction());
}
