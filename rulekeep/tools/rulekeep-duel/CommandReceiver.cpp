#include "CommandReceiver.h"

#include "ViewChecksum.h"

#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/network/GameCommand.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/network/MulliganCommand.h"
#include "rulekeep/network/NextPhaseGameCommand.h"
#include "rulekeep/network/SurrenderCommand.h"

#include <cstdlib>
#include <memory>

namespace RulekeepDuel
{
namespace
{
// A parsed command; the "DebugConfig" slot belongs to the controller.
struct ParsedDeleter
{
    void operator()(GameCommand* command) const
    {
        if (command->GetCommand() != GameCommand::GC_DebugConfig)
            delete command;
    }
};
using ParsedCommand = std::unique_ptr<GameCommand, ParsedDeleter>;

std::string PlayerName(EPlayers player)
{
    return player == Player_1 ? "Player_1" : player == Player_2 ? "Player_2" : "no player";
}

// The player a generic command acts for: its second parameter, which
// CheckParameters found to be "U0" or "U1". Read from the line ("GENERIC",
// the list's name, the player): the list's own storage is the library's.
EPlayers GenericPlayer(const std::string& command)
{
    const std::size_t name = command.find(' ');
    const std::size_t player = name == std::string::npos ? name : command.find(' ', name + 1);
    if (player == std::string::npos || command.compare(player + 1, 1, "U") != 0)
        return Player_Invalid;
    return std::strtoul(command.c_str() + player + 2, nullptr, 10) == 0 ? Player_1 : Player_2;
}
} // namespace

std::string CommandReceiver::WireLine(const std::string& command, const std::string& hash)
{
    return hash.empty() ? command : command + "|" + hash;
}

CommandReceiver::Verdict CommandReceiver::Check(const std::string& line, std::size_t number, EPlayers sender,
                                                std::string& reason)
{
    const std::string label = "line " + std::to_string(number);
    const std::size_t bar = line.find('|');
    const std::string command = line.substr(0, bar);
    const ParsedCommand parsed(Quill_Game_ParseCommand(command.c_str()));
    if (!parsed)
    {
        reason = label + " is not a command: " + line;
        return Verdict::Refused;
    }
    const bool fromPeer = sender == Player_1 || sender == Player_2;
    const EPlayers active = Quill_Game_GetCurrentPlayer();
    // Who the line acts for, and whether it may come only from the active side.
    EPlayers actor = Player_Invalid;
    bool activeOnly = false;
    bool needsChecksum = false;
    switch (parsed->GetCommand())
    {
    case GameCommand::GC_NextPhase:
        actor = active;
        activeOnly = true;
        // A player's own end of the phase carries a checksum; only the
        // controller's forced end goes without.
        needsChecksum = !static_cast<const NextPhaseGameCommand&>(*parsed).IsForceEndTurn();
        break;
    case GameCommand::GC_Generic:
    {
        const auto& generic = static_cast<const GenericGameCommand&>(*parsed);
        if (!generic.CheckParameters())
        {
            reason = label + " is not a command that executes: " + line;
            return Verdict::Refused;
        }
        actor = GenericPlayer(command);
        activeOnly = true;
        break;
    }
    case GameCommand::GC_Surrender:
        actor = static_cast<const SurrenderCommand&>(*parsed).GetPlayer();
        break;
    case GameCommand::GC_Mulligan:
        actor = static_cast<const MulliganCommand&>(*parsed).GetPlayer();
        break;
    default:
        // The start of the game, reveals, clocks, end-of-game messages and
        // debug settings are a server's or this host's own, never a peer's.
        if (fromPeer)
        {
            reason = label + " is not a command of a peer: " + line;
            return Verdict::Refused;
        }
        break;
    }
    // The checksum first: a line that finds the duel drifted apart says so,
    // whatever else it does wrong.
    if (bar == std::string::npos && needsChecksum)
    {
        reason = label + " carries no checksum: " + line;
        return Verdict::ChecksumMismatch;
    }
    if (bar != std::string::npos)
    {
        const std::size_t next = line.find('|', bar + 1);
        const std::string sent = line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        const std::string here = ViewChecksum::Of(fromPeer ? sender : active);
        if (sent != here)
        {
            reason = label + " (sent " + sent + ", here " + here + "): " + line;
            return Verdict::ChecksumMismatch;
        }
    }
    if (fromPeer && actor != sender)
    {
        reason = label + " from " + PlayerName(sender) + " acts for " + PlayerName(actor) + ": " + line;
        return Verdict::WrongPlayer;
    }
    if (fromPeer && activeOnly && active != sender)
    {
        reason = label + " from " + PlayerName(sender) + " comes while " + PlayerName(active) + " plays: " + line;
        return Verdict::WrongPlayer;
    }
    return Verdict::Accepted;
}
} // namespace RulekeepDuel
