// Allocators that hand out memory by moving a top index up and take it back by
// moving the index down to a marker (the per-frame allocators). Markers pass
// through the memory hooks like every other operation.
#pragma once

#include "vimble/memory/MemInterface.h"

namespace Vimble
{
class MemStackInterface : public MemInterface
{
public:
    virtual void* GetMarker() = 0;
    virtual void FreeToMarker(void* marker) = 0;
    virtual U32 GetUsedBytes() const = 0;
    // The current top of the used part.
    virtual void* GetIndex() const { return m_pIndex; }
    // The block the stack hands out from: [GetMemoryBlock(), GetMemoryBlockEnd()).
    U8* GetMemoryBlock() const { return m_pMemoryBlock; }
    U8* GetMemoryBlockEnd() const { return m_pTop; }

protected:
    explicit MemStackInterface(U32 userWord = 0) : MemInterface(userWord) {}

    // m_pMemoryBlock <= m_pIndex <= m_pTop.
    U8* m_pMemoryBlock = nullptr;
    U8* m_pTop = nullptr;
    U8* m_pIndex = nullptr;
};
} // namespace Vimble
