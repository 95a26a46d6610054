// Fuzz target: game command lines, as they come from the other side of a duel,
// a server or a replay (Quill_Game_ParseCommand). Each line of the input is
// parsed, debug configuration lines included; a command that the parser gives
// without a report must write a line that parses again into a command writing
// the same line.
#include "FuzzScope.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommand.h"
#include "rulekeep/network/GameCommandParser.h"
#include "rulekeep/quill/Quill.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Frees a parsed command; the controller keeps a debug configuration's.
void Release(GameCommand* command)
{
    if (command != nullptr && command->GetCommand() != GameCommand::GC_DebugConfig)
        QUILL_DELETE(command);
}

void CheckRoundTrip(const std::string& line, const GameCommand& command)
{
    const std::string written = command.ToString().CZar();
    GameCommand* const again = GameCommandParser::ParseCommand(written.c_str());
    const std::string rewritten = again ? again->ToString().CZar() : std::string("(refused)");
    Release(again);
    if (rewritten == written)
        return;
    std::fprintf(stderr, "fuzz: line \"%s\" gave \"%s\", which reads back as \"%s\"\n", line.c_str(),
                 written.c_str(), rewritten.c_str());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope::Start();
    Quill::SetDebugCommandsEnabled(true);
    for (const std::string& line : FuzzScope::Lines(data, size))
    {
        const size_t reports = FuzzScope::ReportCount();
        if (GameCommand* const command = GameCommandParser::ParseCommand(line.c_str()))
        {
            if (FuzzScope::ReportCount() == reports)
                CheckRoundTrip(line, *command);
            Release(command);
        }
    }
    Quill::EndDuel();
    Quill::SetDebugCommandsEnabled(false);
    FuzzScope::CheckHeap();
    return 0;
}
