#include "stream/StreamPageBuffer.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"

namespace Vimble::StreamPageBuffer
{
U8* Allocate(MemInterface* allocator, U32 pageCount, const void* pOwner, const char* tag)
{
    U32 size = 0;
    if (pageCount == 0)
    {
        ReportAssert("NbPage > 0", "", __FILE__, __LINE__, 0);
        return nullptr;
    }
    if (!MemArrayBytes(pageCount, PageSize, 0, size))
        size = 0;
    U8* const pPages =
        static_cast<U8*>(MemAllocBytes(VIMBLE_MEMOP_ALLOC, size, allocator, pOwner, tag, "U8", __LINE__, __FILE__));
    if (!pPages)
        ReportAssert("m_pPageBuffer", "", __FILE__, __LINE__, 0);
    return pPages;
}

void Free(U8* pPageBuffer, MemInterface* allocator)
{
    MemFreeWithAllocator(VIMBLE_MEMOP_FREE, pPageBuffer, allocator, __LINE__, __FILE__);
}
} // namespace Vimble::StreamPageBuffer
