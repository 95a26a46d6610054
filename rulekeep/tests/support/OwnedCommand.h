// Test helper: game commands owned by the test, freed like the library frees
// them, and the parser's result in that form (null for a refused line).
#pragma once

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommand.h"
#include "rulekeep/network/GameCommandParser.h"

#include <memory>

namespace RulekeepTest
{
struct CommandDeleter
{
    void operator()(GameCommand* command) const { QUILL_DELETE(command); }
};
using OwnedCommand = std::unique_ptr<GameCommand, CommandDeleter>;

// Not for "DebugConfig" lines, whose command the controller owns.
inline OwnedCommand ParseOwned(const char* line)
{
    return OwnedCommand(GameCommandParser::ParseCommand(line));
}
} // namespace RulekeepTest
