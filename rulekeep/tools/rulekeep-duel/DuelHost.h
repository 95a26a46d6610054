// DuelHost: plays one duel through the rules library's exported functions,
// as a game host must (engine, callbacks, seeds, decks, mulligan, start,
// actions, end, shutdown, in the library's calling order), without a screen.
// The computer or the random input drives the players asked for; any other
// player ends each of its phases at once. Every command line the library
// sends is printed as "SEND <line>", and the duel ends with one line "GAME END
// winner=<Player_1|Player_2|Draw|None> turns=<T> reason=<rules|surrender|
// max-turns|stalled>". An encounter of the mission list adds its own lines
// (DuelEncounter), and its player acknowledges each tutorial dialog and ends a
// turn only when the tutorial lets it.
// Peer to peer, this process plays one side by its random input and the
// other process the other: the lines of each go to the other (PeerLink),
// which checks them (CommandReceiver) before it executes them; a line that
// fails ends the duel with one line naming it and an exit status of its own.
// A replay executes a file of recorded lines the same way. Time is a
// StepClock, so runs are fast and repeat exactly. Single-threaded.
#pragma once

#include "DuelEncounter.h"
#include "DuelOptions.h"
#include "PeerLink.h"
#include "StepClock.h"

#include "rulekeep/dllsupport/LogInterface.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"

#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace RulekeepDuel
{
class DuelHost : public QuillCallbackHandler, public LogInterface
{
public:
    // Exit statuses of Run.
    static constexpr int Exit_EndedByTheRules = 0;
    static constexpr int Exit_Error = 1;
    static constexpr int Exit_TurnLimit = 2;
    // An encounter's duel waited on its tutorial for StallFrames frames, or a
    // side did not end its turn (TurnFrameLimit, PeerTurnLineLimit).
    static constexpr int Exit_Stalled = 3;
    // A line from outside carried a checksum other than this side's, or none
    // where it must carry one.
    static constexpr int Exit_ChecksumMismatch = 4;
    // A line from outside that is not a command, not one a peer sends, or
    // longer than a line may be.
    static constexpr int Exit_RefusedLine = 5;
    // A peer's line that acts for the other player, or while it may not act.
    static constexpr int Exit_WrongPlayer = 6;
    static constexpr int Exit_PeerClosed = 7;
    // The peer sent nothing (or took nothing) for the --peer-timeout.
    static constexpr int Exit_PeerSilent = 8;
    static constexpr Vimble::U32 StallFrames = 400;
    // Frames of a random-input side in one turn (or its mulligan): past the
    // 120 s turn timer, whose forced end of the turn gets its chance first.
    static constexpr Vimble::U32 TurnFrameLimit = 600;
    // Lines of a peer in one turn.
    static constexpr Vimble::U32 PeerTurnLineLimit = 4 * TurnFrameLimit;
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
    // The lines of the replay file; false with a message when it cannot be
    // read.
    bool ReadReplay(const std::string& name, std::vector<std::string>& lines);
    // The game is on: started, nobody surrendered, within the turn limit,
    // neither stalled nor failed.
    bool IsPlaying(const DuelOptions& options) const;
    void PlayFrames(const DuelOptions& options);
    // The encounter's part of a frame: advances its tutorial, acknowledges a
    // dialog or ends the script; true when that was the frame's action.
    bool PlayEncounterFrame();
    // One decision of the random input, unless the turn ran out of frames.
    void PlayRandomFrame();
    // Counts one step (a frame or a line) of the current turn; stalls the
    // duel past limit steps.
    void CountTurnStep(Vimble::U32 limit);
    // Peer to peer: each side makes its own mulligan choice; false unless
    // both were made.
    bool PlayPeerMulligan();
    void PlayPeerFrames(const DuelOptions& options);
    // Takes the peer's next line, waiting at most timeout; false when none
    // was taken. Waiting in vain ends the duel unless timeout is zero.
    bool ReceivePeerLine(std::chrono::milliseconds timeout);
    void PlayReplay(const std::vector<std::string>& lines);
    // Checks a line from outside and executes it, or ends the duel.
    void TakeLine(const std::string& line, std::size_t number, EPlayers sender);
    // Starts the game and records its line.
    void StartGame();
    void Record(const std::string& line);
    // Ends the duel with a fault: prints text, keeps status.
    void Fail(int status, const std::string& text);
    // "GAME END ..." and the exit status.
    int End(const DuelOptions& options);
    // "FINAL Player_1=<hash> Player_2=<hash>": both players' views.
    void PrintFinalChecksums();

    std::ostream& m_Out;
    std::ostream& m_Log;
    bool m_Quiet = false;
    bool m_EndedByTheRules = false;
    bool m_Stalled = false;
    // Frames since the last command or tutorial acknowledgement.
    Vimble::U32 m_IdleFrames = 0;
    StepClock m_Clock;
    std::unique_ptr<DuelEncounter> m_Encounter;
    // Indexed by player: the random input drives it.
    bool m_Random[2] = {false, false};
    // The turn whose steps are counted, and the count.
    Vimble::U32 m_CountedTurn = 0;
    Vimble::U32 m_TurnSteps = 0;
    // Peer to peer: this side, the connection and the wait for each line.
    EPlayers m_Side = Player_Invalid;
    std::unique_ptr<PeerLink> m_Link;
    std::chrono::milliseconds m_PeerTimeout{0};
    std::size_t m_LinesReceived = 0;
    std::ofstream m_RecordFile;
    // The status of the fault that ended the duel; 0 for none.
    int m_FaultStatus = 0;
};
} // namespace RulekeepDuel
