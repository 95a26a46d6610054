#include "vimble/dbghelp/SymbolHandler.h"

#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/dbghelp/WinDbgHelp.h"

#include <cstring>

namespace Vimble
{
SymbolHandler* SymbolHandler::ms_Instance = nullptr;

namespace
{
constexpr U32 ErrorChannel = Channel::ClassTagged | Channel::Error;
} // namespace

SymbolHandler::SymbolHandler()
{
    ms_Instance = this;
    BuildSearchPath();
    WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance();
    if (debugHelp)
        debugHelp->SymSetOptions(WinDbgHelp::SYMOPT_UNDNAME | WinDbgHelp::SYMOPT_DEFERRED_LOADS);
    if (!debugHelp || !debugHelp->SymInitialize(m_SearchPath, true))
    {
        if (Trace::IsChannelEnabled(ErrorChannel))
            ConsolePrint(ErrorChannel,
                         "[Vimble::W32DebugSymbolDataBase] ERROR: Could not initialize the Symbol Manager\n");
    }
}

SymbolHandler::~SymbolHandler()
{
    if (WinDbgHelp* const debugHelp = WinDbgHelp::FindInstance())
        debugHelp->SymCleanup();
    ms_Instance = SingletonShutDownMark<SymbolHandler>();
}

SymbolHandler* SymbolHandler::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(SymbolHandler, ms_Instance);
    return ms_Instance;
}

SymbolHandler* SymbolHandler::FindInstance()
{
    return IsSingletonLive(ms_Instance) ? ms_Instance : nullptr;
}

U32 SymbolHandler::ProgramFolderLength(const char* pProgramPath)
{
    if (!pProgramPath)
        return 0;
    U32 separator = 0;
    bool found = false;
    for (U32 i = 0; pProgramPath[i]; ++i)
    {
        const char c = pProgramPath[i];
        if (c == '\\' || c == '/' || c == ':')
        {
            separator = i;
            found = true;
        }
    }
    if (!found || separator == 0)
        return 0;
    return pProgramPath[separator] == ':' ? separator + 1 : separator;
}

void SymbolHandler::BuildSearchPath()
{
    char piece[PieceSize];
    AppendPiece(piece, static_cast<U32>(Platform::GetWorkingDirectory(piece, sizeof piece)));
    if (Platform::GetProgramPath(piece, sizeof piece) > 0)
        AppendPiece(piece, ProgramFolderLength(piece));
    AppendPiece(piece, static_cast<U32>(Platform::GetEnvironmentVariable("_NT_SYMBOL_PATH", piece, sizeof piece)));
    AppendPiece(piece,
                static_cast<U32>(Platform::GetEnvironmentVariable("_NT_ALTERNATE_SYMBOL_PATH", piece, sizeof piece)));
    if (m_Length > 0)
        m_SearchPath[--m_Length] = '\0';
}

void SymbolHandler::AppendPiece(const char* pPiece, U32 length)
{
    if (length == 0 || m_Length + length + 1 >= SearchPathSize)
        return;
    std::memcpy(m_SearchPath + m_Length, pPiece, length);
    m_Length += length;
    m_SearchPath[m_Length++] = ';';
    m_SearchPath[m_Length] = '\0';
}
} // namespace Vimble
