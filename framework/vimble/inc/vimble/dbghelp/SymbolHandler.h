// The process's symbol search path and the opening of the symbol session:
// the working directory, the program's folder and the folders of the
// variables "_NT_SYMBOL_PATH" and "_NT_ALTERNATE_SYMBOL_PATH", ';'-separated.
// A framework singleton built at start-up after the debug-help binding, which
// it initialises with that path; shut-down closes the session again.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class SymbolHandler
{
public:
    static constexpr U32 SearchPathSize = 2048;
    // Each piece of the path holds at most this many characters.
    static constexpr U32 PieceSize = 512;

    SymbolHandler();
    ~SymbolHandler();
    SymbolHandler(const SymbolHandler&) = delete;
    SymbolHandler& operator=(const SymbolHandler&) = delete;

    // Reports an access before start-up or after shut-down.
    static SymbolHandler* GetInstance();
    // The handler while it lives, else null without a report.
    static SymbolHandler* FindInstance();

    // The folders, ';'-separated, without a final ';'.
    const char* GetSearchPath() const { return m_SearchPath; }

    // The folder of a program path: the text before its last '\', '/' or ':'
    // (a ':' is kept); empty when there is none or it is the first character.
    static U32 ProgramFolderLength(const char* pProgramPath);

private:
    void BuildSearchPath();
    // Appends the piece and a ';' when both fit whole.
    void AppendPiece(const char* pPiece, U32 length);

    char m_SearchPath[SearchPathSize] = {};
    U32 m_Length = 0;

    static SymbolHandler* ms_Instance;
};
} // namespace Vimble
