#include "support/ProfilerDumpReader.h"

#include <gtest/gtest.h>

#include <cstring>

using Vimble::S32;
using Vimble::U16;
using Vimble::U32;
using Vimble::U64;
using Vimble::U8;

namespace VimbleTest
{
std::string Dump::ThreadName(U32 threadId) const
{
    for (const auto& [id, name] : m_Threads)
    {
        if (id == threadId)
            return name;
    }
    return "(absent)";
}

Dump ProfilerDumpReader::Read()
{
    Dump dump;
    EXPECT_EQ(Take(20), std::string("<Binary>\0\0\0\0\0\0L\x03\0\0\0\0", 20));
    Marker();
    EXPECT_EQ(Text(), "6");
    Marker();
    dump.m_Frequency = Value<U64>();
    const U32 threadCount = Value<U32>();
    for (U32 i = 0; i < threadCount && Good(); ++i)
    {
        const U32 id = Value<U32>();
        dump.m_Threads.emplace_back(id, Text());
    }
    Marker();
    const U32 stringCount = Value<U32>();
    for (U32 i = 0; i < stringCount && Good(); ++i)
        dump.m_Strings.push_back(Text());
    Marker();
    for (U16 collectorClass = 0; collectorClass < 6 && Good(); ++collectorClass)
    {
        DumpCollector collector;
        collector.m_Name = Text();
        collector.m_Class = Value<U16>();
        collector.m_HasWrapped = Value<U8>();
        if (collector.m_HasWrapped)
            collector.m_WrappedStart = Value<U64>();
        const S32 eventCount = Value<S32>();
        for (S32 i = 0; i < eventCount && Good(); ++i)
        {
            DumpEvent event{};
            event.m_NameId = Value<U16>();
            event.m_ThreadId = Value<U32>();
            event.m_Start = Value<U64>();
            event.m_Param = Value<U64>();
            event.m_FileId = Value<U16>();
            collector.m_Events.push_back(event);
        }
        dump.m_Collectors.push_back(collector);
    }
    EXPECT_EQ(m_Position, m_Bytes.size()) << "bytes after the last collector";
    return dump;
}

std::string ProfilerDumpReader::Take(size_t size)
{
    if (m_Position + size > m_Bytes.size())
    {
        ADD_FAILURE() << "the dump ends early";
        m_Position = m_Bytes.size() + 1;
        return std::string(size, '\0');
    }
    std::string taken = m_Bytes.substr(m_Position, size);
    m_Position += size;
    return taken;
}

template <class T> T ProfilerDumpReader::Value()
{
    T value{};
    const std::string bytes = Take(sizeof value);
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

// The section marker between the parts of a dump.
void ProfilerDumpReader::Marker()
{
    EXPECT_EQ(Take(4), std::string("\xFF\x22\x11\x00", 4));
}
} // namespace VimbleTest
