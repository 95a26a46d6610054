// One slot of an event collector: a timed event recorded by any thread. Its
// name and file texts are kept by pointer (the pointer identifies the text).
// A cleared slot has every byte 0xFF. Plain data, written without a lock by
// the recorder that claimed the slot.
#pragma once

#include "vimble/core/Types.h"

#include <cstdint>

namespace Vimble::EventProfiler
{
struct ProfilerEvent
{
    // Values of m_Param that mark the begin and the end of an event; any
    // other value is the end time of a complete event.
    static constexpr U64 BeginMarker = 0xFFFFFFFF558FCDAAull;
    static constexpr U64 EndMarker = 0xFFFFFFFF558FCDA9ull;

    static bool IsMarker(U64 param) { return param == BeginMarker || param == EndMarker; }

    bool IsEmpty() const
    {
        return m_Start == ~U64{0} && reinterpret_cast<std::uintptr_t>(m_pFile) == ~std::uintptr_t{0};
    }
    bool IsBegin() const { return m_Param == BeginMarker; }
    bool IsEnd() const { return m_Param == EndMarker; }

    U64 m_Start;
    U64 m_Param;
    U32 m_ThreadId;
    // The source path, an at sign and the line.
    const char* m_pFile;
    const char* m_pName;
};
} // namespace Vimble::EventProfiler
