// The framework's dynamic singleton: a class-level accessor Instance that
// builds the one instance on first use, from the given allocator or the default
// allocator, tagged "Vimble::Dynamic singleton" with the class name as object
// type. The class destroys it itself and clears its pointer; the next access
// builds a new one. Used from one thread: the accessor takes no lock.
#pragma once

#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

// Inside the class body: Instance (allocator = null) and the instance pointer
// m_singletonInstance<Class>, private to the class.
#define VIMBLE_DECLARE_DYNAMIC_SINGLETON(Class)                                                                        \
public:                                                                                                                \
    static Class* Instance(::Vimble::MemInterface* allocator = nullptr);                                               \
                                                                                                                       \
private:                                                                                                               \
    static Class* m_singletonInstance##Class

// In one source file of the class. A missing allocator reports
// "allocator != 0", a failed allocation "m_singletonInstance<Class> != 0";
// both answer null.
#define VIMBLE_DEFINE_DYNAMIC_SINGLETON(Class)                                                                         \
    Class* Class::m_singletonInstance##Class = nullptr;                                                                \
                                                                                                                       \
    Class* Class::Instance(::Vimble::MemInterface* allocator)                                                          \
    {                                                                                                                  \
        if (m_singletonInstance##Class)                                                                                \
            return m_singletonInstance##Class;                                                                         \
        if (!allocator)                                                                                                \
            allocator = ::Vimble::DynamicSingletonDefaultAllocator();                                                  \
        if (!VIMBLE_VERIFY(allocator != 0))                                                                            \
            return nullptr;                                                                                            \
        m_singletonInstance##Class =                                                                                   \
            ::Vimble::MemNew<Class>(allocator, nullptr, "Vimble::Dynamic singleton", #Class, __LINE__, __FILE__);      \
        VIMBLE_ASSERT(m_singletonInstance##Class != 0);                                                                \
        return m_singletonInstance##Class;                                                                             \
    }

namespace Vimble
{
// The default allocator while the framework runs, null otherwise (after the
// singleton guard's report).
inline MemInterface* DynamicSingletonDefaultAllocator()
{
    MemDefaultAllocator* const allocator = MemDefaultAllocator::GetInstance();
    return IsSingletonLive(allocator) ? allocator : nullptr;
}
} // namespace Vimble
