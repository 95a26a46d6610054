// A captured call stack: up to 32 code addresses of one thread, innermost
// first, taken from the calling thread or from the context a crash signal
// interrupted. Symbolised frame by frame with CallStackTraceIterator and a
// symbol database. A plain value; capture on the thread whose stack it is.
#pragma once

#include "vimble/core/Types.h"

#include <cstdint>

namespace Vimble
{
class CallStackTrace
{
public:
    static constexpr U32 MaxStackEntries = 32;

    // A position in a trace, as begin and end give it to the iterator.
    struct Position
    {
        U32 m_Index;
        const CallStackTrace* m_pTrace;
    };

    CallStackTrace() = default;

    // Without a context: the calling thread's return addresses, entry 0 in
    // Capture itself, once the frames to skip are skipped. With the context
    // that a crash signal's handler received on this thread: the walk from
    // the interrupted instruction (kept as it is) outwards, each later frame
    // stored as its return address minus 1, within the call's instruction.
    void Capture(const void* pContext = nullptr);

    U32 Size() const { return m_Count; }
    // Reports an index at or past the maximum count and answers 0.
    std::uintptr_t GetAddress(U32 i) const;
    std::uintptr_t operator[](U32 i) const { return GetAddress(i); }

    // At most MaxStackEntries.
    void SetMaxStackEntryCount(U32 count);
    U32 GetMaxStackEntryCount() const { return m_maxStackEntryCount; }
    void SetFramesToSkip(U32 count) { m_FramesToSkip = count; }
    U32 GetFramesToSkip() const { return m_FramesToSkip; }

    Position begin() const { return Position{0, this}; }
    Position end() const { return Position{m_Count, this}; }

private:
    void CaptureFromContext(const void* pContext);

    U32 m_Count = 0;
    U32 m_maxStackEntryCount = MaxStackEntries;
    U32 m_FramesToSkip = 0;
    std::uintptr_t m_Addresses[MaxStackEntries] = {};
};
} // namespace Vimble
