// The board's global effects: the order in which they are evaluated, when
// they end, and how the passive ones follow the cards in play.
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/battleground/GlobalEffect.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Vimble::U32;

namespace
{
class BattlegroundGlobalEffectsTest : public ::testing::Test
{
protected:
    // A global step of a new spell of player: lasting for duration, needing
    // activation or not, and with the given switches ("EvaluateLast" ...).
    TargetInfo& Step(const char* name, Cards::Duration duration, bool activated, const std::string& switches = "",
                     EPlayers player = Player_1)
    {
        CardSpell* const card = m_Duel.Make<CardSpell>(name, player, ++m_LastID);
        card->SetPriorityStamp(m_LastID);
        const std::string xml = std::string(R"(<Target Zone="Battleground" Amount="All" )") + switches +
                                (activated ? R"( NeedActivation="True")" : "") +
                                R"(><Effect Type="ModifyAttack" Duration=")" + DurationWord(duration) +
                                R"("/></Target>)";
        TargetInfo& step = m_Duel.AddStep(*card, xml);
        m_Names[&step] = name;
        return step;
    }

    static const char* DurationWord(Cards::Duration duration)
    {
        switch (duration)
        {
        case Cards::Duration_UntilEndOfTurn:
            return "UntilEndOfTurn";
        case Cards::Duration_UntilYourNextTurn:
            return "UntilYourNextTurn";
        case Cards::Duration_UntilPlaySpellThisTurn:
            return "UntilPlaySpellThisTurn";
        default:
            return "Permanent";
        }
    }

    std::vector<std::string> Activated()
    {
        std::vector<std::string> names;
        for (const GlobalEffect* record : Board().GetActivatedGlobalEffects())
            names.push_back(m_Names.at(record->GetSource()));
        return names;
    }

    std::vector<std::string> Passive()
    {
        std::vector<std::string> names;
        for (const TargetInfo* step : Board().GetPassiveGlobalEffects())
            names.push_back(m_Names.at(step));
        return names;
    }

    Battleground& Board() { return m_Duel.Board(); }

    RulekeepTest::DuelScope m_Duel;
    std::map<const TargetInfo*, std::string> m_Names;
    U32 m_LastID = 0;
};

constexpr Cards::Duration Permanent = Cards::Duration_Permanent;
} // namespace

TEST_F(BattlegroundGlobalEffectsTest, ANewEffectGoesInFrontOfTheEvaluateLastOnes)
{
    struct Case
    {
        const char* name;
        std::vector<bool> evaluateLast; // the list before, in order
        bool newEvaluatesLast;
        std::vector<std::string> order;
    } const cases[] = {
        {"two normal, two last", {false, false, true, true}, false, {"0", "new", "1", "2", "3"}},
        {"only last ones", {true}, false, {"new", "0"}},
        {"a last one is appended", {false, true}, true, {"0", "1", "new"}},
        {"no last one", {false, false}, false, {"0", "1", "new"}},
        {"empty", {}, false, {"new"}},
    };
    for (const Case& c : cases)
    {
        for (bool activated : {false, true})
        {
            Battleground& board = Board();
            board.DeleteBattleground();
            std::vector<TargetInfo*> steps;
            for (size_t index = 0; index < c.evaluateLast.size(); ++index)
            {
                TargetInfo& step = Step(std::to_string(index).c_str(), Permanent, activated,
                                        c.evaluateLast[index] ? R"(EvaluateLast="True")" : "");
                activated ? board.SetAsActivatedGlobalEffect(&step) : board.SetAsPassiveGlobalEffect(&step);
            }
            TargetInfo& added = Step("new", Permanent, activated, c.newEvaluatesLast ? R"(EvaluateLast="True")" : "");
            activated ? board.SetAsActivatedGlobalEffect(&added) : board.SetAsPassiveGlobalEffect(&added);
            EXPECT_EQ(activated ? Activated() : Passive(), c.order)
                << c.name << (activated ? " activated" : " passive");
        }
    }
}

TEST_F(BattlegroundGlobalEffectsTest, ActivatedEffectsEndWithTheirDurations)
{
    Quill& controller = m_Duel.Controller(); // Player_1 is active
    Battleground& board = Board();
    TargetInfoList none;
    const auto activate = [&](TargetInfo& step)
    { board.AddActivatedGlobalEffectsOfTargetInfoList(step.GetCard()->GetTargetInfoList()); };
    activate(Step("endOfTurn", Cards::Duration_UntilEndOfTurn, true));
    activate(Step("nextTurn", Cards::Duration_UntilYourNextTurn, true));
    activate(Step("enemyNextTurn", Cards::Duration_UntilYourNextTurn, true, "", Player_2));
    activate(Step("spell", Cards::Duration_UntilPlaySpellThisTurn, true));
    activate(Step("enemySpell", Cards::Duration_UntilPlaySpellThisTurn, true, "", Player_2));
    activate(Step("passive", Permanent, false)); // needs no activation: not activated
    EXPECT_EQ(Activated(), (std::vector<std::string>{"endOfTurn", "nextTurn", "enemyNextTurn", "spell", "enemySpell"}));

    // A unit played ends nothing; a spell ends the active player's.
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit");
    board.OnPostPlay(unit, Player_1);
    EXPECT_EQ(Activated().size(), 5u);
    CardSpell* const spell = m_Duel.Make<CardSpell>("Spell");
    board.OnPostPlay(spell, Player_1);
    EXPECT_EQ(Activated(), (std::vector<std::string>{"endOfTurn", "nextTurn", "enemyNextTurn", "enemySpell"}));

    // A turn ends: every end-of-turn and spell effect goes.
    board.OnTurnEnd();
    EXPECT_EQ(Activated(), (std::vector<std::string>{"nextTurn", "enemyNextTurn"}));
    // Only its controller's next turn ends a next-turn effect.
    controller.SetActivePlayer(Player_2, false);
    board.OnPreTurnBegin();
    EXPECT_EQ(Activated(), std::vector<std::string>{"nextTurn"});
    controller.SetActivePlayer(Player_1, false);
    board.OnPreTurnBegin();
    EXPECT_TRUE(Activated().empty());
}

TEST_F(BattlegroundGlobalEffectsTest, AnActivatedEffectIsHeldOnceForItsControllerAndPersistentOnesAgain)
{
    Battleground& board = Board();
    TargetInfo& step = Step("once", Permanent, true);
    TargetInfoList& steps = step.GetCard()->GetTargetInfoList();
    board.AddActivatedGlobalEffectsOfTargetInfoList(steps);
    board.AddActivatedGlobalEffectsOfTargetInfoList(steps);
    EXPECT_EQ(Activated(), std::vector<std::string>{"once"});
    EXPECT_TRUE(board.IsInActivatedGlobalEffectList(&step));
    // The copy is the board's own, without the transaction.
    const GlobalEffect* const record = board.GetActivatedGlobalEffects()[0];
    EXPECT_NE(record->GetEffect(), &step);
    EXPECT_EQ(record->GetEffect()->GetCard(), step.GetCard());
    EXPECT_EQ(record->GetController(), Player_1);

    // The same step under another controller counts as new.
    step.GetCard()->SetController(Player_2);
    EXPECT_FALSE(board.IsInActivatedGlobalEffectList(&step));
    board.AddActivatedGlobalEffectsOfTargetInfoList(steps);
    EXPECT_EQ(Activated(), (std::vector<std::string>{"once", "once"}));

    TargetInfo& persistent = Step("persistent", Permanent, true, R"(Persistent="True")");
    board.AddActivatedGlobalEffectsOfTargetInfoList(persistent.GetCard()->GetTargetInfoList());
    board.AddActivatedGlobalEffectsOfTargetInfoList(persistent.GetCard()->GetTargetInfoList());
    EXPECT_EQ(Activated(), (std::vector<std::string>{"once", "once", "persistent", "persistent"}));
}

TEST_F(BattlegroundGlobalEffectsTest, InsertingAListedEffectAgainIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    Battleground& board = Board();
    TargetInfo& step = Step("twice", Permanent, false);
    board.SetAsPassiveGlobalEffect(&step);
    board.SetAsPassiveGlobalEffect(&step);
    TargetInfo orphan;
    orphan.GetEffects().Duration = Permanent;
    board.SetAsActivatedGlobalEffect(&orphan);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"!IsInPassiveGlobalEffectList(pEffect) || "
                                                              "pEffect->IsPersistent()",
                                                              "pEffect->m_pCard"}));
    EXPECT_EQ(Passive(), (std::vector<std::string>{"twice", "twice"})); // reported, inserted all the same
}

TEST_F(BattlegroundGlobalEffectsTest, PassiveEffectsFollowTheCardsInPlayAndTheirStamps)
{
    Battleground& board = Board();
    CardManager* const cards = CardManager::Instance();
    TargetInfo& early = Step("early", Permanent, false);
    TargetInfo& late = Step("late", Permanent, false);
    TargetInfo& kept = Step("kept", Permanent, false, R"(Persistent="True")");
    TargetInfo& activated = Step("activated", Permanent, true);
    TargetInfo& option = Step("option", Permanent, false, "");
    option.SetOptionValue(1);
    for (TargetInfo* step : {&early, &late, &kept, &activated, &option})
    {
        board.AddCard(step->GetCard(), false);
        cards->AddCardInstance(step->GetCard(), false);
    }
    early.GetCard()->SetPriorityStamp(2);
    late.GetCard()->SetPriorityStamp(9);
    kept.GetCard()->SetPriorityStamp(5);
    board.PreTick();
    // The higher stamp first; one needing activation or of another option is
    // not passive.
    EXPECT_EQ(Passive(), (std::vector<std::string>{"late", "kept", "early"}));
    EXPECT_TRUE(early.GetCard()->HasActiveGlobalEffect());
    EXPECT_FALSE(early.GetCard()->HasActivableActiveGlobalEffect());
    EXPECT_FALSE(activated.GetCard()->HasActiveGlobalEffect());

    // Cards that leave play take their effects along, but for a persistent one.
    m_Duel.GetPlayer(Player_1).GetGraveyard().AddCard(late.GetCard(), false);
    m_Duel.GetPlayer(Player_1).GetGraveyard().AddCard(kept.GetCard(), false);
    board.PreTick();
    EXPECT_EQ(Passive(), (std::vector<std::string>{"kept", "early"}));
}

TEST_F(BattlegroundGlobalEffectsTest, ACardWhoseEffectActsIsInPlayOnceAndHeroesAndEventsStayOut)
{
    Battleground& board = Board();
    TargetInfo& step = Step("Spell", Permanent, false);
    Card* const spell = step.GetCard();
    TargetInfo& second = m_Duel.AddStep(
        *spell, R"(<Target Zone="Hero" Amount="All"><Effect Type="ModifyAttack" Duration="Permanent"/></Target>)");
    board.SetAsPassiveGlobalEffect(&step);
    board.SetAsPassiveGlobalEffect(&second);
    EXPECT_EQ(spell->GetLocation(), Cards::Loc_InPlay);
    EXPECT_EQ(board.GetAllCards().Size(), 1u);
    EXPECT_EQ(m_Duel.Handler().Lines("OnChangeCardHolder"), std::vector<std::string>{"OnChangeCardHolder Spell 32"});

    CardHero* const hero = m_Duel.Make<CardHero>("Hero", Player_1, 99);
    TargetInfo& heroStep = m_Duel.AddStep(
        *hero, R"(<Target Zone="Hero" Amount="All"><Effect Type="ModifyAttack" Duration="Permanent"/></Target>)");
    board.SetAsActivatedGlobalEffect(&heroStep);
    EXPECT_NE(hero->GetLocation(), Cards::Loc_InPlay);
}
