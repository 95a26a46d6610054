// The guard every framework singleton follows: one static instance pointer,
// null before construction, the instance while it lives and all bits set after
// destruction. Accessors check it with VIMBLE_CHECK_SINGLETON and return the
// pointer as it is; only start-up and shut-down build and destroy singletons.
#pragma once

#include "vimble/core/Assert.h"

#include <cstdint>

namespace Vimble
{
// The value an instance pointer holds once its singleton was destroyed.
template <class T> T* SingletonShutDownMark()
{
    return reinterpret_cast<T*>(~std::uintptr_t{0});
}

// True while the singleton lives.
template <class T> bool IsSingletonLive(const T* instance)
{
    return instance != nullptr && instance != SingletonShutDownMark<T>();
}
} // namespace Vimble

// Reports an access before start-up or after shut-down; the caller returns the
// pointer as it is.
#define VIMBLE_CHECK_SINGLETON(Class, instance)                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        Class* const pRef = (instance);                                                                                \
        VIMBLE_ASSERT_MSG(pRef != (Class*)-1, "Vimble called after it was shutdown");                                  \
        VIMBLE_ASSERT_MSG(pRef != 0, "Vimble called before it is initialized");                                        \
    } while (0)
