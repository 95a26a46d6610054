// The framework singletons, held by value: the constructor builds them in
// start-up order, the destructor destroys them in reverse. Only Initializer
// makes one, in static storage (no allocator exists before it runs). Holds the
// memory system for now: hooks, system pages, page marker, page hooks and the
// default allocator.
#pragma once

#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"

namespace Vimble
{
class PrivateInitializer
{
public:
    PrivateInitializer();
    ~PrivateInitializer();
    PrivateInitializer(const PrivateInitializer&) = delete;
    PrivateInitializer& operator=(const PrivateInitializer&) = delete;

private:
    // Declaration order is construction order.
    MemHook m_MemHook;
    MemSysPage m_MemSysPage;
    MemPageMarker m_MemPageMarker;
    MemPageHook m_MemPageHook;
    MemDefaultAllocator m_MemDefaultAllocator;
};
} // namespace Vimble
