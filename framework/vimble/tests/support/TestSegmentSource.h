// Test helper: a DlSegmentSource over anonymous mappings of the process. It
// remembers every run it handed out, counts the calls, can be told to refuse
// requests, and gives back whatever is left when it goes.
#pragma once

#include "vimble/memory/DlSegmentSource.h"

#include <map>
#include <vector>

namespace VimbleTest
{
class TestSegmentSource : public Vimble::DlSegmentSource
{
public:
    struct MapCall
    {
        Vimble::U32 size;
        bool topDown;
    };

    TestSegmentSource() = default;
    ~TestSegmentSource();
    TestSegmentSource(const TestSegmentSource&) = delete;
    TestSegmentSource& operator=(const TestSegmentSource&) = delete;

    void* Map(Vimble::U32 size, bool topDown) override;
    bool Unmap(void* base, Vimble::U32 size) override;
    bool Owns(const void* address) const override;

    // The next count requests are refused.
    void RefuseNext(Vimble::U32 count) { m_RefuseCount = count; }
    const std::vector<MapCall>& MapCalls() const { return m_MapCalls; }
    Vimble::U32 UnmapCount() const { return m_UnmapCount; }
    size_t LiveRunCount() const { return m_Runs.size(); }
    Vimble::U64 LiveBytes() const;

private:
    std::map<const Vimble::U8*, Vimble::U32> m_Runs; // base -> size
    std::vector<MapCall> m_MapCalls;
    Vimble::U32 m_UnmapCount = 0;
    Vimble::U32 m_RefuseCount = 0;
};
} // namespace VimbleTest
