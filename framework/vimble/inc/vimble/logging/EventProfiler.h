// The event profiler's calls for the rest of the program: each forwards to
// the EventProfilerObject singleton (see there). Recorders test IsRecording
// and record into a collector; the dump helpers escape texts for XML dumps.
#pragma once

#include "vimble/logging/ProfilerEventCollector.h"

namespace Vimble::EventProfiler
{
class Stats;

U32 GetTaskEventCount();
Stats* GetRootStats();
// Over [from, the Tasks write counter).
bool ProcessEvents(U32 from);
bool ProcessEvents(U32 from, U32 to);
U32 NextFrameId();
void SetEnabled(bool enabled);
bool IsEnabled();
ProfilerEvent* MarkNewLoop(U32 value);
void Reset();
const char* GetDumpPath();
bool Dump(const char* pName, U32 binary, bool reset);
bool DumpToFile(const char* pPath, U32 binary, bool reset);
bool AddThreadName(const char* pName, U32 threadId);
// Dump ("DebugDump", binary, no reset).
bool DebugDump();

// The recording switch: the profiler is enabled and not dumping.
bool IsRecording();
// The collector of a class while the profiler lives, else null.
ProfilerEventCollector* GetCollector(ProfilerEventCollector::Class collectorClass);

// Copies input into output (outBufferSize bytes with the terminator),
// writing &, <, >, ' and " as their XML entities. Where an entity does not
// fit, the text is cut and ends in "..." (in buffers of at least 4 bytes).
void EscapeXml(const char* input, char* output, U32 outBufferSize);
} // namespace Vimble::EventProfiler
