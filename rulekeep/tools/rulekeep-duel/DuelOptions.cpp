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

bool ReadAi(const std::string& text, bool ai[2])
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
            ai[0] = choice.m_First;
            ai[1] = choice.m_Second;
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
        const bool takesValue = option == "--seed" || option == "--mt-seed" || option == "--decks" ||
                                option == "--ai" || option == "--max-turns" || option == "--mission";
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
            read = ReadAi(value, options.m_Ai);
        else if (option == "--mission")
        {
            options.m_Mission = value;
            read = !value.empty();
        }
        else
            read = ReadNumber(value, options.m_MaxTurns);
        if (!read)
        {
            error = "bad value for " + option + ": " + value;
            return false;
        }
    }
    if (options.m_Scripted && options.m_Mission.empty())
    {
        error = "--scripted needs --mission";
        return false;
    }
    return true;
}

const char* DuelUsage()
{
    return "usage: rulekeep-duel [--seed N] [--mt-seed N] [--decks DECK1,DECK2] [--ai both|p1|p2|none]\n"
           "                     [--max-turns N] [--quiet] [--mission ENCOUNTER [--scripted]] [--memory-log]\n"
           "Plays one duel through the rules library and prints every command line it sends\n"
           "(\"SEND <line>\"), then \"GAME END winner=<...> turns=<T> reason=<...>\".\n"
           "A deck is a deck file, or the name of a built-in deck (starter1.txt ... starter6.txt).\n"
           "--mission plays an encounter of the mission list with its decks, rules and tutorial\n"
           "steps, and prints its set-up, each tutorial step, blocking state and helper call;\n"
           "--scripted plays its tutorial in scripted mode.\n"
           "--memory-log lets the library's framework write its memory log (Norix.gml).\n"
           "Exit status: 0 when the duel ended by the rules, 2 when it reached the turn limit,\n"
           "3 when an encounter's duel waited on its tutorial for good, 1 on an error.\n";
}
} // namespace RulekeepDuel
