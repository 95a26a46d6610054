#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "vimble/core/Console.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
VimbleDefaultContainerInterface::VimbleDefaultContainerInterface()
    : m_pAllocator(MemDefaultAllocator::GetInstance())
{
}

void VimbleDefaultContainerInterface::SetAllocator(MemInterface* allocator)
{
    if (allocator == m_pAllocator)
        return;
    m_pAllocator = allocator;
    m_AllocatorUnchanged = false;
}

void VimbleDefaultContainerInterface::FreeBlock(void* block)
{
    if (m_AllocatorUnchanged)
        MemFreeWithAllocator(VIMBLE_MEMOP_FREE, block, m_pAllocator, FreeLine, File);
    else
        MemFree(VIMBLE_MEMOP_FREE, block, FreeByOwnerLine, File);
}

void VimbleDefaultContainerInterface::ReportFailure(const char* message)
{
    ReportAssert("cond", message ? message : "", File, AssertLine, 0);
    if (message && Trace::IsChannelEnabled(Channel::Critical))
        ConsolePrintf(Channel::ClassTagged | Channel::Critical,
                      "[Vimble::VimbleDefaultContainerInterface] CRITICAL: Container Assert: %s\n", message);
}
} // namespace Vimble
