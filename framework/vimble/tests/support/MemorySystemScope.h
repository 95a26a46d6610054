// Test helper: builds the memory-system singletons in start-up order (memory
// hooks, system page layer, page marker, page hooks, then optionally the
// default allocator) and destroys them in reverse when the scope ends, as
// framework start-up and shut-down do.
#pragma once

#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"

#include <optional>

namespace VimbleTest
{
class MemorySystemScope
{
public:
    enum class DefaultAllocator
    {
        Without,
        With
    };

    explicit MemorySystemScope(DefaultAllocator defaultAllocator = DefaultAllocator::With);
    MemorySystemScope(const MemorySystemScope&) = delete;
    MemorySystemScope& operator=(const MemorySystemScope&) = delete;

    Vimble::MemHook& Hooks() { return m_Hooks; }
    Vimble::MemSysPage& SysPage() { return m_SysPage; }
    Vimble::MemPageMarker& Marker() { return m_Marker; }
    // Null when built without the default allocator.
    Vimble::MemDefaultAllocator* Default() { return m_Default ? &*m_Default : nullptr; }

private:
    Vimble::MemHook m_Hooks;
    Vimble::MemSysPage m_SysPage;
    Vimble::MemPageMarker m_Marker;
    Vimble::MemPageHook m_PageHooks;
    std::optional<Vimble::MemDefaultAllocator> m_Default;
};
} // namespace VimbleTest
