// Base of reference-counted framework objects: a 32-bit count, changed
// atomically and starting at 0, and DeleteThis, through which the holder of
// the last reference frees the object. Objects are made with VIMBLE_NEW (any
// framework allocator). Any thread may add or drop references.
#pragma once

#include "vimble/core/Types.h"

#include <atomic>

namespace Vimble
{
class RefCounted
{
public:
    RefCounted() = default;
    // A copy is a new object: it starts without references.
    RefCounted(const RefCounted&) {}
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted() = default;

    // Destroys the object and frees it ("Delete") to the allocator that owns
    // its page, through the memory hooks.
    virtual void DeleteThis();

    // Returns the new count.
    S32 AddRef();
    // Returns the new count; the object is deleted (DeleteThis) at 0.
    S32 Release();

    S32 GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

private:
    std::atomic<S32> m_RefCount{0};
};
} // namespace Vimble
