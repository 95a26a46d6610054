// Test helper: reads an event profiler's binary dump (".shp") back as the
// profile viewer does; any byte out of place fails the running test.
#pragma once

#include "vimble/core/Types.h"

#include <string>
#include <utility>
#include <vector>

namespace VimbleTest
{
struct DumpEvent
{
    Vimble::U16 m_NameId;
    Vimble::U32 m_ThreadId;
    Vimble::U64 m_Start;
    Vimble::U64 m_Param;
    Vimble::U16 m_FileId;
};

struct DumpCollector
{
    std::string m_Name;
    Vimble::U16 m_Class = 0;
    Vimble::U8 m_HasWrapped = 0;
    Vimble::U64 m_WrappedStart = 0;
    std::vector<DumpEvent> m_Events;
};

struct Dump
{
    Vimble::U64 m_Frequency = 0;
    std::vector<std::pair<Vimble::U32, std::string>> m_Threads;
    std::vector<std::string> m_Strings;
    std::vector<DumpCollector> m_Collectors;

    const std::string& NameOf(const DumpEvent& event) const { return m_Strings.at(event.m_NameId); }
    const std::string& FileOf(const DumpEvent& event) const { return m_Strings.at(event.m_FileId); }
    // "(absent)" for a thread the dump does not name.
    std::string ThreadName(Vimble::U32 threadId) const;
};

class ProfilerDumpReader
{
public:
    explicit ProfilerDumpReader(std::string bytes)
        : m_Bytes(std::move(bytes))
    {
    }

    Dump Read();

private:
    bool Good() const { return m_Position <= m_Bytes.size(); }
    std::string Take(size_t size);
    template <class T> T Value();
    std::string Text() { return Take(Value<Vimble::U32>()); }
    void Marker();

    std::string m_Bytes;
    size_t m_Position = 0;
};
} // namespace VimbleTest
