// The inputs of a step: chosen cards, cells and options, and the inputs made
// without a choice (named targets, every target, the top cards, random
// draws and the computer player's option).
#include "rulekeep/typesdef/TargetInfo.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/FrozenRandomDraws.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::FrozenDrawsOfSeedFive;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Names = std::vector<std::string>;

class TargetInfoInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
        m_Duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
        m_Duel.Controller().SetActivePlayer(Player_1, true);
        RandomGenerator::Instance()->Init(5, 0);
        m_Owner = m_Duel.Make<CardSpell>("Owner", Player_1, ++m_LastID);
    }

    TargetInfo& Step(const std::string& xml) { return m_Duel.AddStep(*m_Owner, xml); }

    template <class Kind = CardSpell> Kind* Make(const char* name, EPlayers owner = Player_1)
    {
        return m_Duel.Make<Kind>(name, owner, ++m_LastID);
    }

    // Player_1's library from the bottom up: the last name ends on top.
    void FillLibrary(const Names& names)
    {
        for (const std::string& name : names)
            m_Duel.GetPlayer(Player_1).GetLibrary().AddCard(Make(m_Names.emplace_back(name).c_str()), false);
    }

    CardUnit* Place(const char* name, EPlayers controller, S32 line, S32 column)
    {
        CardUnit* const unit = Make<CardUnit>(name, controller);
        unit->GetDamageableComponent()->SetBaseMaxHP(3);
        m_Duel.Board().DeployToBattlegroundPosition(unit, m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column));
        unit->SetController(controller);
        return unit;
    }

    CardHero* Hero(const char* name, EPlayers player)
    {
        CardHero* const hero = Make<CardHero>(name, player);
        m_Duel.Board().SetHero(player, hero);
        return hero;
    }

    static Names NamesOf(const CardVector& cards)
    {
        Names names;
        for (U32 index = 0; index < cards.Size(); ++index)
            names.emplace_back(cards[index]->GetName().CZar());
        return names;
    }

    RulekeepTest::RecordingLog m_Log;
    DuelScope m_Duel;
    U32 m_LastID = 100;
    Card* m_Owner = nullptr;
    std::vector<std::string> m_Names;
};
} // namespace

// [Random input]

TEST_F(TargetInfoInputTest, TwoRandomCardsAmongThreeVisibleDrawBelowThreeThenBelowTwo)
{
    FillLibrary({"L0", "L1", "L2", "L3", "L4"});
    TargetInfo& step = Step(R"(<Target Zone="Library" Side="Friendly" Amount="2" AmountVisible="3" Random="True"/>)");
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    step.AutoGenerateInput(TransactionTargetInfoData(), false);

    // The candidates are the top three, from the top: L4, L3, L2. Seed 5's
    // first draws are 355441340 (% 3 = 2: L2, where % 5 would take L4) and
    // 283560628 (% 2 = 0: L4 of L4, L3, where % 3 would take L3).
    ASSERT_EQ(FrozenDrawsOfSeedFive[0] % 3, 2);
    ASSERT_EQ(FrozenDrawsOfSeedFive[1] % 2, 0);
    EXPECT_EQ(NamesOf(step.GetCardInputs()), (Names{"L2", "L4"}));
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount() - drawsBefore, 2);
    EXPECT_TRUE(step.IsReady());
    EXPECT_TRUE(step.IsForceOrRandomInput());
    const std::vector<std::string> traces = m_Log.Lines("GameplayTrace: ChooseRandomCard");
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].find("GameplayTrace: ChooseRandomCard: Number of Cards: 3, RandomIndexResult: 2, CardId: "),
              0u);
    EXPECT_EQ(traces[1].find("GameplayTrace: ChooseRandomCard: Number of Cards: 2, RandomIndexResult: 0, CardId: "),
              0u);
}

TEST_F(TargetInfoInputTest, ARandomStepWithEveryCardVisibleDrawsAmongEveryValidCardButTheOwner)
{
    FillLibrary({"L0", "L1", "L2", "L3", "L4"});
    m_Duel.GetPlayer(Player_1).GetLibrary().AddCard(m_Owner, true);
    TargetInfo& step = Step(R"(<Target Zone="Library" Side="Friendly" Amount="1" Random="True"/>)");
    step.AutoGenerateInput(TransactionTargetInfoData(), false);
    // Five candidates L4..L0; 355441340 % 5 = 0 takes the top card.
    ASSERT_EQ(FrozenDrawsOfSeedFive[0] % 5, 0);
    EXPECT_EQ(NamesOf(step.GetCardInputs()), Names{"L4"});
}

TEST_F(TargetInfoInputTest, WithoutAValidCandidateARandomStepTakesNothingAndDrawsNothing)
{
    TargetInfo& empty = Step(R"(<Target Zone="Library" Side="Friendly" Amount="2" Random="True"/>)");
    TargetInfo& noUnit = Step(R"(<Target Zone="Library" Side="Friendly" Amount="2" CardType="Unit" Random="True"/>)");
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    empty.AutoGenerateInput(TransactionTargetInfoData(), false);
    FillLibrary({"Spell"});
    noUnit.AutoGenerateInput(TransactionTargetInfoData(), false);
    EXPECT_TRUE(empty.GetCardInputs().IsEmpty());
    EXPECT_TRUE(noUnit.GetCardInputs().IsEmpty());
    EXPECT_FALSE(noUnit.IsReady());
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), drawsBefore);
}

TEST_F(TargetInfoInputTest, RandomCellsAreDrawnAmongTheValidOnesInCellOrder)
{
    Place("Mine", Player_1, 2, 1);
    TargetInfo& step = Step(
        R"(<Target Zone="BattlegroundPosition" Side="Friendly" Amount="2" Random="True" BattlegroundPositionState="NoUnit"/>)");
    step.AutoGenerateInput(TransactionTargetInfoData(), false);
    // Player_1's free cells in order: (2,0) (2,2) (2,3) (3,0) .. (3,3), seven;
    // 355441340 % 7 = 2 takes (2,3), then 283560628 % 6 = 4 of the six left
    // takes (3,2).
    ASSERT_EQ(FrozenDrawsOfSeedFive[0] % 7, 2);
    ASSERT_EQ(FrozenDrawsOfSeedFive[1] % 6, 4);
    const Vector<BattlegroundPosition*>& cells = step.GetBattlegroundPosInputs();
    ASSERT_EQ(cells.Size(), 2u);
    EXPECT_EQ(cells[0]->GetID(), 2u * 5 + 3);
    EXPECT_EQ(cells[1]->GetID(), 3u * 5 + 2);
    EXPECT_TRUE(step.IsReady());
}

TEST_F(TargetInfoInputTest, TheComputerPlayersOptionIsDrawnFromNineDownOneDrawPerOptionTried)
{
    m_Duel.GetPlayer(Player_1).SetAi(true);
    TargetInfo& step = Step(R"(<Target Zone="Graveyard" Side="Friendly"><Effect Type="ChoiceOption"/><Subgroup>
                                 <Target Zone="None"><Option Value="0"/></Target>
                                 <Target Zone="None"><Option Value="1"/></Target>
                                 <Target Zone="None"><Option Value="2"/></Target>
                                 <Target Zone="None"><Option Value="3"/></Target></Subgroup></Target>)");
    step.PostLoad();
    // The model: option 9 down to 0, one draw each, the first draw below 50
    // of an option that exists wins (for seed 5, option 3 at the seventh).
    RandomGenerator::Stream model(5);
    S32 expected = TargetInfo::NoOption;
    S32 draws = 0;
    for (S32 option = 9; option >= 0 && expected == TargetInfo::NoOption; --option)
    {
        ++draws;
        if (model.RandInt(0, 100) < 50 && option <= 3)
            expected = option;
    }
    ASSERT_EQ(expected, 3);
    ASSERT_EQ(draws, 7);
    const S32 drawsBefore = RandomGenerator::GetRandIntCallCount();
    step.AutoGenerateInput(TransactionTargetInfoData(), false);
    EXPECT_EQ(step.GetCurrentOption(), expected);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount() - drawsBefore, draws);

    // A human player's step waits for the player's choice.
    step.ClearInput();
    m_Duel.GetPlayer(Player_1).SetAi(false);
    step.AutoGenerateInput(TransactionTargetInfoData(), false);
    EXPECT_EQ(step.GetCurrentOption(), TargetInfo::NoOption);
}

// [Named targets]

TEST_F(TargetInfoInputTest, NamedTargetsAreTakenWithoutAChoice)
{
    CardHero* const ownHero = Hero("OwnHero", Player_1);
    Hero("EnemyHero", Player_2);
    CardUnit* const parent = Place("Parent", Player_2, 1, 1);
    parent->Attach(m_Owner);
    CardUnit* const triggerUnit = Place("TriggerUnit", Player_2, 1, 2);
    CardUnit* const effectUnit = Place("EffectUnit", Player_1, 2, 2);
    Place("Chosen", Player_2, 0, 2);
    TransactionTargetInfoData data;
    data.m_pTriggerTarget = triggerUnit;
    data.m_pEffectTarget = effectUnit;
    struct Case
    {
        const char* xml;
        Names expected;
    } const cases[] = {
        {R"(<Target Zone="Hero" Side="Friendly"/>)", {"OwnHero"}},
        {R"(<Target Zone="Hero" Side="Enemy"/>)", {"EnemyHero"}},
        {R"(<Target Zone="Hero" Side="Context"/>)", {}},
        {R"(<Target Zone="Hero" Amount="all"/>)", {"OwnHero", "EnemyHero"}},
        {R"(<Target Zone="Battleground" Amount="parent"/>)", {"Parent"}},
        {R"(<Target Zone="Hero" Amount="parenthero"/>)", {"EnemyHero"}},
        {R"(<Target Zone="Battleground" Amount="fromtrigger"/>)", {"TriggerUnit"}},
        {R"(<Target Zone="Battleground" Amount="fromtrigger" CantTargetParent="True"/>)", {"TriggerUnit"}},
        {R"(<Target Zone="Battleground" Amount="fromeffect"/>)", {"EffectUnit"}},
        // Every valid card of the board, in its order (the heroes stand in
        // play, the owner is attached to its parent).
        {R"(<Target Zone="Battleground" Side="Enemy" Amount="all"/>)",
         {"EnemyHero", "Parent", "TriggerUnit", "Chosen"}},
        {R"(<Target Zone="Battleground" Side="Friendly" Amount="all"/>)", {"OwnHero", "Owner", "EffectUnit"}},
        {R"(<Target Zone="Battleground" Side="Friendly" Amount="allother"/>)", {"OwnHero", "EffectUnit"}},
    };
    for (const Case& c : cases)
    {
        TargetInfo& step = Step(c.xml);
        step.AutoGenerateInput(data, false);
        EXPECT_EQ(NamesOf(step.GetCardInputs()), c.expected) << c.xml;
    }
    // The trigger's card is the owner's parent: refused by CantTargetParent.
    data.m_pTriggerTarget = parent;
    TargetInfo& notTheParent = Step(R"(<Target Zone="Battleground" Amount="fromtrigger" CantTargetParent="True"/>)");
    notTheParent.AutoGenerateInput(data, false);
    EXPECT_TRUE(notTheParent.GetCardInputs().IsEmpty());

    // "same" repeats the step right before it.
    TargetInfo& previous = Step(R"(<Target Zone="Hero" Side="Friendly"/>)");
    previous.AutoGenerateInput(data, false);
    TargetInfo& same = Step(R"(<Target Zone="Battleground" Amount="same"/>)");
    same.AutoGenerateInput(data, false);
    EXPECT_EQ(NamesOf(same.GetCardInputs()), Names{"OwnHero"});
    EXPECT_EQ(same.GetCardInputs()[0], ownHero);
}

TEST_F(TargetInfoInputTest, AHeroStepForEveryHeroIsReadyAfterTheSecondHero)
{
    CardHero* const own = Hero("OwnHero", Player_1);
    CardHero* const enemy = Hero("EnemyHero", Player_2);
    TargetInfo& step = Step(R"(<Target Zone="Hero" Amount="all"/>)");
    EXPECT_FALSE(step.AddInput(own, false));
    EXPECT_TRUE(step.AddInput(enemy, false));
    EXPECT_TRUE(step.IsReady());
}

TEST_F(TargetInfoInputTest, ACellStepFromTheTriggerTakesItsCellButIsNeverReady)
{
    BattlegroundPosition* const cell = m_Duel.Board().GetAbsoluteBattlegroundPosition(2, 3);
    TransactionTargetInfoData data;
    data.m_pTriggerPosition = cell;
    struct Case
    {
        const char* xml;
        U32 expectedID;
    } const cases[] = {
        {R"(<Target Zone="BattlegroundPosition" Amount="fromtrigger"/>)", 2 * 5 + 3},
        {R"(<Target Zone="BattlegroundColumn" Amount="fromtrigger"/>)", 4 * 5 + 3}, // the neutral cell of column 3
        {R"(<Target Zone="BattlegroundLine" Amount="fromtrigger"/>)", 2 * 5 + 4},   // the neutral cell of line 2
    };
    for (const Case& c : cases)
    {
        TargetInfo& step = Step(c.xml);
        step.AutoGenerateInput(data, false);
        ASSERT_EQ(step.GetBattlegroundPosInputs().Size(), 1u) << c.xml;
        EXPECT_EQ(step.GetBattlegroundPosInputs()[0]->GetID(), c.expectedID) << c.xml;
        EXPECT_FALSE(step.IsReady()) << c.xml;
    }
}

TEST_F(TargetInfoInputTest, TakingTheTopCardsTakesFewerWhenTheZoneHoldsFewer)
{
    FillLibrary({"Only"});
    TargetInfo& two = Step(R"(<Target Zone="Library" Side="Friendly" Amount="2" AutoTakeFirstInputs="True"/>)");
    two.AutoGenerateInput(TransactionTargetInfoData(), false);
    EXPECT_EQ(NamesOf(two.GetCardInputs()), Names{"Only"});
    EXPECT_FALSE(two.IsReady());

    FillLibrary({"Second", "Top"});
    TargetInfo& topTwo = Step(R"(<Target Zone="Library" Side="Friendly" Amount="2" AutoTakeFirstInputs="True"/>)");
    topTwo.AutoGenerateInput(TransactionTargetInfoData(), false);
    EXPECT_EQ(NamesOf(topTwo.GetCardInputs()), (Names{"Top", "Second"}));
    EXPECT_TRUE(topTwo.IsReady());
}

// [Chosen inputs]

TEST_F(TargetInfoInputTest, ASecondDifferentOptionIsReportedAndTaken)
{
    TargetInfo& step = Step(R"(<Target Zone="None"><Effect Type="ChoiceOption"/><Subgroup>
                                 <Target Zone="None"><Option Value="0"/></Target>
                                 <Target Zone="None"><Option Value="1"/></Target></Subgroup></Target>)");
    step.PostLoad();
    EXPECT_TRUE(step.AddInput(S32(0)));
    RecordingAssertHandler asserts;
    EXPECT_TRUE(step.AddInput(S32(1)));
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"m_option == -1 || sOption == m_option"});
    EXPECT_EQ(step.GetCurrentOption(), 1);
}

TEST_F(TargetInfoInputTest, AnInvalidOptionIsTakenOnlyFromARemotePlayerOnAHostThatDrawsNoCards)
{
    TargetInfo& step = Step(R"(<Target Zone="None"><Effect Type="ChoiceOption"/><Subgroup>
                                 <Target Zone="None"><Option Value="0"/></Target></Subgroup></Target>)");
    step.PostLoad();
    EXPECT_FALSE(step.AddInput(S32(5))); // the host draws cards
    m_Duel.Handler().SetDrawCardEnabled(false);
    EXPECT_FALSE(step.AddInput(S32(5))); // the local player is active
    m_Duel.Controller().SetActivePlayer(Player_2, true);
    EXPECT_TRUE(step.AddInput(S32(5)));
    EXPECT_EQ(step.GetCurrentOption(), 5);
    EXPECT_TRUE(step.IsReady());
}

TEST_F(TargetInfoInputTest, ACardStepTakesValidCardsUntilItsAmountAndNamesTheUnitToAffect)
{
    CardUnit* const first = Place("First", Player_2, 1, 0);
    CardUnit* const second = Place("Second", Player_2, 1, 1);
    CardUnit* const mine = Place("Mine", Player_1, 2, 0);
    TargetInfo& step = Step(R"(<Target Zone="Battleground" Side="Enemy" Amount="2"/>)");
    EXPECT_FALSE(step.AddInput(mine, false)); // not an enemy
    EXPECT_FALSE(step.AddInput(first, false));
    EXPECT_EQ(step.GetParentList()->GetCardToAffect(), first);
    EXPECT_FALSE(step.AddInput(first, false)); // no duplicate
    EXPECT_TRUE(step.AddInput(second, false));
    EXPECT_EQ(step.GetParentList()->GetCardToAffect(), second);
    EXPECT_FALSE(step.AddInput(mine, true)); // unchecked: a third card, no longer the amount
    EXPECT_EQ(NamesOf(step.GetCardInputs()), (Names{"First", "Second", "Mine"}));

    // A step with options takes no card.
    TargetInfo& choice = Step(R"(<Target Zone="Battleground"><Effect Type="ChoiceOption"/><Subgroup>
                                   <Target Zone="None"><Option Value="0"/></Target></Subgroup></Target>)");
    choice.PostLoad();
    EXPECT_FALSE(choice.AddInput(first, true));
    EXPECT_TRUE(choice.GetCardInputs().IsEmpty());

    // A card sent to the graveyard is shown to both players, taken or not.
    TargetInfo& burial = Step(R"(<Target Zone="Battleground" Side="Friendly" Amount="1">
                                   <Effect Type="MoveCardTo" Destination="Graveyard"/></Target>)");
    EXPECT_FALSE(burial.AddInput(first, false));
    EXPECT_TRUE(first->IsKnown(Player_1));
    EXPECT_TRUE(first->IsKnown(Player_2));
}

TEST_F(TargetInfoInputTest, ReorderPutsTheFirstChosenCardOnTopAndAsksForTheRest)
{
    FillLibrary({"A", "B", "C"});
    Library& library = m_Duel.GetPlayer(Player_1).GetLibrary();
    TargetInfo& step = Step(R"(<Target Zone="Library" Side="Friendly" Amount="2"><Effect Type="Reorder"/></Target>)");
    EXPECT_FALSE(step.AddInput(library.GetCardFromTop(2), false)); // A
    EXPECT_EQ(m_Duel.Handler().Lines("UpdateTransaction").size(), 1u);
    EXPECT_TRUE(step.AddInput(library.GetCardFromTop(2), false)); // B, now under A
    EXPECT_EQ(NamesOf(library.GetAllCards()), (Names{"C", "B", "A"}));
    EXPECT_EQ(m_Duel.Handler().Lines("UpdateTransaction").size(), 1u);
}

TEST_F(TargetInfoInputTest, ClearingForgetsEveryInputAndTheSelection)
{
    CardUnit* const unit = Place("Unit", Player_2, 1, 0);
    CardUnit* const onCell = Place("OnCell", Player_2, 1, 1);
    TargetInfo& cards = Step(R"(<Target Zone="Battleground" Amount="1"/>)");
    TargetInfo& cells = Step(R"(<Target Zone="BattlegroundPosition" Amount="1"/>)");
    cards.AddInput(unit, false);
    cells.AddInput(onCell->GetBattlegroundPosition());
    cards.SetCardsSelected(true);
    cells.SetCardsSelected(true);
    EXPECT_TRUE(unit->GetSelected());
    EXPECT_TRUE(onCell->GetSelected());
    m_Owner->GetTargetInfoList().ClearInput();
    EXPECT_FALSE(unit->GetSelected());
    EXPECT_FALSE(onCell->GetSelected());
    EXPECT_TRUE(cards.GetCardInputs().IsEmpty());
    EXPECT_TRUE(cells.GetBattlegroundPosInputs().IsEmpty());
    EXPECT_FALSE(cards.IsReady());
    EXPECT_EQ(m_Owner->GetTargetInfoList().GetCardToAffect(), nullptr);
}
