#include "rulekeep/network/GameCommandParser.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/CardRevealCommand.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/network/GameDrawCommand.h"
#include "rulekeep/network/GameLostCommand.h"
#include "rulekeep/network/GameWonCommand.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/network/MulliganCommand.h"
#include "rulekeep/network/NextPhaseGameCommand.h"
#include "rulekeep/network/StartGameCommand.h"
#include "rulekeep/network/SurrenderCommand.h"
#include "rulekeep/network/SynchronizeTimeCommand.h"
#include "rulekeep/quill/Quill.h"

#include <memory>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// The line's fields and what follows its keyword.
struct Fields : Vector<VimbleStringA>
{
    VimbleStringA m_Arguments;
};

const char* const MissingField = "a field is missing or holds no number";
const char* const OutOfRange = "a number is out of range";
const char* const NoSuchPlayer = "no such player";

// Deletes a command that the parser gives up, also when a report throws.
struct CommandDeleter
{
    void operator()(GameCommand* command) const { QUILL_DELETE(command); }
};
template <class Command> using CommandPointer = std::unique_ptr<Command, CommandDeleter>;

// The reason of a failed read of a required field.
const char* ReasonOf(GameCommandText::NumberRead read)
{
    return read == GameCommandText::Number_OutOfRange ? OutOfRange : MissingField;
}

// Reads fields[index] ("%d" or "%u" by value's type); false with the reason
// when the field is missing or does not hold a number in range.
template <class Integer> bool ReadRequired(const Fields& fields, U32 index, Integer& value, const char*& reason)
{
    const GameCommandText::NumberRead read = index < fields.Size()
                                                 ? GameCommandText::ReadNumber(fields[index].CZar(), value)
                                                 : GameCommandText::Number_Missing;
    if (read != GameCommandText::Number_Read)
        reason = ReasonOf(read);
    return read == GameCommandText::Number_Read;
}

// An optional field: a missing or unreadable one leaves value; one out of
// range refuses the line.
bool ReadOptional(const Fields& fields, U32 index, S32& value, const char*& reason)
{
    if (index >= fields.Size())
        return true;
    if (GameCommandText::ReadNumber(fields[index].CZar(), value) != GameCommandText::Number_OutOfRange)
        return true;
    reason = OutOfRange;
    return false;
}

GameCommand* ParseNextPhase(const Fields& fields, const char*& reason)
{
    S32 timeStamp = 0;
    S32 forceEndTurn = 0;
    if (!ReadOptional(fields, 1, timeStamp, reason) || !ReadOptional(fields, 2, forceEndTurn, reason))
        return nullptr;
    return QUILL_NEW(NextPhaseGameCommand, static_cast<U32>(timeStamp), forceEndTurn != 0);
}

GameCommand* ParseGeneric(const Fields& fields, const char*&)
{
    CommandPointer<GenericGameCommand> command(QUILL_NEW(GenericGameCommand));
    if (command)
        command->ParseParameters(fields.m_Arguments);
    return command.release();
}

GameCommand* ParseSurrender(const Fields& fields, const char*& reason)
{
    const VimbleStringA& argument = fields.m_Arguments;
    if (!argument.IsEmpty() && !GameCommandText::Equals(argument, "U0") && !GameCommandText::Equals(argument, "U1"))
    {
        reason = NoSuchPlayer;
        return nullptr;
    }
    return QUILL_NEW(SurrenderCommand, argument);
}

GameCommand* ParseCardReveal(const Fields& fields, const char*& reason)
{
    S32 numbers[4] = {};
    for (U32 index = 0; index < 4; ++index)
    {
        if (!ReadRequired(fields, index + 1, numbers[index], reason))
            return nullptr;
    }
    return QUILL_NEW(CardRevealCommand, numbers[0], DB_CARD_ID(static_cast<U32>(numbers[1])), numbers[2], numbers[3]);
}

GameCommand* ParseMulligan(const Fields& fields, const char*& reason)
{
    S32 player = 0;
    S32 keep = 0;
    S32 start = 0;
    if (!ReadRequired(fields, 1, player, reason) || !ReadRequired(fields, 2, keep, reason) ||
        !ReadRequired(fields, 3, start, reason))
        return nullptr;
    if (player != Player_1 && player != Player_2)
    {
        reason = NoSuchPlayer;
        return nullptr;
    }
    // The tablet layout travels only in a line of exactly five fields.
    S32 tabletLayout = 1;
    if (fields.Size() == 5 && !ReadOptional(fields, 4, tabletLayout, reason))
        return nullptr;
    return QUILL_NEW(MulliganCommand, static_cast<EPlayers>(player), keep == 1, start == 1, tabletLayout == 1);
}

GameCommand* ParseStartGame(const Fields&, const char*&)
{
    return QUILL_NEW(StartGameCommand);
}

GameCommand* ParseSynchronizeTime(const Fields& fields, const char*& reason)
{
    U32 player1TimeMs = 0;
    U32 player2TimeMs = 0;
    if (!ReadRequired(fields, 1, player1TimeMs, reason) || !ReadRequired(fields, 2, player2TimeMs, reason))
        return nullptr;
    return QUILL_NEW(SynchronizeTimeCommand, player1TimeMs, player2TimeMs);
}

template <class Command> GameCommand* ParseGameEnd(const Fields& fields, const char*& reason)
{
    CommandPointer<Command> command(QUILL_NEW(Command));
    if (command && !command->ReadNumbers(fields, 1))
    {
        reason = MissingField;
        return nullptr;
    }
    return command.release();
}

// Fills the controller's slot that the line names, in place.
GameCommand* ParseDebugConfig(const Fields& fields, const char*& reason)
{
    if (!Quill::AreDebugCommandsEnabled())
    {
        reason = "debug commands are off";
        return nullptr;
    }
    S32 firstSlot = 0;
    if (!ReadRequired(fields, 1, firstSlot, reason))
        return nullptr;
    Quill* const controller = Quill::Instance();
    if (controller == nullptr)
        return nullptr;
    DebugConfigCommand& slot = controller->GetDebugConfig(firstSlot == 1);
    if (!slot.ReadFields(fields, 1))
    {
        reason = MissingField;
        return nullptr;
    }
    return &slot;
}

struct KeywordParser
{
    const char* m_Keyword;
    GameCommand* (*m_Parse)(const Fields& fields, const char*& reason);
};

// In the order in which keywords are compared.
const KeywordParser Parsers[] = {
    {"NEXTPHASE", ParseNextPhase},
    {"GENERIC", ParseGeneric},
    {"SURRENDER", ParseSurrender},
    {"RevealToOther", ParseCardReveal},
    {"Mulligan", ParseMulligan},
    {"StartGame", ParseStartGame},
    {"SynchronizeTime", ParseSynchronizeTime},
    {"GameWon", ParseGameEnd<GameWonCommand>},
    {"GameLost", ParseGameEnd<GameLostCommand>},
    {"GameDraw", ParseGameEnd<GameDrawCommand>},
    {"DebugConfig", ParseDebugConfig},
};
} // namespace

GameCommand* GameCommandParser::ParseCommand(const char* line)
{
    const VimbleStringA cleanLine = GameCommandText::CleanLine(line);
    Fields fields;
    GameCommandText::SplitFields(cleanLine, fields);
    fields.m_Arguments = GameCommandText::ArgumentText(cleanLine);
    for (const KeywordParser& parser : Parsers)
    {
        if (!GameCommandText::Equals(fields[0], parser.m_Keyword))
            continue;
        const char* reason = "the command cannot be made";
        GameCommand* const command = parser.m_Parse(fields, reason);
        if (command == nullptr)
            GameCommandText::RefuseLine(reason, line);
        return command;
    }
    GameCommandText::RefuseLine("unknown keyword", line);
    return nullptr;
}
