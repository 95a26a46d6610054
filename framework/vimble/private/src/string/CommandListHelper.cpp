#include "vimble/string/CommandListHelper.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
const char* SkipBlanks(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// The 1-based command position of a text that starts with digits; positions
// beyond 32 bits stay beyond any table.
U64 ReadPosition(const char* text)
{
    U64 position = 0;
    for (; Zar::IsDigit(*text) && position <= 0xFFFFFFFFu; ++text)
        position = position * 10 + static_cast<U32>(*text - '0');
    return position;
}
} // namespace

CommandListHelper::CommandListHelper(const Command* pCommandTable)
    : m_pCommandTable(pCommandTable)
{
    VIMBLE_ASSERT(pCommandTable);
    if (!pCommandTable)
        return;
    for (; pCommandTable[m_TableSize].pName; ++m_TableSize)
    {
        VIMBLE_ASSERT(pCommandTable[m_TableSize].pUsage);
        VIMBLE_ASSERT(pCommandTable[m_TableSize].pDescription);
        VIMBLE_ASSERT(pCommandTable[m_TableSize].MinParams <= pCommandTable[m_TableSize].MaxParams);
        VIMBLE_ASSERT(pCommandTable[m_TableSize].MaxParams <= MaxNumberOfParams);
    }
}

S32 CommandListHelper::Parse(S32 argumentCount, const char* const* arguments, U32 channel)
{
    if (argumentCount <= 0 || !arguments || !arguments[0])
        return NoCommand;
    const char* const name = arguments[0];
    const bool print = Trace::IsChannelEnabled(channel);

    S32 index = UnknownCommand;
    if (Zar::IsDigit(*name))
    {
        const U64 position = ReadPosition(name);
        if (position >= 1 && position <= m_TableSize)
            index = static_cast<S32>(position - 1);
    }
    else
    {
        for (U32 i = 0; i < m_TableSize && index == UnknownCommand; ++i)
        {
            if (Zar::StringCompare(name, m_pCommandTable[i].pName, Zar::CaseInsensitivePolicy{}) == 0)
                index = static_cast<S32>(i);
        }
    }
    if (index == UnknownCommand)
    {
        if (print)
            ConsolePrintf(channel, "Unrecognized command '%s'\n", name);
        return UnknownCommand;
    }

    const Command& command = m_pCommandTable[index];
    const U32 parameterCount = static_cast<U32>(argumentCount - 1);
    if (parameterCount < command.MinParams || parameterCount > command.MaxParams)
    {
        if (print)
        {
            ConsolePrintf(channel, "Wrong number of parameters in command '%s'. Usage:\n", name);
            ConsolePrintf(channel, "  %s %s\n", command.pName, command.pUsage);
        }
        return WrongParameterCount;
    }
    // A table that allows more parameters than there are was reported at
    // construction; the extra arguments are not read.
    for (U32 k = 1; k <= parameterCount && k <= MaxNumberOfParams; ++k)
        m_Params[k - 1] = arguments[k] ? ReadParameter(arguments[k]) : 0;
    return index;
}

U32 CommandListHelper::GetParam(U32 Index) const
{
    VIMBLE_ASSERT(Index < MaxNumberOfParams);
    return Index < MaxNumberOfParams ? m_Params[Index] : 0;
}

void CommandListHelper::PrintHelp(const char* prefix, U32 channel) const
{
    if (!Trace::IsChannelEnabled(channel))
        return;
    U32 nameWidth = 0;
    U32 usageWidth = 0;
    for (U32 i = 0; i < m_TableSize; ++i)
    {
        const U32 nameLength = Zar::StringLength(m_pCommandTable[i].pName);
        const U32 usageLength = m_pCommandTable[i].pUsage ? Zar::StringLength(m_pCommandTable[i].pUsage) : 0;
        nameWidth = nameLength > nameWidth ? nameLength : nameWidth;
        usageWidth = usageLength > usageWidth ? usageLength : usageWidth;
    }
    char format[32];
    Zar::FormatBuffer(format, sizeof format, "%%s%%-%us %%-%us  %%s\n", nameWidth, usageWidth);
    for (U32 i = 0; i < m_TableSize; ++i)
    {
        const Command& command = m_pCommandTable[i];
        ConsolePrintf(channel, format, prefix, command.pName, command.pUsage, command.pDescription);
    }
}

U32 CommandListHelper::ReadParameter(const char* text)
{
    text = SkipBlanks(text);
    U32 value = 0;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        for (text += 2; Zar::IsHexDigit(*text); ++text)
        {
            const char lower = Zar::ToLower(*text);
            value = value * 16 + static_cast<U32>(Zar::IsDigit(lower) ? lower - '0' : lower - 'a' + 10);
        }
        return value;
    }
    for (; Zar::IsDigit(*text); ++text)
        value = value * 10 + static_cast<U32>(*text - '0');
    return value;
}
} // namespace Vimble
