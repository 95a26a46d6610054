// Test helper: the memory system, the debug-help binding and the symbol
// handler (which opens the process's symbol session), built in start-up
// order and destroyed in reverse, for tests that resolve code addresses.
#pragma once

#include "support/MemorySystemScope.h"
#include "vimble/dbghelp/SymbolHandler.h"
#include "vimble/dbghelp/WinDbgHelp.h"

namespace VimbleTest
{
class DebugHelpScope
{
public:
    DebugHelpScope() = default;
    DebugHelpScope(const DebugHelpScope&) = delete;
    DebugHelpScope& operator=(const DebugHelpScope&) = delete;

    Vimble::WinDbgHelp& DebugHelp() { return m_DebugHelp; }

private:
    Vimble::WinDbgHelp m_DebugHelp;
    Vimble::SymbolHandler m_SymbolHandler;
    MemorySystemScope m_Memory;
};
} // namespace VimbleTest
