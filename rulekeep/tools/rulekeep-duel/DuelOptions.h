// The options of rulekeep-duel: seeds, the two decks, which players the
// computer or the random input drives, the turn limit, quietness, a campaign
// encounter to play, the side of a peer-to-peer duel and its connection, the
// record and replay files, the final checksums and the framework's memory
// log. Read from the command line; unknown options, bad values and options
// that do not go together are refused with a message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RulekeepDuel
{
struct DuelOptions
{
    // The main stream's seed; the Mersenne Twister's follows it unless given.
    std::int32_t m_Seed = 1;
    bool m_HasMtSeed = false;
    std::int32_t m_MtSeed = 0;
    // Deck files, or names of the library's built-in decks.
    std::string m_Decks[2] = {"starter1.txt", "starter2.txt"};
    // Indexed by player: the computer drives it.
    bool m_Ai[2] = {true, true};
    bool m_AiGiven = false;
    // Indexed by player: the load tests' random input drives it (instead of
    // the computer).
    bool m_Random[2] = {false, false};
    // The duel stops when the turn counter passes it.
    std::uint32_t m_MaxTurns = 200;
    // No library log lines.
    bool m_Quiet = false;
    // A campaign encounter of the mission list: its decks (the player's own,
    // the first of m_Decks, unless the encounter forces one), rules and
    // tutorial steps; empty for a free duel.
    std::string m_Mission;
    // The encounter's tutorial in scripted mode: the second player's moves
    // come from the script its encounter names (it ends its turns when the
    // script has no more), and no computer plays whatever m_Ai says.
    bool m_Scripted = false;
    // Peer to peer: the side this process plays (Player_1 or Player_2, by its
    // random input; 0 for a local duel), and the descriptors of the
    // connection to the other process: one socket both ways, or a pipe to
    // read and one to write.
    int m_Peer = 0;
    int m_PeerReadFd = -1;
    int m_PeerWriteFd = -1;
    // Seconds to wait for a line of the peer before giving up on it.
    std::uint32_t m_PeerTimeout = 30;
    // The duel's command lines, as executed here, written to this file.
    std::string m_Record;
    // Replays the command lines of this file instead of playing.
    std::string m_Replay;
    // Prints the checksums of both players' views at the end ("FINAL").
    bool m_Final = false;
    // The library's framework writes its memory log ("Norix.gml" in the
    // working directory, some 175 MB a duel); off unless asked.
    bool m_MemoryLog = false;
    bool m_Help = false;
};

// Reads arguments (without the program name) into options; false with a
// message in error for anything it does not understand.
bool ParseDuelOptions(const std::vector<std::string>& arguments, DuelOptions& options, std::string& error);

// The usage text.
const char* DuelUsage();
} // namespace RulekeepDuel
