#include "vimble/core/Platform.h"

#include "vimble/dbghelp/ExceptionRecord.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace Vimble;

TEST(PlatformCrashTest, EachFaultSignalHasItsExceptionCode)
{
    struct Case
    {
        const char* name;
        S32 signal;
        S32 code;
        bool stackOverflow;
        U32 expected;
    };
    const Case cases[] = {
        {"access", SIGSEGV, SEGV_MAPERR, false, ExceptionCode::AccessViolation},
        {"protection", SIGSEGV, SEGV_ACCERR, false, ExceptionCode::AccessViolation},
        {"stack overflow", SIGSEGV, SEGV_MAPERR, true, ExceptionCode::StackOverflow},
        {"misaligned", SIGBUS, BUS_ADRALN, false, ExceptionCode::DatatypeMisalignment},
        {"no backing page", SIGBUS, BUS_ADRERR, false, ExceptionCode::InPageError},
        {"integer divide", SIGFPE, FPE_INTDIV, false, ExceptionCode::IntegerDivideByZero},
        {"integer overflow", SIGFPE, FPE_INTOVF, false, ExceptionCode::IntegerOverflow},
        {"float divide", SIGFPE, FPE_FLTDIV, false, ExceptionCode::FloatDivideByZero},
        {"float overflow", SIGFPE, FPE_FLTOVF, false, ExceptionCode::FloatOverflow},
        {"float underflow", SIGFPE, FPE_FLTUND, false, ExceptionCode::FloatUnderflow},
        {"float inexact", SIGFPE, FPE_FLTRES, false, ExceptionCode::FloatInexactResult},
        {"float invalid", SIGFPE, FPE_FLTINV, false, ExceptionCode::FloatInvalidOperation},
        {"illegal opcode", SIGILL, ILL_ILLOPC, false, ExceptionCode::IllegalInstruction},
        {"privileged opcode", SIGILL, ILL_PRVOPC, false, ExceptionCode::PrivilegedInstruction},
        {"int3", SIGTRAP, SI_KERNEL, false, ExceptionCode::Breakpoint},
        {"raised trap", SIGTRAP, SI_TKILL, false, ExceptionCode::Breakpoint},
        {"hardware breakpoint", SIGTRAP, TRAP_HWBKPT, false, ExceptionCode::SingleStep},
        {"data breakpoint (perf event)", SIGTRAP, 6, false, ExceptionCode::SingleStep},
        {"single step", SIGTRAP, TRAP_TRACE, false, ExceptionCode::SingleStep},
        {"abort", SIGABRT, SI_TKILL, false, ExceptionCode::FatalAppExit},
        {"not a fault", SIGINT, SI_USER, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::GetExceptionCode(c.signal, c.code, c.stackOverflow), c.expected) << c.name;
}
