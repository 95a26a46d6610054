// DuelEncounter: rulekeep-duel's side of a campaign encounter. It finds the
// encounter in the mission list, names the duel's decks, prints the set-up the
// encounter's rules made, advances the tutorial every frame and records what
// the tutorial asks of the host: helper calls, the running step and the
// blocking state, one line each. It plays the encounter's player as a user
// following the helpers on the screen they were drawn for, and in scripted
// mode the second player from the lesson's script. The tutorial's host
// handlers are plain functions, so they reach the one encounter being played
// through a static.
#pragma once

#include "DuelScript.h"

#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

#include <ostream>
#include <string>
#include <vector>

class Mission;
class Tutorial;

namespace RulekeepDuel
{
class DuelEncounter
{
public:
    explicit DuelEncounter(std::ostream& out);
    // Withdraws the tutorial handlers it registered.
    ~DuelEncounter();
    DuelEncounter(const DuelEncounter&) = delete;
    DuelEncounter& operator=(const DuelEncounter&) = delete;

    // Finds the encounter by name once the persistent managers run; false
    // with a message when the mission list holds no encounter of that name.
    bool Select(const std::string& name, std::string& error);
    Vimble::U32 GetID() const { return m_ID; }
    // The deck file a side plays: the opponent's is the encounter's, the
    // player's the encounter's when it forces one, else ownDeck.
    std::string GetDeck(EPlayers side, const std::string& ownDeck) const;

    // After Quill_NewGame, which selected the encounter and its rules: the
    // tutorial starts again from its first step, the handlers record, and
    // scripted mode is switched as asked, with the script the encounter names
    // ("SCRIPT <name> refused: <reason>" when it cannot be read). Prints
    // "ENCOUNTER <name> rules=... steps=<count>".
    void Begin(bool scripted);
    // After the mulligan phase started (the rules are applied): "FIRST
    // <player>", each side's "HAND"  and "LIFE", then every occupied cell
    // ("CELL <line>,<column> <card> <side>") and every locked one ("LOCKED
    // <line>,<column>").
    void PrintSetUp() const;
    // Once per frame: advances the tutorial and prints what changed.
    void Update();
    // A dialog was shown since the last call (the player would acknowledge it).
    bool TakeShownDialog();
    // One move of the encounter's players, true when one clicked. While the
    // tutorial keeps the end of the turn closed, the first player does what
    // the helpers show: it picks up the open card (of its hand, its hero or
    // the events in play) that an arrow points at or a highlight frames, else
    // the first open one; then it offers the open transaction, one a frame,
    // what the arrows point at ("click o<option>", the cards on a cell, then
    // the cell), what the highlights frame, then every cell and card of the
    // board in order, until the transaction ends. It gives a step up after
    // MaxStepClicks clicks. In scripted mode the second player makes its
    // script's moves of the turn in its action phase ("SCRIPT missing <move>"
    // when a named card is not where the move says).
    bool FollowTutorial();
    // The tutorial has steps and its last one has ended.
    bool IsTutorialDone() const { return m_TutorialDone; }
    // Leaves scripted mode once the tutorial is done, as the game does when
    // its script ends ("SCRIPTED off"); the encounter's end-game condition
    // may then end the duel.
    void EndScript();

private:
    static void OnDialog(const Vimble::F32& x, const Vimble::F32& y, const char* text, const Vimble::U32& startID,
                         bool modal, const Vimble::U32& textID, bool pauseRetaliate);
    static void OnArrow(const Vimble::F32& fromX, const Vimble::F32& fromY, const Vimble::F32& toX,
                        const Vimble::F32& toY);
    static void OnCorner(const Vimble::F32& fromX, const Vimble::F32& fromY, const Vimble::F32& toX,
                         const Vimble::F32& toY);
    static void OnClear();

    const Mission* Encounter() const;
    // "STEP <name> done" when the running step ended, "STEP <name>" when one
    // started; called before each helper line so that lines keep their order.
    void SyncStep();
    // "BLOCK none", or "BLOCK input" with " end-turn", " board" and the open
    // cards of the first player's hand, its hero and the events in play
    // (" open=a,b"), when it changed.
    void SyncBlocking();

    // The first player's move, and the second player's scripted one.
    bool FollowHelpers();
    bool PlayScript();
    // The first player's two kinds of move: picking up a card, and offering
    // the open transaction its next input.
    bool PickUpCard();
    bool FeedTransaction();

    // What the helpers drew since they were last cleared, in screen units.
    struct Arrow
    {
        Vimble::F32 m_FromX, m_FromY, m_ToX, m_ToY;
    };
    struct Box
    {
        Vimble::F32 m_Left, m_Top, m_Right, m_Bottom;
    };

    static constexpr Vimble::U32 MaxStepClicks = 64;
    static DuelEncounter* ms_Playing;

    std::ostream& m_Out;
    Vimble::U32 m_ID = 0;
    bool m_Scripted = false;
    const Tutorial* m_Running = nullptr;
    const Tutorial* m_LastStarted = nullptr;
    bool m_TutorialDone = false;
    bool m_DialogShown = false;
    // The next board input offered to the open transaction.
    Vimble::U32 m_NextInput = 0;
    // The first player's clicks for the running step, which it gives up
    // after MaxStepClicks.
    Vimble::U32 m_StepClicks = 0;
    std::string m_Blocking = "none";
    std::vector<Arrow> m_Arrows;
    std::vector<Box> m_Highlights;
    DuelScript m_Script;
};
} // namespace RulekeepDuel
