// Test helper: a memory hook that records the parameters of every allocation
// and free passing through it, then passes the call on. Installs itself on top
// of the memory-hook stack for its lifetime.
#pragma once

#include "vimble/memory/MemoryHook.h"

#include <string>
#include <vector>

namespace VimbleTest
{
struct HookCall
{
    std::string slot; // "Alloc", "AllocAligned", "Realloc", "Free"
    Vimble::U32 kind;
    Vimble::U32 size;
    Vimble::U32 alignment; // 0 for the Alloc slot
    const Vimble::MemInterface* allocator;
    const void* parent;
    std::string tag;        // "(null)" when none was given
    std::string objectType; // "(null)" when none was given
    Vimble::U32 line;
    std::string file;
    const void* pointer; // block freed or reallocated
};

class RecordingMemoryHook : public Vimble::MemoryHook
{
public:
    RecordingMemoryHook();
    ~RecordingMemoryHook() override;

    void* Alloc(Vimble::U32 kind, Vimble::U32 size, Vimble::MemInterface& allocator, const void* parent,
                const char* tag, const char* objectType, Vimble::U32 line, const char* file) override;
    void* AllocAligned(Vimble::U32 kind, Vimble::U32 size, Vimble::U32 alignment, Vimble::MemInterface& allocator,
                       const void* parent, const char* tag, const char* objectType, Vimble::U32 line,
                       const char* file) override;
    void* Realloc(void* pointer, Vimble::U32 size, Vimble::MemInterface& allocator, Vimble::U32 line,
                  const char* file) override;
    void Free(Vimble::U32 kind, void* pointer, Vimble::MemInterface& allocator, Vimble::U32 line,
              const char* file) override;

    const std::vector<HookCall>& Calls() const { return m_Calls; }

private:
    std::vector<HookCall> m_Calls;
};
} // namespace VimbleTest
