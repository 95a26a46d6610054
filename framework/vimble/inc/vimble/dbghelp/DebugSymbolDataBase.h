// What a symbol database answers about code addresses: the module, the
// function and the source line, and which modules it knows. The call stack
// iterator and the stack printers use it; W32DebugSymbolDataBase is the
// process's implementation over the debug-help binding.
#pragma once

#include "vimble/core/Error.h"
#include "vimble/core/Types.h"

#include <cstdint>

namespace Vimble
{
class CallStackTrace;

class DebugSymbolDataBase
{
public:
    // The base passed to UnloadModule for every module.
    static constexpr std::uintptr_t AllModules = ~std::uintptr_t{0};

    virtual ~DebugSymbolDataBase() = default;

    // Prints the trace, or the calling thread's stack when it is null, one
    // line per frame on the information channel.
    virtual void PrintCallStack(const CallStackTrace* pTrace) = 0;

    // Error::Ok, Error::NotFound when the debug-help call failed, or
    // Error::LowLevelError when the modules could not be enumerated.
    virtual U32 LoadModule(const char* pImageName, std::uintptr_t base, std::uintptr_t size) = 0;
    virtual U32 LoadAllModules() = 0;
    virtual U32 UnloadModule(std::uintptr_t base) = 0;

    // Each writes at most capacity - 1 characters and a zero; an unknown
    // address gives empty texts, zeros and false.
    virtual U32 GetModuleName(std::uintptr_t address, char* pName, U32 capacity) = 0;
    // pStart and pDisplacement may be null.
    virtual void GetSymbol(std::uintptr_t address, char* pName, U32 capacity, std::uintptr_t* pStart,
                           std::uintptr_t* pDisplacement) = 0;
    // pFile may be null.
    virtual bool GetLine(std::uintptr_t address, U32& line, char* pFile, U32 capacity) = 0;

    virtual void SetSearchPath(const char* pSearchPath) = 0;

protected:
    DebugSymbolDataBase() = default;
    DebugSymbolDataBase(const DebugSymbolDataBase&) = delete;
    DebugSymbolDataBase& operator=(const DebugSymbolDataBase&) = delete;
};
} // namespace Vimble
