// Campaign encounters played by rulekeep-duel's host: the encounter's decks
// and rules set the duel up, its win conditions end it, and a scripted
// tutorial's steps, helpers and blocks reach the host in order.
#include "DuelHost.h"
#include "DuelOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using RulekeepDuel::DuelHost;
using RulekeepDuel::DuelOptions;

namespace
{
struct Played
{
    int m_Status = -1;
    std::vector<std::string> m_Lines;
};

// Plays one duel of the arguments and keeps its output lines that begin with
// one of the prefixes.
Played Play(const std::vector<std::string>& arguments, const std::vector<std::string>& prefixes)
{
    DuelOptions options;
    std::string error;
    EXPECT_TRUE(RulekeepDuel::ParseDuelOptions(arguments, options, error)) << error;
    std::ostringstream out;
    std::ostringstream log;
    DuelHost host(out, log);
    Played played;
    played.m_Status = host.Run(options);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
    {
        for (const std::string& prefix : prefixes)
        {
            if (line.compare(0, prefix.size(), prefix) == 0)
            {
                played.m_Lines.push_back(line);
                break;
            }
        }
    }
    return played;
}

// The steps of a scripted lesson's lines in the order they started, each
// ended before the next; a step's helper drawn after its blocking line fails
// the test.
std::vector<std::string> StepsRunWithTheirBlockingAfterTheirHelpers(const Played& played)
{
    std::vector<std::string> started;
    std::string running;
    bool blocked = false; // the running step's blocking was printed
    for (const std::string& line : played.m_Lines)
    {
        if (line.compare(0, 5, "STEP ") == 0)
        {
            const std::string name = line.substr(5);
            if (!running.empty() && name == running + " done")
            {
                running.clear();
                continue;
            }
            EXPECT_EQ(running, "") << line;
            running = name;
            started.push_back(name);
            blocked = false;
        }
        else if (line.compare(0, 6, "BLOCK ") == 0)
            blocked = !running.empty();
        else if (line.compare(0, 7, "HELPER ") == 0 && line != "HELPER clear")
        {
            EXPECT_FALSE(blocked) << "a helper after its step's blocking: " << line;
        }
    }
    EXPECT_EQ(running, "");
    return started;
}
} // namespace

TEST(DuelEncounterTest, TheMissionOptionsAreReadOrRefused)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
        std::string mission;
        bool scripted;
    };
    const Case cases[] = {
        {{}, "", "", false},
        {{"--mission", "C1M0E1", "--scripted"}, "", "C1M0E1", true},
        {{"--scripted", "--mission", "C1M4E2"}, "", "C1M4E2", true},
        {{"--mission"}, "--mission needs a value", "", false},
        {{"--mission", ""}, "bad value for --mission: ", "", false},
        {{"--scripted"}, "--scripted needs --mission", "", false},
    };
    for (const Case& c : cases)
    {
        DuelOptions options;
        std::string error;
        EXPECT_EQ(RulekeepDuel::ParseDuelOptions(c.arguments, options, error), c.error.empty()) << c.error;
        EXPECT_EQ(error, c.error);
        if (c.error.empty())
        {
            EXPECT_EQ(options.m_Mission, c.mission);
            EXPECT_EQ(options.m_Scripted, c.scripted);
        }
    }
}

TEST(DuelEncounterTest, AnEncountersRulesSetTheDuelUpAndItsWinConditionEndsItOnItsTurn)
{
    struct Case
    {
        const char* m_Mission;
        int m_Status;
        std::vector<std::string> m_Lines;
    };
    const Case cases[] = {
        // The first player wins when its sixth turn begins.
        {"C1M4E2",
         DuelHost::Exit_EndedByTheRules,
         {"ENCOUNTER C1M4E2 rules=HoldThePass steps=0", "FIRST Player_1",
          "GAME END winner=Player_1 turns=11 reason=rules"}},
        // It loses when its ninth begins.
        {"C1M2E4",
         DuelHost::Exit_EndedByTheRules,
         {"ENCOUNTER C1M2E4 rules=EightTurnSiege steps=0", "FIRST Player_1",
          "GAME END winner=Player_2 turns=17 reason=rules"}},
        // The raiders start; a watchtower stands on their side before the
        // rubble of the cell in front of it, and nobody wins.
        {"C1M4E4",
         DuelHost::Exit_TurnLimit,
         {"ENCOUNTER C1M4E4 rules=RaidersStrikeFirst,RuinedWatchtower steps=0", "FIRST Player_2",
          "CELL 0,2 Bui_Neu_001 Player_2", "LOCKED 1,2", "GAME END winner=None turns=20 reason=max-turns"}},
        // The ford floods the second column of both sides.
        {"C1M1E3",
         DuelHost::Exit_TurnLimit,
         {"ENCOUNTER C1M1E3 rules=FloodedFord steps=0", "FIRST Player_1", "LOCKED 0,1", "LOCKED 1,1", "LOCKED 2,1",
          "LOCKED 3,1", "GAME END winner=None turns=20 reason=max-turns"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Mission);
        const Played played = Play({"--mission", c.m_Mission, "--max-turns", "20", "--quiet"},
                                   {"ENCOUNTER", "FIRST", "CELL", "LOCKED", "GAME END", "STEP", "BLOCK"});
        EXPECT_EQ(played.m_Status, c.m_Status);
        EXPECT_EQ(played.m_Lines, c.m_Lines);
    }
}

TEST(DuelEncounterTest, AnUnknownEncounterIsAnError)
{
    DuelOptions options;
    options.m_Mission = "C9M9E9";
    std::ostringstream out;
    std::ostringstream log;
    DuelHost host(out, log);
    EXPECT_EQ(host.Run(options), DuelHost::Exit_Error);
    EXPECT_EQ(out.str(), "");
    const std::string message = "rulekeep-duel: no encounter named C9M9E9 in the mission list\n";
    ASSERT_GE(log.str().size(), message.size());
    EXPECT_EQ(log.str().substr(log.str().size() - message.size()), message);
}

TEST(DuelEncounterTest, AScriptedLessonRunsEveryStepToItsLastAndThenEnds)
{
    const Played played = Play({"--mission", "C1M0E1", "--scripted", "--quiet"},
                               {"ENCOUNTER", "STEP", "HELPER", "BLOCK", "SCRIPT", "GAME END"});
    const std::vector<std::string> expected = {
        "ENCOUNTER C1M0E1 rules=FirstLessonHand,FirstLessonTutorHand,LessonComplete steps=11 scripted",
        // Each dialog is acknowledged at the next frame; a modal dialog without a
        // text id blocks input, the lesson's unblock helpers open parts of it.
        "STEP C1M0E1_Welcome",
        "HELPER dialog 0.5 0.3 start=1 modal=1 text-id=0 pause-retaliate=0 \"Welcome to the hearth, apprentice. A duel "
        "is a conversation between two heroes: first you listen, then you answer.\"",
        "BLOCK input end-turn board open=",
        "HELPER clear",
        "STEP C1M0E1_Welcome done",
        "STEP C1M0E1_YourHand",
        "HELPER dialog 0.5 0.55 start=2 modal=1 text-id=0 pause-retaliate=0 \"These are the cards in your hand. Only "
        "you can see them.\"",
        "HELPER highlight 0.2 0.8 0.8 0.98",
        "HELPER clear",
        "STEP C1M0E1_YourHand done",
        "STEP C1M0E1_Resources",
        "HELPER dialog 0.62 0.6 start=3 modal=1 text-id=0 pause-retaliate=0 \"Every card has a cost. Your resources "
        "grow a little each turn; here is what you can spend now.\"",
        "HELPER arrow 0.9 0.7 0.9 0.8",
        "HELPER clear",
        "STEP C1M0E1_Resources done",
        "STEP C1M0E1_DeployMilitia",
        "HELPER dialog 0.5 0.3 start=4 modal=1 text-id=0 pause-retaliate=0 \"Take the Village Militia from your hand "
        "and place it on a cell of your front line.\"",
        "HELPER arrow 0.35 0.86 0.45 0.58",
        // The lesson opens the card it asks for, dealt from the lesson's deck.
        "BLOCK input end-turn open=Cre_Neu_001",
        "HELPER clear",
        "STEP C1M0E1_DeployMilitia done",
        "STEP C1M0E1_EndTurn",
        "HELPER dialog 0.7 0.4 start=5 modal=1 text-id=51005 pause-retaliate=0 \"Your militia stands ready. Nothing "
        "else is worth doing this turn: end it with this button.\"",
        "HELPER arrow 0.83 0.52 0.93 0.52",
        "BLOCK none",
        "HELPER clear",
        "STEP C1M0E1_EndTurn done",
        "STEP C1M0E1_TutorAnswers",
        "HELPER dialog 0.5 0.15 start=0 modal=0 text-id=51006 pause-retaliate=0 \"Now Maelis plays. Watch what she "
        "does with her turn.\"",
        "HELPER highlight 0.3 0.24 0.7 0.48",
        "HELPER clear",
        "STEP C1M0E1_TutorAnswers done",
        // The tutor's script plays her scout on her front line, then her turn ends.
        "STEP C1M0E1_Destiny",
        "HELPER dialog 0.5 0.3 start=7 modal=1 text-id=0 pause-retaliate=0 \"Fortunes ask for destiny, and Tharka has "
        "none yet. Once a turn she can raise one of her levels: touch her, then choose destiny.\"",
        "HELPER arrow 0.1 0.74 0.1 0.84",
        "HELPER arrow 0.43 0.37 0.33 0.37",
        // The player touches the hero the arrow points at, then the destiny
        // option the second arrow points at.
        "BLOCK input end-turn board open=Her_Skr_002",
        "HELPER clear",
        "STEP C1M0E1_Destiny done",
        "STEP C1M0E1_Fortune",
        "HELPER dialog 0.5 0.3 start=8 modal=1 text-id=0 pause-retaliate=0 \"Fortunes bend luck your way. Pick up "
        "Lucky Find and play it: it pays for more than it costs.\"",
        "HELPER arrow 0.45 0.7 0.45 0.8",
        "HELPER arrow 0.43 0.25 0.33 0.25",
        // The fortune is played with the confirm button the arrow points at.
        "BLOCK input end-turn board open=For_Neu_001",
        "HELPER clear",
        "STEP C1M0E1_Fortune done",
        "STEP C1M0E1_Firebolt",
        "HELPER dialog 0.5 0.3 start=9 modal=1 text-id=0 pause-retaliate=0 \"A spell acts at once and is gone. Pick up "
        "Firebolt: it will burn her new creature.\"",
        "HELPER arrow 0.35 0.7 0.35 0.8",
        "BLOCK input end-turn board open=Spe_Fir_001",
        "HELPER clear",
        "STEP C1M0E1_Firebolt done",
        "STEP C1M0E1_ChooseTarget",
        "HELPER dialog 0.5 0.15 start=10 modal=1 text-id=0 pause-retaliate=0 \"Now touch the creature you want to "
        "burn.\"",
        "HELPER highlight 0.3 0.24 0.7 0.48",
        // Every card is open; the player burns the scout the highlight frames.
        "BLOCK input end-turn open=Spe_Fir_001,Cre_Skr_001,Cre_Neu_002,Cre_Neu_012,Bui_Neu_002,Cre_Neu_005,"
        "Her_Skr_002,Eve_Neu_002,Eve_Neu_005",
        "HELPER clear",
        "STEP C1M0E1_ChooseTarget done",
        "STEP C1M0E1_OnYourOwn",
        "HELPER dialog 0.5 0.3 start=11 modal=1 text-id=0 pause-retaliate=0 \"That is all the hearth can teach today. "
        "Finish the duel your own way.\"",
        "BLOCK input open=Cre_Skr_001,Cre_Neu_002,Cre_Neu_012,Bui_Neu_002,Cre_Neu_005,Her_Skr_002,Eve_Neu_002,"
        "Eve_Neu_005",
        "HELPER clear",
        "STEP C1M0E1_OnYourOwn done",
        "BLOCK none",
        // The script ends with its last step, and the lesson's end condition ends
        // the duel.
        "SCRIPTED off",
        "GAME END winner=Player_1 turns=4 reason=rules",
    };
    EXPECT_EQ(played.m_Lines, expected);
    EXPECT_EQ(played.m_Status, DuelHost::Exit_EndedByTheRules);
}

TEST(DuelEncounterTest, TheOtherScriptedLessonsRunEveryStepInOrderWithTheBlockingAfterTheHelpers)
{
    struct Case
    {
        const char* m_Mission;
        std::vector<std::string> m_Steps;
        const char* m_End;
        int m_Status;
    };
    const char* const lessonComplete = "GAME END winner=Player_1 turns=4 reason=rules";
    const Case cases[] = {
        // The tutor's script attacks the sellsword with the scout her rules
        // put on the board; the retaliation opens the next step.
        {"C1M0E2",
         {"C1M0E2_FrontLine", "C1M0E2_Sellsword", "C1M0E2_EndTurn", "C1M0E2_Retaliation", "C1M0E2_StoneWall",
          "C1M0E2_OnYourOwn"},
         lessonComplete,
         DuelHost::Exit_EndedByTheRules},
        // The player pays the festival in play to afford its shooter.
        {"C1M0E3",
         {"C1M0E3_Seasons", "C1M0E3_HarvestFestival", "C1M0E3_Festival", "C1M0E3_Crossbowman", "C1M0E3_EndTurn",
          "C1M0E3_TheirSeason", "C1M0E3_Drought", "C1M0E3_OnYourOwn"},
         lessonComplete,
         DuelHost::Exit_EndedByTheRules},
        // The tutor's script moves her boars up, which opens the siege step.
        {"C1M0E4",
         {"C1M0E4_Barracks", "C1M0E4_Build", "C1M0E4_Placement", "C1M0E4_EndTurn", "C1M0E4_Siege", "C1M0E4_OnYourOwn"},
         lessonComplete,
         DuelHost::Exit_EndedByTheRules},
        // No script: the player raises its hero's might, places a shooter and
        // heals it.
        {"C1M0E5",
         {"C1M0E5_Rubble", "C1M0E5_Might", "C1M0E5_Ranged", "C1M0E5_EndTurn", "C1M0E5_Heal", "C1M0E5_OnYourOwn"},
         lessonComplete,
         DuelHost::Exit_EndedByTheRules},
        // The graduation's one step opens everything; no rule ends the duel
        // that follows, an ordinary one.
        {"C1M0E6", {"C1M0E6_Graduation"}, "GAME END winner=None turns=4 reason=max-turns", DuelHost::Exit_TurnLimit},
    };
    for (const Case& c : cases)
    {
        // Seed 7 opens on a drought unless the lesson fixes its seasons.
        for (const char* seed : {"1", "7"})
        {
            SCOPED_TRACE(std::string(c.m_Mission) + " seed " + seed);
            const Played played =
                Play({"--mission", c.m_Mission, "--scripted", "--quiet", "--max-turns", "4", "--seed", seed},
                     {"STEP", "HELPER", "BLOCK", "SCRIPT", "GAME END"});
            EXPECT_EQ(StepsRunWithTheirBlockingAfterTheirHelpers(played), c.m_Steps);
            ASSERT_GE(played.m_Lines.size(), 2u);
            EXPECT_EQ(played.m_Lines[played.m_Lines.size() - 2], "SCRIPTED off");
            EXPECT_EQ(played.m_Lines.back(), c.m_End);
            EXPECT_EQ(played.m_Status, c.m_Status);
        }
    }
}

TEST(DuelEncounterTest, StartingHandAndStartingLifeRulesShapeTheOpening)
{
    struct Case
    {
        const char* m_Mission;
        // The first cards of the first player's hand, and its size.
        std::vector<std::string> m_HandStart;
        std::size_t m_HandSize;
        std::vector<std::string> m_Life;
    };
    const Case cases[] = {
        // Both lesson cards open a hand of six; the apprentice is hardier.
        {"C1M0E2", {"Cre_Neu_002", "Cre_Neu_005"}, 6, {"LIFE Player_1 25", "LIFE Player_2 20"}},
        // Three lesson cards in a hand of five.
        {"C1M0E1", {"Cre_Neu_001", "Spe_Fir_001", "For_Neu_001"}, 5, {"LIFE Player_1 20", "LIFE Player_2 20"}},
        // No hand rule; the warden starts wounded, the player's own hero (of
        // the first starter deck) as its card says.
        {"C1M2E1", {}, 6, {"LIFE Player_1 22", "LIFE Player_2 12"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Mission);
        const Played played =
            Play({"--mission", c.m_Mission, "--max-turns", "1", "--quiet"}, {"HAND Player_1", "LIFE"});
        ASSERT_EQ(played.m_Lines.size(), 3u);
        std::vector<std::string> hand;
        std::istringstream names(played.m_Lines[0].substr(std::string("HAND Player_1 ").size()));
        for (std::string name; std::getline(names, name, ',');)
            hand.push_back(name);
        EXPECT_EQ(hand.size(), c.m_HandSize);
        hand.resize(std::min(hand.size(), c.m_HandStart.size()));
        EXPECT_EQ(hand, c.m_HandStart);
        EXPECT_EQ(std::vector<std::string>(played.m_Lines.begin() + 1, played.m_Lines.end()), c.m_Life);
    }
}
