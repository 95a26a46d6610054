#include "rulekeep/player/Player.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/dllext/QuillPlayer.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/BuiltInDuel.h"
#include "support/DuelScope.h"
#include "support/Skirmish.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::BuiltInDuel;
using RulekeepTest::DuelScope;
using RulekeepTest::Skirmish;
using RulekeepTest::TestClock;
using Vimble::S32;
using Vimble::U32;

namespace
{
// "GENERIC ... ClickInfo" as the computer sends it: a left click of the card
// (by its entity id) and the option, nothing on the right button.
std::string ClickLine(EPlayers player, const Card* card, S32 option)
{
    const std::string named = card != nullptr ? "PGameEntity" + std::to_string(card->GetUniqueID()) : "P(null)";
    return "GENERIC SClickInfo U" + std::to_string(player) + " B1 U0 P(null) " + named + " I" +
           std::to_string(option) + " B0 U0 P(null) P(null) I-1\n";
}

// A skirmish whose first player, the one that acts, is a computer player, on
// a clock that starts before the duel.
class PlayerAITest : public ::testing::Test
{
protected:
    PlayerAITest() { Computer().SetAi(true); }

    Player& Computer() { return m_Board.First(); }
    const std::vector<std::string>& Sent() { return m_Board.m_Duel.Handler().Sent(); }
    // A spell of the computer player in its hand, with the step.
    CardSpell* SpellInHand(const char* name, U32 id, const std::string& step)
    {
        CardSpell* const spell = m_Board.m_Duel.Make<CardSpell>(name, Player_1, id);
        m_Board.m_Duel.AddStep(*spell, step);
        Computer().GetHand().AddCard(spell, false);
        return spell;
    }
    // The spell's play opened as a click would open it.
    void Open(CardSpell* spell)
    {
        Computer().AddTransaction(Computer().CreateTransaction(spell, &spell->GetTargetInfoList(), false));
        ASSERT_TRUE(Computer().HasCurrentTransaction());
    }
    // Waits out the longest delay, then decides.
    void Decide()
    {
        m_Clock.Advance(Player::InitialAIDelay + 1);
        Computer().ProcessAI();
    }

    TestClock m_Clock;
    Skirmish m_Board;
};
} // namespace

TEST(PlayerAIPacingTest, TheFirstWaitIsFiveSecondsAndEachTurnBeginsWithOneToOneAndAHalf)
{
    TestClock clock;
    DuelScope duel;
    duel.StartDuel(Player_Both, true, true);
    const Player& first = duel.GetPlayer(Player_1);
    const Player& second = duel.GetPlayer(Player_2);
    // Player_1's turn began: a wait of [1000, 1500) ms.
    clock.Advance(1000);
    EXPECT_FALSE(first.IsAIReady());
    clock.Advance(500);
    EXPECT_TRUE(first.IsAIReady());
    // Player_2 still waits the first wait of the duel.
    clock.Advance(Player::InitialAIDelay - 1500);
    EXPECT_FALSE(second.IsAIReady());
    clock.Advance(1);
    EXPECT_TRUE(second.IsAIReady());
}

TEST(PlayerAIPacingTest, EachDecisionDrawsTheNextWaitFromTheMainStream)
{
    TestClock clock;
    DuelScope duel;
    duel.StartDuel(Player_Both, true, false);
    Player& computer = duel.GetPlayer(Player_1);
    ClickInfo click;
    click.GetLeftButton().SetClicked(true);
    for (int decision = 0; decision < 8; ++decision)
    {
        const S32 draws = RandomGenerator::GetRandIntCallCount();
        computer.AiDecisionCallback(&click, false);
        EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), draws + 1);
        clock.Advance(1000);
        EXPECT_FALSE(computer.IsAIReady()) << decision;
        clock.Advance(500);
        EXPECT_TRUE(computer.IsAIReady()) << decision;
    }
    // Nothing to send: no wait is drawn.
    const S32 draws = RandomGenerator::GetRandIntCallCount();
    computer.AiDecisionCallback(nullptr, false);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), draws);
    EXPECT_TRUE(computer.IsAIReady());
}

TEST_F(PlayerAITest, NothingHappensBeforeTheWaitOrInAScriptedTutorial)
{
    SpellInHand("Gift", 40, R"(<Target Zone="None" Side="Friendly"><Effect Type="GainResources" Value="2"/></Target>)");
    m_Clock.Advance(Player::InitialAIDelay - 1);
    Computer().ProcessAI();
    EXPECT_TRUE(Sent().empty());
    TutorialManager::Instance()->SetScriptedMode(true);
    m_Clock.Advance(1);
    Computer().ProcessAI();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Computer().HasCurrentTransaction());
    TutorialManager::Instance()->SetScriptedMode(false);
}

TEST_F(PlayerAITest, AConfirmationIsAnsweredWithOptionZero)
{
    CardSpell* const gift =
        SpellInHand("Gift", 40, R"(<Target Zone="None" Side="Friendly"><Effect Type="GainResources" Value="2"/></Target>)");
    Open(gift);
    ASSERT_TRUE(Computer().GetCurrentTransaction()->MustConfirm());
    const S32 resources = Computer().GetResources();
    Decide();
    EXPECT_EQ(Sent(), std::vector<std::string>{ClickLine(Player_1, nullptr, 0)});
    EXPECT_FALSE(Computer().HasCurrentTransaction());
    EXPECT_EQ(Computer().GetResources(), resources + 2);
}

TEST_F(PlayerAITest, InChooseCardModeOneOfTheOfferedValidCardsIsDrawn)
{
    Library& library = Computer().GetLibrary();
    std::vector<const Card*> units;
    for (U32 index = 0; index < 3; ++index)
    {
        CardUnit* const unit = RulekeepTest::MakeUnit(m_Board.m_Duel, "Recruit", Player_1, {1, 1, 1});
        library.AddCard(unit, false);
        units.push_back(unit);
    }
    library.AddCard(m_Board.m_Duel.Make<CardSpell>("Scroll", Player_1, 41), false);
    CardSpell* const tutor = SpellInHand(
        "Tutor", 40,
        R"(<Target Zone="Library" Side="Friendly" Amount="1"><CardType Include="Unit"/>)"
        R"(<Effect Type="MoveCardTo" Destination="Hand"/></Target>)");
    Open(tutor);
    Decide(); // the library is shown: confirmed with option 0
    ASSERT_EQ(Sent().size(), 1u);
    ASSERT_TRUE(library.IsChooseCardMode());
    const S32 draws = RandomGenerator::GetRandIntCallCount();
    Decide();
    // One draw for the card among the three, one for the next wait.
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), draws + 2);
    ASSERT_EQ(Sent().size(), 2u);
    const Card* drawn = nullptr;
    for (const Card* const unit : units)
    {
        if (Sent()[1] == ClickLine(Player_1, unit, -1))
            drawn = unit;
    }
    ASSERT_NE(drawn, nullptr) << Sent()[1];
    EXPECT_EQ(drawn->GetLocation(), Cards::Loc_Hand);
}

TEST_F(PlayerAITest, WithoutAnyChoiceACancelableTransactionIsCancelledAndNothingIsSent)
{
    // Nothing in the graveyard answers the step, and the card never scored.
    Computer().GetGraveyard().AddCard(m_Board.m_Duel.Make<CardSpell>("Scroll", Player_1, 41), false);
    CardSpell* const raise = SpellInHand(
        "Raise", 40,
        R"(<Target Zone="Graveyard" Side="Friendly" Amount="1" MinAmount="1"><CardType Include="Unit"/>)"
        R"(<Effect Type="MoveCardTo" Destination="Hand"/></Target>)");
    Open(raise);
    PlayerTransaction* const play = Computer().GetCurrentTransaction();
    play->SetCancelDestination(Cards::Loc_Hand);
    ASSERT_TRUE(play->IsCancelable());
    Decide();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Computer().HasCurrentTransaction());
    EXPECT_EQ(raise->GetLocation(), Cards::Loc_Hand);
}

TEST_F(PlayerAITest, ATransactionItCannotCancelNorScoreTakesTheInputAForcedEndOfTurnWouldTake)
{
    CardUnit* const enemy = m_Board.UnitAt("Enemy", Player_2, {0, 0, 5}, 1, 1);
    CardSpell* const bolt = SpellInHand(
        "Bolt", 40,
        R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><CardType Include="Unit"/>)"
        R"(<Effect Type="Damage" Value="2"/></Target>)");
    Open(bolt);
    Computer().GetCurrentTransaction()->SetForced(true);
    ASSERT_FALSE(Computer().GetCurrentTransaction()->IsCancelable());
    Decide();
    EXPECT_EQ(Sent(), std::vector<std::string>{ClickLine(Player_1, enemy, -1)});
    EXPECT_FALSE(Computer().HasCurrentTransaction());
    EXPECT_EQ(enemy->GetDamage(), 2);
}

TEST_F(PlayerAITest, ABlockingCardOnTheBoardKeepsTheHandInIt)
{
    struct Case
    {
        const char* blocking;
        S32 earlierHandDecisions;
        bool handPlays;
    };
    const Case cases[] = {
        {"Nobody", 0, true},
        {Player::AIBlockingCards[0], 0, true},
        {Player::AIBlockingCards[0], 1, false},
        {Player::AIBlockingCards[1], 0, false},
        {Player::AIBlockingCards[2], 0, false},
    };
    CardUnit* const recruit = RulekeepTest::MakeUnit(m_Board.m_Duel, "Recruit", Player_1, {2, 1, 2});
    Computer().GetHand().AddCard(recruit, false);
    S32 column = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.blocking);
        // An enemy unit of that name, far from the computer's cells.
        CardUnit* const blocking = m_Board.UnitAt(c.blocking, Player_2, {0, 0, 5}, 0, column++);
        Quill& controller = m_Board.m_Duel.Controller();
        controller.Update();
        // A turn of its own begins: no hand decision yet.
        Computer().OnTurnBegin(0);
        controller.SetProcessingAI(true);
        for (S32 decision = 0; decision < c.earlierHandDecisions; ++decision)
            Computer().ProcessHand(TransactionTargetInfoData(), GameEntity::AIPass_Normal);
        const Card* const chosen = Computer().ProcessHand(TransactionTargetInfoData(), GameEntity::AIPass_Normal);
        controller.SetProcessingAI(false);
        EXPECT_EQ(chosen == recruit, c.handPlays);
        m_Board.m_Duel.Board().RemoveCard(blocking);
    }
}

// [Built-in cards]

namespace
{
class PlayerAIBuiltInTest : public ::testing::Test
{
protected:
    PlayerAIBuiltInTest()
    {
        m_Duel.Start();
        Computer().SetAi(true);
    }
    Player& Computer() { return m_Duel.Duel().GetPlayer(Player_1); }
    const std::vector<std::string>& Sent() { return m_Duel.Handler().Sent(); }
    // Waits out the longest delay, then decides through the exported entry.
    void Decide()
    {
        m_Duel.Clock().Advance(Player::InitialAIDelay + 1);
        Quill_Player_ProcessAI();
        EXPECT_FALSE(m_Duel.Duel().Controller().IsProcessingAI());
    }

    BuiltInDuel m_Duel;
};
} // namespace

TEST_F(PlayerAIBuiltInTest, TheHeroChoosesItsOptionItselfAndThatIsTheCallsOnlyClick)
{
    CardHero* const hero = m_Duel.Duel().Board().GetHeroCard(Player_1);
    const size_t before = Sent().size();
    Decide();
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), ClickLine(Player_1, hero, -1));
    ASSERT_NE(Computer().GetCurrentTransaction(), nullptr);
    ASSERT_EQ(Computer().GetCurrentTransaction()->GetCard(), hero);
    Decide();
    ASSERT_EQ(Sent().size(), before + 2);
    ASSERT_GE(hero->GetLastOption(), 0);
    EXPECT_EQ(Sent().back(), ClickLine(Player_1, nullptr, hero->GetLastOption()));
}

TEST_F(PlayerAIBuiltInTest, AnOptionCardIsAnsweredWithOptionZeroWhereItsStepTakesIt)
{
    Card* callToArms = nullptr;
    for (const Cards::Location zone : {Cards::Loc_Hand, Cards::Loc_Library})
        callToArms = callToArms ? callToArms : m_Duel.FindCard(Player_1, zone, "For_Qrn_002");
    ASSERT_NE(callToArms, nullptr);
    if (callToArms->GetLocation() == Cards::Loc_Library)
    {
        Computer().GetLibrary().RemoveCard(callToArms);
        Computer().GetHand().AddCard(callToArms, false);
    }
    Computer().SetResources(10);
    Computer().AddTransaction(Computer().CreateTransaction(callToArms, &callToArms->GetTargetInfoList(), false));
    ASSERT_TRUE(Computer().HasCurrentTransaction());
    const size_t before = Sent().size();
    Decide();
    ASSERT_EQ(Sent().size(), before + 1);
    EXPECT_EQ(Sent().back(), ClickLine(Player_1, nullptr, 0));
    // The creature step of the option takes no option: a card of the hand.
    Decide();
    ASSERT_EQ(Sent().size(), before + 2);
    const CardVector& hand = Computer().GetHand().GetAllCards();
    bool handCard = false;
    for (U32 index = 0; index < hand.Size(); ++index)
        handCard = handCard || Sent().back() == ClickLine(Player_1, hand[index], -1);
    EXPECT_TRUE(handCard) << Sent().back();

}
