// Vimble::CommandListHelper turns a split console command line into one
// command of a fixed table and up to 16 numeric parameters, printing usage
// errors and a help listing on a console channel. The memory-debug console
// command is its user. One helper per command table; one thread at a time.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class CommandListHelper
{
public:
    // One command of a table; a table ends with an entry whose name is null.
    struct Command
    {
        const char* pName;
        U32 MinParams;
        U32 MaxParams;
        const char* pUsage;       // the parameters, as the help shows them
        const char* pDescription; // what the command does
    };

    static constexpr U32 MaxNumberOfParams = 16;

    // Parse answers a command's 0-based index or one of these.
    enum : S32
    {
        NoCommand = -1,
        UnknownCommand = -2,
        WrongParameterCount = -3,
    };

    // Keeps the table, which must outlive the helper, and reports entries
    // without usage or description, or with parameter bounds out of order or
    // above MaxNumberOfParams.
    explicit CommandListHelper(const Command* pCommandTable);

    // Finds the command named by arguments[0], by name ignoring letter case or
    // by its 1-based position in the table, checks the number of remaining
    // arguments against its bounds and reads them into the parameters ("0x"
    // hexadecimal, else decimal; no digits read 0). Parameters beyond those
    // given keep their values. Errors are printed on channel when enabled.
    S32 Parse(S32 argumentCount, const char* const* arguments, U32 channel);

    // A parameter of the last Parse; an index past the last is reported and reads 0.
    U32 GetParam(U32 Index) const;

    // One line per command on channel, when enabled: prefix, then the name and
    // the usage in columns as wide as the longest of each, then the description.
    void PrintHelp(const char* prefix, U32 channel) const;

private:
    // Blanks, then "0x" and hexadecimal digits or decimal digits, modulo 2^32.
    static U32 ReadParameter(const char* text);

    const Command* m_pCommandTable;
    U32 m_TableSize = 0;
    U32 m_Params[MaxNumberOfParams] = {};
};
} // namespace Vimble
