// DuelHost: plays one duel through the rules library's exported functions,
// as a game host must (engine, callbacks, seeds, decks, mulligan, start,
// actions, end, shutdown, in the library's calling order), without a screen.
// The computer drives the players asked for; any other player ends each of
// its phases at once. Every command line the library sends is printed as
// "SEND <line>", and the duel ends with the heroes' hit points left
// ("HEROES Player_1=<hp> Player_2=<hp>") and one line "GAME END winner=
// <Player_1|Player_2|Draw|None> turns=<T> reason=<rules|surrender|max-turns|
// stalled>".
// An encounter of the mission list adds its own lines (DuelEncounter), and
// its player acknowledges each tutorial dialog and ends a turn only when the
// tutorial lets it. Time is a StepClock, so runs are fast and repeat exactly.
// Single-threaded.
#pragma once

#include "DuelEncounter.h"
#include "DuelOptions.h"
#include "StepClock.h"

#include "rulekeep/dllsupport/LogInterface.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"

#include <memory>
#include <ostream>
#include <string>

namespace RulekeepDuel
{
class DuelHost : public QuillCallbackHandler, public LogInterface
{
public:
    // Exit statuses of Run.
    static constexpr int Exit_EndedByTheRules = 0;
    static constexpr int Exit_Error = 1;
    static constexpr int Exit_TurnLimit = 2;
    // An encounter's duel waited on its tutorial, or a computer side sent
    // nothing, for StallFrames frames.
    static constexpr int Exit_Stalled = 3;
    static constexpr Vimble::U32 StallFrames = 400;
    // The clock's step per frame of the host, in milliseconds.
    static constexpr Vimble::U32 FrameMilliseconds = 250;

    // Commands and the end go to out; the library's log lines to log unless
    // the options ask for quiet.
    DuelHost(std::ostream& out, std::ostream& log);

    // Plays the duel; returns its exit status.
    int Run(const DuelOptions& options);

    // [QuillCallbackHandler]
    void OnSendCommand(const char* text, const char* data, Vimble::U32 size) override;
    void HandleEndGame(EPlayers winner) override;
    // [LogInterface]
    void Log(const char* text) override;

private:
    // The deck text of a file, else of the library's built-in deck of that
    // name; false with a message when neither exists.
    bool ReadDeck(const std::string& name, std::string& text);
    void PlayFrames(const DuelOptions& options);
    // The encounter's part of a frame: advances its tutorial, acknowledges a
    // dialog or ends the script; true when that was the frame's action.
    bool PlayEncounterFrame();
    // "HEROES ...", "GAME END ..." and the exit status.
    int End(const DuelOptions& options);

    std::ostream& m_Out;
    std::ostream& m_Log;
    bool m_Quiet = false;
    bool m_EndedByTheRules = false;
    bool m_Stalled = false;
    // Frames since the last command or tutorial acknowledgement.
    Vimble::U32 m_IdleFrames = 0;
    StepClock m_Clock;
    std::unique_ptr<DuelEncounter> m_Encounter;
};
} // namespace RulekeepDuel
