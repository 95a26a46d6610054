#include "vimble/logging/EventProfiler.h"

#include "vimble/core/Assert.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/logging/EventProfilerObject.h"
#include "vimble/string/Zar.h"

#include <cstring>

namespace Vimble::EventProfiler
{
namespace
{
// The profiler, or null (reported by its accessor) outside its lifetime.
EventProfilerObject* Profiler()
{
    EventProfilerObject* const pProfiler = EventProfilerObject::GetInstance();
    return IsSingletonLive(pProfiler) ? pProfiler : nullptr;
}
} // namespace

U32 GetTaskEventCount()
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler ? pProfiler->GetTaskEventCount() : 0;
}

Stats* GetRootStats()
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler ? pProfiler->GetRootStats() : nullptr;
}

bool ProcessEvents(U32 from)
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler && pProfiler->ProcessEvents(from, pProfiler->GetTaskEventCount());
}

bool ProcessEvents(U32 from, U32 to)
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler && pProfiler->ProcessEvents(from, to);
}

U32 NextFrameId()
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler ? pProfiler->NextFrameId() : 0;
}

void SetEnabled(bool enabled)
{
    if (EventProfilerObject* const pProfiler = Profiler())
        pProfiler->SetEnabled(enabled);
}

bool IsEnabled()
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler && pProfiler->IsEnabled();
}

ProfilerEvent* MarkNewLoop(U32 value)
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler ? pProfiler->MarkNewLoop(value) : nullptr;
}

void Reset()
{
    if (EventProfilerObject* const pProfiler = Profiler())
        pProfiler->Reset();
}

const char* GetDumpPath()
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler ? pProfiler->GetDumpPath() : "";
}

bool Dump(const char* pName, U32 binary, bool reset)
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler && pProfiler->Dump(pName, binary, reset);
}

bool DumpToFile(const char* pPath, U32 binary, bool reset)
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler && pProfiler->DumpToFile(pPath, binary, reset);
}

bool AddThreadName(const char* pName, U32 threadId)
{
    EventProfilerObject* const pProfiler = Profiler();
    return pProfiler && pProfiler->AddThreadName(pName, threadId);
}

bool DebugDump()
{
    return Dump("DebugDump", 1, false);
}

bool IsRecording()
{
    return EventProfilerObject::IsRecording();
}

ProfilerEventCollector* GetCollector(ProfilerEventCollector::Class collectorClass)
{
    return EventProfilerObject::GetCollector(collectorClass);
}

void EscapeXml(const char* input, char* output, U32 outBufferSize)
{
    if (!input)
        ReportAssert("input", "", __FILE__, static_cast<U32>(__LINE__), 0);
    if (!output)
        ReportAssert("ouput", "", __FILE__, static_cast<U32>(__LINE__), 0);
    if (!outBufferSize)
        ReportAssert("outBufferSize", "", __FILE__, static_cast<U32>(__LINE__), 0);
    if (!input || !output || !outBufferSize)
        return;
    const U32 length = Zar::StringLength(input);
    VIMBLE_ASSERT_MSG(length < outBufferSize, "Input buffer too small");
    const U32 room = outBufferSize - 1;
    U32 used = 0;
    for (; *input != '\0' && used < room; ++input)
    {
        const char* pReplacement = nullptr;
        switch (*input)
        {
        case '&':
            pReplacement = "&amp;";
            break;
        case '<':
            pReplacement = "&lt;";
            break;
        case '>':
            pReplacement = "&gt;";
            break;
        case '\'':
            pReplacement = "&apos;";
            break;
        case '"':
            pReplacement = "&quot;";
            break;
        default:
            break;
        }
        const U32 size = pReplacement ? static_cast<U32>(std::strlen(pReplacement)) : 1;
        if (used + size > room)
        {
            // "..." right after the text, or over its end when the room is short.
            if (outBufferSize >= 4)
            {
                const U32 dots = used < outBufferSize - 4 ? used : outBufferSize - 4;
                std::memcpy(output + dots, "...", 3);
                used = dots + 3;
            }
            output[used] = '\0';
            return;
        }
        if (pReplacement)
            std::memcpy(output + used, pReplacement, size);
        else
            output[used] = *input;
        used += size;
    }
    output[used] = '\0';
}
} // namespace Vimble::EventProfiler
