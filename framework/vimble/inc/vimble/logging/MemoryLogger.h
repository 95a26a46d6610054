// The framework's memory log: the GenericMemoryLogger that the memory trackers
// (MemTracker, MemPageTracker) report to. It takes its options and its file
// ("game:Norix.gml") from the configuration, stamps each packet with the time
// since start and the thread, and adds call stacks with a table of the loaded
// modules, so that a reader can name the addresses. A framework singleton built
// at start-up after the page layer; the file is written only while memory
// tracking (configuration field 78) is on. Any thread.
#pragma once

#include "vimble/core/Platform.h"
#include "vimble/dbghelp/CallStackTrace.h"
#include "vimble/logging/GenericMemoryLogger.h"

namespace Vimble
{
class MemoryLogger : public GenericMemoryLogger
{
public:
    static constexpr U32 MaxModules = 50;
    static constexpr U32 ModuleNameCapacity = 256;

    // A loaded module the log named in a module packet.
    struct Module
    {
        std::uintptr_t m_Base;
        std::uintptr_t m_Size;
        char m_Name[ModuleNameCapacity];
    };

    // Reads configuration fields 44 to 60 and 78, then writes the file header.
    MemoryLogger();
    ~MemoryLogger() override;
    MemoryLogger(const MemoryLogger&) = delete;
    MemoryLogger& operator=(const MemoryLogger&) = delete;

    static MemoryLogger* GetInstance();

    // ---- What the trackers report ----------------------------------------------

    void LogAlloc(U32 allocCall, const BlockInfo& block);
    void LogRealloc(const BlockInfo& block, const void* pOldPointer);
    void LogFree(U32 freeCall, const void* pPointer, U32 neverWritten, U32 line, const char* pFile);
    void LogMarker(const void* pMarker, U8 allocatorId, U32 line, const char* pFile);
    void LogFreeToMarker(const void* pMarker, const void* pLower, const void* pUpper, U8 allocatorId, U32 line,
                         const char* pFile, bool trackingFlag);
    void LogPageAlloc(const void* pAddress, U32 size, U8 allocatorId);
    void LogPageFree(const void* pAddress);
    // An unregistration is logged under the name "Unregister".
    void LogAllocator(U8 allocatorId, const char* pName, const char* pVersion, U32 minOverhead, U32 maxOverhead);
    void LogStackRange(U8 allocatorId, const void* pStart, const void* pEnd);
    void LogPushContext(const char* pText);
    void LogPopContext();
    void LogLabel(const char* pLabel);

    // The modules named so far, in base order.
    U32 GetModuleCount() const { return m_ModuleCount; }
    const Module& GetModule(U32 index) const { return m_Modules[index]; }

private:
    Stamp MakeStamp() const;
    // Captures the calling thread's stack when call stacks are on; names, in
    // module packets, the modules of frames outside every module named so far.
    // Answers the stack to write, or null.
    const CallStackTrace* CheckModules();
    bool IsInKnownModule(std::uintptr_t address) const;
    static bool AddModule(const Platform::ModuleInfo& module, void* pLogger);

    U32 m_ModuleCount = 0;
    Module m_Modules[MaxModules];
    CallStackTrace m_CallStack;
    U32 m_StartTick;

    static MemoryLogger* ms_Instance;
};
} // namespace Vimble
