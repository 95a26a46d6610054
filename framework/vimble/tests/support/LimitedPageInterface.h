// Test helper: a page interface over the system page layer that refuses every
// request for more than a given number of bytes, and counts the requests it
// saw. Allocators built on it meet a page layer that runs short.
#pragma once

#include "vimble/memory/MemPageInterface.h"

#include <vector>

namespace VimbleTest
{
class LimitedPageInterface : public Vimble::MemPageInterface
{
public:
    explicit LimitedPageInterface(Vimble::U32 largestRequest)
        : m_LargestRequest(largestRequest)
    {
    }

    void* AllocPage(void* address, Vimble::U32 size, Vimble::U32 flags) override;
    void FreePage(void* address, Vimble::U32 size, Vimble::U32 flags) override;
    bool Query(const void* address, PageInfo& info) const override;
    bool SupportsFlags(Vimble::U32 flags) const override;

    void SetLargestRequest(Vimble::U32 largestRequest) { m_LargestRequest = largestRequest; }
    // Sizes of every request, granted or refused, in order.
    const std::vector<Vimble::U32>& Requests() const { return m_Requests; }

private:
    Vimble::U32 m_LargestRequest;
    std::vector<Vimble::U32> m_Requests;
};
} // namespace VimbleTest
