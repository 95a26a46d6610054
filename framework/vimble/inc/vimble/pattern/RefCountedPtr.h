// The owning pointer to a Vimble::RefCounted object: holds one reference,
// dropped when the pointer is reset, reassigned or destroyed; the last one
// deletes the object (DeleteThis). Any thread may copy, assign and reset
// pointers, also one pointer that other threads copy at the same time.
#pragma once

#include "vimble/pattern/RefCounted.h"
#include "vimble/pattern/RefCountedSlotLock.h"

#include <atomic>
#include <type_traits>

namespace Vimble
{
template <typename T> class RefCountedPtr
{
public:
    RefCountedPtr() = default;
    // Adds a reference to the object (none for null).
    explicit RefCountedPtr(T* object)
        : m_pObject(AddReference(object))
    {
    }
    RefCountedPtr(const RefCountedPtr& other)
        : m_pObject(other.Acquire())
    {
    }
    ~RefCountedPtr() { Reset(); }

    // Nothing when both hold the same object (so a self-assignment changes no
    // count); otherwise takes a reference to the other's object and drops its own.
    RefCountedPtr& operator=(const RefCountedPtr& other)
    {
        if (Get() != other.Get())
            Store(other.Acquire());
        return *this;
    }

    // Drops the reference; the pointer becomes null.
    void Reset() { Store(nullptr); }

    T* Get() const { return m_pObject.load(std::memory_order_acquire); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsValid() const { return Get() != nullptr; }

private:
    static RefCounted* AsCounted(T* object)
    {
        static_assert(std::is_base_of_v<RefCounted, T>, "RefCountedPtr holds RefCounted objects");
        return object;
    }

    static T* AddReference(T* object)
    {
        if (object != nullptr)
            AsCounted(object)->AddRef();
        return object;
    }

    // The object of this slot with a reference added for the caller, or null.
    T* Acquire() const
    {
        RefCountedSlotLock lock(&m_pObject);
        T* const object = m_pObject.load(std::memory_order_acquire);
        if (object != nullptr)
            AsCounted(object)->AddRef();
        return object;
    }

    // Puts object (whose reference the caller hands over) in the slot and
    // releases the object held before.
    void Store(T* object)
    {
        T* previous;
        {
            RefCountedSlotLock lock(&m_pObject);
            previous = m_pObject.exchange(object, std::memory_order_acq_rel);
        }
        if (previous != nullptr)
            AsCounted(previous)->Release();
    }

    std::atomic<T*> m_pObject{nullptr};
};
} // namespace Vimble
