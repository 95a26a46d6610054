#include "support/RecordingPageHook.h"

#include "vimble/memory/MemPageHook.h"

namespace VimbleTest
{
RecordingPageHook::RecordingPageHook()
{
    Vimble::MemPageHook::GetInstance()->Register(*this);
}

RecordingPageHook::~RecordingPageHook()
{
    Vimble::MemPageHook::GetInstance()->Unregister(*this);
}

void* RecordingPageHook::AllocPages(void* address, Vimble::U32 size, Vimble::U32 flags, Vimble::MemInterface* allocator,
                                    Vimble::MemPageInterface& pages)
{
    void* const result = MemoryPageHook::AllocPages(address, size, flags, allocator, pages);
    m_Calls.push_back({"AllocPages", address, size, flags, allocator, result});
    return result;
}

void RecordingPageHook::FreePages(void* address, Vimble::U32 size, Vimble::U32 flags, Vimble::MemInterface* allocator,
                                  Vimble::MemPageInterface& pages)
{
    m_Calls.push_back({"FreePages", address, size, flags, allocator, nullptr});
    MemoryPageHook::FreePages(address, size, flags, allocator, pages);
}
} // namespace VimbleTest
