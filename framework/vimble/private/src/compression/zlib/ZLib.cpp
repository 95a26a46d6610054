#include "vimble/compression/ZLib.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"

#include <zlib.h>

namespace Vimble
{
namespace
{
// zlib's allocation hooks; opaque is the codec.
voidpf AllocateForZLib(voidpf opaque, uInt items, uInt size)
{
    ZLib* const pThis = static_cast<ZLib*>(opaque);
    U32 bytes = 0;
    if (!VIMBLE_VERIFY(pThis) || !MemArrayBytes(items, size, 0, bytes))
        return Z_NULL;
    return MemAllocBytes(VIMBLE_MEMOP_ALLOC, bytes, pThis->GetAllocator(), pThis, "Vimble::Opaque", "U8", __LINE__,
                         __FILE__);
}

void FreeForZLib(voidpf opaque, voidpf pData)
{
    ZLib* const pThis = static_cast<ZLib*>(opaque);
    VIMBLE_ASSERT(pThis);
    VIMBLE_ASSERT(pData);
    if (pThis && pData)
        MemFreeWithAllocator(VIMBLE_MEMOP_FREE, pData, pThis->GetAllocator(), __LINE__, __FILE__);
}
} // namespace

ZLib::ZLib(MemInterface* allocator)
    : BaseClassAllocator(allocator)
{
    // Value-initialised: every counter and block pointer starts at 0.
    // A failed allocation is reported by the derived class, with a failed start.
    m_pZLibObj = MemNew<z_stream>(GetAllocator(), this, "Vimble::ZLibObject", "z_stream", __LINE__, __FILE__);
    if (!m_pZLibObj)
        return;
    m_pZLibObj->zalloc = &AllocateForZLib;
    m_pZLibObj->zfree = &FreeForZLib;
    m_pZLibObj->opaque = static_cast<ZLib*>(this);
}

ZLib::~ZLib()
{
    DropStream();
}

void ZLib::DropStream()
{
    MemDelete(m_pZLibObj, GetAllocator(), __LINE__, __FILE__);
    m_pZLibObj = nullptr;
}

void ZLib::SetInput(const void* pData, U32 size)
{
    VIMBLE_ASSERT(pData);
    if (!VIMBLE_VERIFY(m_pZLibObj))
        return;
    m_pZLibObj->next_in = static_cast<Bytef*>(const_cast<void*>(pData));
    m_pZLibObj->avail_in = pData ? size : 0;
}

void ZLib::SetOutput(void* pDest, U32 size)
{
    VIMBLE_ASSERT(pDest);
    if (!VIMBLE_VERIFY(m_pZLibObj))
        return;
    m_OutputCapacity = pDest ? size : 0;
    m_pZLibObj->next_out = static_cast<Bytef*>(pDest);
    m_pZLibObj->avail_out = m_OutputCapacity;
}

U32 ZLib::GetAvailableInput() const
{
    return VIMBLE_VERIFY(m_pZLibObj) ? m_pZLibObj->avail_in : 0;
}

U32 ZLib::GetAvailableOutput() const
{
    return VIMBLE_VERIFY(m_pZLibObj) ? m_pZLibObj->avail_out : 0;
}

U32 ZLib::GetProducedOutput() const
{
    return VIMBLE_VERIFY(m_pZLibObj) ? m_OutputCapacity - m_pZLibObj->avail_out : 0;
}

S32 ZLib::Process()
{
    if (!VIMBLE_VERIFY(m_pZLibObj))
        return STATUS_ERROR;
    switch (Step())
    {
    case Z_OK:
        return m_pZLibObj->avail_out == 0 ? STATUS_NEED_OUTPUT : STATUS_NEED_INPUT;
    case Z_STREAM_END:
        return STATUS_END;
    case Z_BUF_ERROR: // no progress possible
        if (m_pZLibObj->avail_out == 0)
            return STATUS_NEED_OUTPUT;
        return m_pZLibObj->avail_in == 0 ? STATUS_NEED_INPUT : STATUS_ERROR;
    default: // Z_NEED_DICT, Z_DATA_ERROR, Z_STREAM_ERROR, Z_MEM_ERROR
        return STATUS_ERROR;
    }
}
} // namespace Vimble
