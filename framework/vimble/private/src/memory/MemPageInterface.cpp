#include "vimble/memory/MemPageInterface.h"

#include "vimble/memory/MemInterface.h"

namespace Vimble
{
bool MemPageInterface::Query(const void*, PageInfo&) const
{
    return false;
}

bool MemPageInterface::ProtectReadOnly(void*, U32)
{
    return false;
}

bool MemPageInterface::ProtectReadWrite(void*, U32)
{
    return false;
}

bool MemPageInterface::SupportsFlags(U32 flags) const
{
    return (flags & ~(PAGE_RESERVE | PAGE_COMMIT)) == 0;
}

U32 MemPageInterface::GetRegionSize() const
{
    return VIMBLE_MEM_ALLOCATION_GRANULARITY;
}

U32 MemPageInterface::GetPageSize() const
{
    return VIMBLE_HW_MEM_PAGE_SIZE;
}
} // namespace Vimble
