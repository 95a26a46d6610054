// Walks a captured call stack one frame at a time and resolves each frame
// with a symbol database: address, module, function and displacement, source
// file and line. Texts are empty and numbers 0 past the end, without a
// database, or where the database knows nothing. One thread at a time.
#pragma once

#include "vimble/dbghelp/CallStackTrace.h"

#include <cstdint>

namespace Vimble
{
class DebugSymbolDataBase;

class CallStackTraceIterator
{
public:
    static constexpr U32 FileNameSize = 256;
    static constexpr U32 FunctionNameSize = 128;
    static constexpr U32 ModuleNameSize = 128;

    CallStackTraceIterator(const CallStackTrace::Position& position, DebugSymbolDataBase* pDataBase);

    void SetDataBase(DebugSymbolDataBase* pDataBase);
    CallStackTraceIterator& operator++();
    // Compares positions.
    bool operator==(const CallStackTrace::Position& position) const { return m_Position == position.m_Index; }
    bool operator!=(const CallStackTrace::Position& position) const { return !(*this == position); }

    U32 GetPosition() const { return m_Position; }
    std::uintptr_t GetAddress() const { return m_Address; }
    std::uintptr_t GetDisplacement() const { return m_Displacement; }
    const char* GetFileName() const { return m_FileName; }
    const char* GetFunctionName() const { return m_FunctionName; }
    const char* GetModuleName() const { return m_ModuleName; }
    U32 GetLine() const { return m_Line; }

private:
    // Resolves the frame at the position, or clears everything.
    void Resolve();

    char m_FileName[FileNameSize] = {};
    char m_FunctionName[FunctionNameSize] = {};
    char m_ModuleName[ModuleNameSize] = {};
    U32 m_Line = 0;
    U32 m_Position;
    std::uintptr_t m_Address = 0;
    std::uintptr_t m_Displacement = 0;
    const CallStackTrace* m_parent;
    DebugSymbolDataBase* m_pDataBase;
};
} // namespace Vimble
