#include "support/TestSegmentSource.h"

#include "vimble/core/Platform.h"

namespace VimbleTest
{
using Vimble::U32;
using Vimble::U64;
using Vimble::U8;

TestSegmentSource::~TestSegmentSource()
{
    for (const auto& [base, size] : m_Runs)
        Vimble::Platform::UnmapPages(const_cast<U8*>(base), size);
}

void* TestSegmentSource::Map(U32 size, bool topDown)
{
    m_MapCalls.push_back({size, topDown});
    if (m_RefuseCount > 0)
    {
        --m_RefuseCount;
        return nullptr;
    }
    void* const base = Vimble::Platform::MapPages(size);
    if (base)
        m_Runs.emplace(static_cast<const U8*>(base), size);
    return base;
}

bool TestSegmentSource::Unmap(void* base, U32 size)
{
    const auto run = m_Runs.find(static_cast<const U8*>(base));
    if (run == m_Runs.end() || run->second != size)
        return false;
    m_Runs.erase(run);
    Vimble::Platform::UnmapPages(base, size);
    ++m_UnmapCount;
    return true;
}

bool TestSegmentSource::Owns(const void* address) const
{
    const U8* const byte = static_cast<const U8*>(address);
    auto run = m_Runs.upper_bound(byte);
    if (run == m_Runs.begin())
        return false;
    --run;
    return byte < run->first + run->second;
}

U64 TestSegmentSource::LiveBytes() const
{
    U64 total = 0;
    for (const auto& run : m_Runs)
        total += run.second;
    return total;
}
} // namespace VimbleTest
