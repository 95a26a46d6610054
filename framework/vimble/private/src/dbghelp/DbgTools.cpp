#include "vimble/dbghelp/DbgTools.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"

#include <cstdint>

namespace Vimble
{
namespace
{
bool IsBreakpointIndex(S32 index)
{
    return VIMBLE_VERIFY(index >= 0 && index < 4);
}
} // namespace

bool SetHardwareBreakpoint(S32 index, const void* address, U32 size, U32 accessType)
{
    const bool valid = IsBreakpointIndex(index) && VIMBLE_VERIFY(accessType & HWBREAKPOINTACCESSTYPE_WRITE) &&
                       VIMBLE_VERIFY(size == 1 || size == 2 || size == 4);
    if (!valid)
        return false;
    if ((reinterpret_cast<std::uintptr_t>(address) & (size - 1)) != 0)
    {
        ReportAssert("VIMBLE_ALIGNED((Address)address, size)", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return false;
    }
    return Platform::SetHardwareBreakpoint(static_cast<U32>(index), address, size,
                                           (accessType & HWBREAKPOINTACCESSTYPE_READ) != 0);
}

bool ClearHardwareBreakpoint(S32 index)
{
    return IsBreakpointIndex(index) && Platform::ClearHardwareBreakpoint(static_cast<U32>(index));
}
} // namespace Vimble
