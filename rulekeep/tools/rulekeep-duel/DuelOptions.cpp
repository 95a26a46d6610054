#include "DuelOptions.h"

#include <charconv>
#include <limits>

namespace RulekeepDuel
{
namespace
{
// The whole text as a number of type Number.
template <class Number> bool ReadNumber(const std::string& text, Number& value)
{
    const char* const end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && last == end;
}

// Which sides an option names: both, p1, p2 or none.
bool ReadSides(const std::string& text, bool sides[2])
{
    struct Choice
    {
        const char* m_Name;
        bool m_First;
        bool m_Second;
    };
    static const Choice Choices[] = {
        {"both", true, true}, {"p1", true, false}, {"p2", false, true}, {"none", false, false}};
    for (const Choice& choice : Choices)
    {
        if (text == choice.m_Name)
        {
            sides[0] = choice.m_First;
            sides[1] = choice.m_Second;
            return true;
        }
    }
    return false;
}

bool ReadDecks(const std::string& text, std::string decks[2])
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
        return false;
    decks[0] = text.substr(0, comma);
    decks[1] = text.substr(comma + 1);
    return !decks[0].empty() && !decks[1].empty();
}

// One descriptor for both ways ("N"), or one to read and one to write
// ("IN,OUT").
bool ReadPeerFds(const std::string& text, int& readFd, int& writeFd)
{
    const std::size_t comma = text.find(',');
    const bool read = comma == std::string::npos
                          ? ReadNumber(text, readFd) && ReadNumber(text, writeFd)
                          : ReadNumber(text.substr(0, comma), readFd) && ReadNumber(text.substr(comma + 1), writeFd);
    return read && readFd >= 0 && writeFd >= 0;
}

// The options that do not go together; empty when they do.
std::string CheckCombination(const DuelOptions& options)
{
    if (options.m_Scripted && options.m_Mission.empty())
        return "--scripted needs --mission";
    if ((options.m_Peer != 0) != (options.m_PeerReadFd >= 0))
        return "--peer and --peer-fd go together";
    const bool anyRandom = options.m_Random[0] || options.m_Random[1];
    if (options.m_Peer != 0 && (options.m_AiGiven || anyRandom || !options.m_Mission.empty()))
        return "--peer plays its side by random input, without --ai, --random or --mission";
    if (!options.m_Replay.empty() && (options.m_Peer != 0 || options.m_AiGiven || anyRandom || !options.m_Mission.empty()))
        return "--replay plays no side: without --peer, --ai, --random or --mission";
    for (int side = 0; side < 2; ++side)
    {
        if (options.m_AiGiven && options.m_Ai[side] && options.m_Random[side])
            return "--ai and --random name the same side";
    }
    return "";
}
} // namespace

bool ParseDuelOptions(const std::vector<std::string>& arguments, DuelOptions& options, std::string& error)
{
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& option = arguments[index];
        if (option == "--quiet")
        {
            options.m_Quiet = true;
            continue;
        }
        if (option == "--help")
        {
            options.m_Help = true;
            continue;
        }
        if (option == "--scripted")
        {
            options.m_Scripted = true;
            continue;
        }
        if (option == "--memory-log")
        {
            options.m_MemoryLog = true;
            continue;
        }
        if (option == "--final")
        {
            options.m_Final = true;
            continue;
        }
        static const char* const ValueOptions[] = {"--seed",   "--mt-seed", "--decks",   "--ai",
                                                   "--random", "--max-turns", "--mission", "--peer",
                                                   "--peer-fd", "--peer-timeout", "--record", "--replay"};
        bool takesValue = false;
        for (const char* const name : ValueOptions)
            takesValue = takesValue || option == name;
        if (!takesValue)
        {
            error = "unknown option " + option;
            return false;
        }
        if (index + 1 == arguments.size())
        {
            error = option + " needs a value";
            return false;
        }
        const std::string& value = arguments[++index];
        bool read = false;
        if (option == "--seed")
            read = ReadNumber(value, options.m_Seed);
        else if (option == "--mt-seed")
            read = options.m_HasMtSeed = ReadNumber(value, options.m_MtSeed);
        else if (option == "--decks")
            read = ReadDecks(value, options.m_Decks);
        else if (option == "--ai")
            read = options.m_AiGiven = ReadSides(value, options.m_Ai);
        else if (option == "--random")
            read = ReadSides(value, options.m_Random);
        else if (option == "--max-turns")
            read = ReadNumber(value, options.m_MaxTurns);
        else if (option == "--peer")
            read = ReadNumber(value, options.m_Peer) && (options.m_Peer == 1 || options.m_Peer == 2);
        else if (option == "--peer-fd")
            read = ReadPeerFds(value, options.m_PeerReadFd, options.m_PeerWriteFd);
        else if (option == "--peer-timeout")
            read = ReadNumber(value, options.m_PeerTimeout) && options.m_PeerTimeout > 0;
        else
        {
            std::string& text = option == "--mission" ? options.m_Mission
                                : option == "--record" ? options.m_Record
                                                       : options.m_Replay;
            text = value;
            read = !value.empty();
        }
        if (!read)
        {
            error = "bad value for " + option + ": " + value;
            return false;
        }
    }
    error = CheckCombination(options);
    return error.empty();
}

const char* DuelUsage()
{
    return "usage: rulekeep-duel [--seed N] [--mt-seed N] [--decks DECK1,DECK2] [--ai both|p1|p2|none]\n"
           "                     [--random both|p1|p2|none] [--max-turns N] [--quiet]\n"
           "                     [--mission ENCOUNTER [--scripted]] [--record FILE] [--final]\n"
           "                     [--memory-log]\n"
           "       rulekeep-duel --peer 1|2 --peer-fd N|IN,OUT [--peer-timeout SECONDS] [options]\n"
           "       rulekeep-duel --replay FILE [options]\n"
           "Plays one duel through the rules library and prints every command line it sends\n"
           "(\"SEND <line>\"), then the heroes' hit points (\"HEROES Player_1=<HP> Player_2=<HP>\")\n"
           "and \"GAME END winner=<...> turns=<T> reason=<...>\".\n"
           "A deck is a deck file, or the name of a built-in deck (starter1.txt ... starter6.txt).\n"
           "--ai names the sides the computer plays, --random those the load tests' random input\n"
           "plays (instead of the computer); any other side ends each phase at once.\n"
           "--mission plays an encounter of the mission list with its decks, rules and tutorial\n"
           "steps, and prints its set-up, each tutorial step, blocking state and helper call;\n"
           "--scripted plays its tutorial in scripted mode.\n"
           "--peer plays one side of a peer-to-peer duel by its random input; the other process\n"
           "plays the other side, reached through the descriptor N (a socket) or the pipes IN and\n"
           "OUT that the parent made. Each sends its command lines, a line sent with the state\n"
           "checksum followed by \"|\" and the MD5 of its view; each checks the other's lines before\n"
           "executing them and waits at most --peer-timeout seconds (30) for one.\n"
           "--record writes the command lines as executed here (the game's start included) to\n"
           "FILE; --replay executes such a file in a fresh duel of the same seeds and decks.\n"
           "--final prints \"FINAL Player_1=<hash> Player_2=<hash>\", both players' views at the end.\n"
           "A line from the other side or the file that fails prints one line naming it by number\n"
           "(\"CHECKSUM MISMATCH line N ...\", \"REFUSED ...\", \"WRONG PLAYER ...\", \"PEER CLOSED ...\",\n"
           "\"PEER SILENT ...\") and ends the duel.\n"
           "--memory-log lets the library's framework write its memory log (Norix.gml).\n"
           "Exit status: 0 when the duel ended by the rules, 2 when it reached the turn limit,\n"
           "3 when an encounter's duel waited on its tutorial for good or a side did not end its\n"
           "turn, 4 on a checksum mismatch, 5 on a refused line, 6 on a line for the wrong player,\n"
           "7 when the peer closed, 8 when the peer was silent, 1 on an error.\n";
}
} // namespace RulekeepDuel
