// Test helper: an allocator that records every operation it receives and
// serves blocks from the C run-time. Registers on construction and follows the
// allocator life cycle on destruction. Can be told to fail its next requests
// or to free nothing (for frees of addresses it only owns by marking).
#pragma once

#include "vimble/memory/MemInterface.h"

#include <string>
#include <vector>

namespace VimbleTest
{
struct AllocatorCall
{
    std::string operation; // "Alloc", "AllocAligned", "Realloc", "ReallocAligned", "Free"
    const void* pointer;   // block given (Realloc, Free) or returned (Alloc*)
    Vimble::U32 size;
    Vimble::U32 alignment;
};

class RecordingAllocator : public Vimble::MemInterface
{
public:
    RecordingAllocator();
    ~RecordingAllocator() override;

    void* Alloc(Vimble::U32 size) override;
    void* AllocAligned(Vimble::U32 size, Vimble::U32 alignment) override;
    void* Realloc(void* pointer, Vimble::U32 size) override;
    void* ReallocAligned(void* pointer, Vimble::U32 size, Vimble::U32 alignment) override;
    // Records the free; releases the block only when this allocator made it.
    void Free(void* pointer) override;

    Vimble::U32 GetMaxAllocationSize() const override { return 0xFFFFFFFFu; }
    Vimble::U32 GetSize(const void*, Vimble::U32* overhead) const override;
    Vimble::U32 GetAlignment() const override { return 8; }
    const char* GetName() const override { return "Recording Allocator"; }

    // After serving `after` more requests, the next count requests answer null.
    void FailNext(Vimble::U32 count, Vimble::U32 after = 0)
    {
        m_FailuresLeft = count;
        m_ServedBeforeFailing = after;
    }
    // Every request answers this address (for alignment checks); null: normal service.
    void AnswerWith(void* address) { m_pForcedAnswer = address; }

    const std::vector<AllocatorCall>& Calls() const { return m_Calls; }

private:
    void* Serve(Vimble::U32 size, Vimble::U32 alignment);

    std::vector<AllocatorCall> m_Calls;
    std::vector<void*> m_Blocks;
    Vimble::U32 m_FailuresLeft = 0;
    Vimble::U32 m_ServedBeforeFailing = 0;
    void* m_pForcedAnswer = nullptr;
};
} // namespace VimbleTest
