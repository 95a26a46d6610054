// What the crash handler tells its callback about an unhandled fault: the
// exception code that names the fault the same way on every platform, the
// faulting instruction and the context to walk its stack from. Filled on the
// crashing thread, valid for the time of the callback.
#pragma once

#include "vimble/core/Types.h"

#include <cstdint>

namespace Vimble
{
// Exception codes.
namespace ExceptionCode
{
constexpr U32 AccessViolation = 0xC0000005;
constexpr U32 InPageError = 0xC0000006;
constexpr U32 IllegalInstruction = 0xC000001D;
constexpr U32 FloatDivideByZero = 0xC000008E;
constexpr U32 FloatInexactResult = 0xC000008F;
constexpr U32 FloatInvalidOperation = 0xC0000090;
constexpr U32 FloatOverflow = 0xC0000091;
constexpr U32 FloatUnderflow = 0xC0000093;
constexpr U32 IntegerDivideByZero = 0xC0000094;
constexpr U32 IntegerOverflow = 0xC0000095;
constexpr U32 PrivilegedInstruction = 0xC0000096;
constexpr U32 StackOverflow = 0xC00000FD;
constexpr U32 DatatypeMisalignment = 0x80000002;
constexpr U32 Breakpoint = 0x80000003;
constexpr U32 SingleStep = 0x80000004;
constexpr U32 FatalAppExit = 0x40000015; // abort
} // namespace ExceptionCode

struct ExceptionRecord
{
    U32 m_ExceptionCode;
    std::uintptr_t m_ExceptionAddress; // the faulting instruction
    std::uintptr_t m_FaultAddress;     // the memory address an access fault concerns
    S32 m_Signal;                      // the system's signal and its reason
    S32 m_SignalCode;
    const void* m_pContext; // for CallStackTrace::Capture
};
} // namespace Vimble
