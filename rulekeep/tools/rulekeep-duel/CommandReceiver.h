// CommandReceiver: checks the command lines that come from outside this
// process (the other side of a peer-to-peer duel, or a replay's file) before
// the host executes them: the line must parse with the library's parser,
// act for the side that sent it while that side may act, and, when it
// carries a checksum, match this side's checksum of the sender's view taken
// before the line executes. A line travels as the command, then "|" and the
// view's hash when it was sent with a checksum (ViewChecksum). Rules thread
// only.
#pragma once

#include "rulekeep/player/EPlayers.h"

#include <cstddef>
#include <string>

namespace RulekeepDuel
{
class CommandReceiver
{
public:
    enum class Verdict
    {
        Accepted,
        // Not a command, or not one that the other side sends.
        Refused,
        // For a player other than the sender, or while the sender may not act.
        WrongPlayer,
        // Its checksum differs from this side's, or it lacks one it must carry.
        ChecksumMismatch,
    };

    // The line as it travels: the command, with "|" and the hash behind it
    // when hash is not empty.
    static std::string WireLine(const std::string& command, const std::string& hash);

    // Checks the line against the duel as it stands, before it executes;
    // unless it is accepted, says why in reason, naming the line by number.
    // sender is the side that made the line, or Player_Invalid for a replay's
    // line, which may come from either side and whose checksum is of the
    // active player's view.
    static Verdict Check(const std::string& line, std::size_t number, EPlayers sender, std::string& reason);
};
} // namespace RulekeepDuel
