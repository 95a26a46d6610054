// Platform layer, private: the registers of a thread context that a signal
// handler receives (ucontext_t), for the stack walks and the crash handler.
#pragma once

#include <cstdint>
#include <ucontext.h>

namespace Vimble::Platform
{
#if defined(__x86_64__)
inline std::uintptr_t ContextProgramCounter(const void* pContext)
{
    return static_cast<std::uintptr_t>(static_cast<const ucontext_t*>(pContext)->uc_mcontext.gregs[REG_RIP]);
}

inline std::uintptr_t ContextStackPointer(const void* pContext)
{
    return static_cast<std::uintptr_t>(static_cast<const ucontext_t*>(pContext)->uc_mcontext.gregs[REG_RSP]);
}
#else
#error "thread context registers: x86_64 only"
#endif
} // namespace Vimble::Platform
